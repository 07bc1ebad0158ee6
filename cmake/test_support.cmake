# Test support is a library too: the set-up that several test executables share, written once. It is
# layered like the game, so that a suite links only the part of its own layer (which brings the parts
# below it) and the engine's tests never link the game:
#   test_support         folders of a test's own, screenshot checks, zip archives and workbooks built in
#                        memory (no game code)
#   test_support_engine  the engine reset between tests, the log capture, the rendering fixture
#   test_support_frame   sample save and table records
#   test_support_level   the level's reset between tests
#   test_support_game    the UI fixture on the built content
# Included before the layers' fragments: the libraries it links by name are defined there.

function(mc_test_support name)
  cmake_parse_arguments(S "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${S_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PUBLIC ${S_PUBLIC} PRIVATE ${S_PRIVATE} mc_warnings)
endfunction()

mc_test_support(test_support
  SOURCES tests/support/TestFolder.cpp tests/support/PngColours.cpp tests/support/ZipFixture.cpp
  PUBLIC GTest::gtest
  PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::LIBZIP
)
mc_test_support(test_support_engine
  SOURCES tests/support/EngineReset.cpp tests/support/LogCapture.cpp tests/support/RenderFixture.cpp
  PUBLIC engine test_support
)
# Also linked by save_sample_writer, a program without GoogleTest.
mc_test_support(test_support_frame
  SOURCES tests/support/SampleRecords.cpp
  PUBLIC frame
)
mc_test_support(test_support_level
  SOURCES tests/support/LevelReset.cpp
  PUBLIC level test_support_engine
)
mc_test_support(test_support_game
  SOURCES tests/support/UiFixture.cpp
  PUBLIC game test_support_engine
)
