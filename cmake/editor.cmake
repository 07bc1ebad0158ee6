# The balance report, apart so that its tests, mctool and the editor's difficulty estimate link it:
# pure figures of bot runs, no game code.
add_library(mctool_balance STATIC tools/mctool/BalanceReport.cpp)
target_include_directories(mctool_balance PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mctool_balance PUBLIC nlohmann_json::nlohmann_json PRIVATE mc_warnings)

# The path and level editor: the document being edited (its edits, checks and files, no rendering, so
# scripts and tests drive it alone), the session that owns it across scene loads, the "PathEditor"
# scene, its handles and marks, the play-test, and the "LevelEditor" side panel where Dear ImGui is
# installed (the editor works without it).
mc_library(editor DIRS src/editor
  SOURCES
    src/editor/DifficultyEstimate.cpp
    src/editor/EditSession.cpp
    src/editor/EditorGizmos.cpp
    src/editor/EditorPreview.cpp
    src/editor/LevelEditDoc.cpp
    src/editor/PathEditor.cpp
    src/editor/PlayTestWatch.cpp
  SOME_BUILDS src/editor/EditorPanel.cpp
  PUBLIC meta mctool_balance
)
if(NOT EMSCRIPTEN)
  pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
  if(IMGUI_FOUND)
    target_sources(editor PRIVATE src/editor/EditorPanel.cpp)
    target_link_libraries(editor PUBLIC PkgConfig::IMGUI)
    target_compile_definitions(editor PUBLIC MC_HAVE_IMGUI=1)
  endif()
endif()

if(MC_TESTS)
  mc_add_test(editor_tests LABELS unit LIBS editor test_support SOURCES tests/editor/LevelEditDocTest.cpp
    tests/editor/PathRuleMarksTest.cpp tests/editor/LevelRulesTest.cpp tests/editor/TrackAndSheetTest.cpp
    tools/mctool/LevelTable.cpp)
  # The level rules are checked against the table's reader as well.
  target_include_directories(editor_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
endif()
