# The game as a whole: every component registered by name, the platform stand-ins installed, and the
# hooks the executable's shell uses to drive a level.
mc_library(game DIRS src/game
  SOURCES
    src/game/GameComponents.cpp
    src/game/GameHooks.cpp
  PUBLIC editor
)
