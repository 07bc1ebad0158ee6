# The track: sampling a path's pieces, the path shape generator, the path rules and the level rules.
# The game, the level tool and the editor share it, so each rule has one home.
mc_library(track DIRS src/track
  SOURCES
    src/track/BezierCurves.cpp
    src/track/LevelRules.cpp
    src/track/PathRules.cpp
    src/track/PathShape.cpp
  PUBLIC engine frame
)
if(MC_FUZZ)
  target_compile_options(track PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
