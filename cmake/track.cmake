# The track: sampling a path's pieces, the path shape generator and the path rules. The game, the level
# tool and the editor share it, so each rule has one home.
mc_library(track DIRS src/track
  SOURCES
    src/track/BezierCurves.cpp
    src/track/PathRules.cpp
    src/track/PathShape.cpp
  PUBLIC engine
)
if(MC_FUZZ)
  target_compile_options(track PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
