# The track: sampling a path's pieces, the path shape generator, hand-made track files, the path rules,
# the level rules and the level table's columns. The game, the level tool and the editor share it, so
# each rule has one home.
mc_library(track DIRS src/track
  SOURCES
    src/track/BezierCurves.cpp
    src/track/LevelRules.cpp
    src/track/LevelSheet.cpp
    src/track/PathRules.cpp
    src/track/PathShape.cpp
    src/track/TrackFile.cpp
  PUBLIC engine frame
)
if(MC_FUZZ)
  target_compile_options(track PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
