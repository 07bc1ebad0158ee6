# The executable: the command line, the window, scripted input, replays and the browser's shell.
set(marblechain_sources
  src/app/main.cpp
  src/app/App.cpp
  src/app/AppOptions.cpp
  src/app/DemoDirector.cpp
  src/app/DesktopWindow.cpp
  src/app/Replay.cpp
  src/app/ScriptPlayer.cpp
)
mc_layer_program(marblechain DIRS src/app SOURCES ${marblechain_sources} SOME_BUILDS src/app/App_Browser.cpp)
add_executable(marblechain ${marblechain_sources})
target_link_libraries(marblechain PRIVATE game mc_warnings)
if(EMSCRIPTEN)
  target_sources(marblechain PRIVATE src/app/App_Browser.cpp)
  return()  # the page has no authoring tool and no tests; its content comes from a desktop build
endif()
# The editor saves levels into the source tree's content folder, never into the build's res/.
target_compile_definitions(marblechain PRIVATE MC_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")

if(MC_FUZZ)
  # The reader of headless input scripts (it needs nothing but the standard library).
  mc_add_fuzzer(fuzz_script_reader SOURCES fuzz/app/fuzz_script_reader.cpp src/app/ScriptPlayer.cpp)
  target_include_directories(fuzz_script_reader PRIVATE ${CMAKE_SOURCE_DIR}/src)
  # The replay and settings file readers.
  mc_add_fuzzer(fuzz_replay_settings SOURCES fuzz/app/ReplayFuzz.cpp src/app/Replay.cpp LIBS frame)
endif()

if(MC_TESTS)
  mc_add_test(app_e2e_tests LABELS e2e LIBS test_support SOURCES tests/e2e/AppE2ETests.cpp tests/e2e/ReplayE2ETests.cpp)
  add_dependencies(app_e2e_tests marblechain content)

  # The game killed at random moments while it saves: a CI-sized count here, the full count under the
  # slow label (scripts/test.sh --slow).
  mc_add_test(save_kill_tests LABELS e2e TIMEOUT 900 LIBS frame SOURCES tests/save/SaveKillTest.cpp)
  add_dependencies(save_kill_tests marblechain content)
  set_property(TEST save_kill_tests APPEND PROPERTY ENVIRONMENT "MC_SAVE_KILLS=150")
  add_test(NAME save_kill_tests_full COMMAND save_kill_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  get_test_property(save_kill_tests ENVIRONMENT save_kill_env)
  list(FILTER save_kill_env EXCLUDE REGEX "^MC_SAVE_KILLS=")
  set_tests_properties(save_kill_tests_full PROPERTIES LABELS "slow" TIMEOUT 3600
    ENVIRONMENT "${save_kill_env};MC_SAVE_KILLS=1000")

  # The path editor driven by a script and by the pointer; the saved level plays.
  add_test(NAME editor_scripted_edit
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/editor/scripted_edit.sh $<TARGET_FILE:marblechain> ${CMAKE_BINARY_DIR}/res)
  set_tests_properties(editor_scripted_edit PROPERTIES LABELS "e2e" TIMEOUT 300)
  # A new level from nothing to a win with --level, and the difficulty estimate beside the editor.
  add_test(NAME editor_new_level
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/editor/new_level.sh $<TARGET_FILE:marblechain> $<TARGET_FILE:mctool>
            ${CMAKE_SOURCE_DIR})
  set_tests_properties(editor_new_level PROPERTIES LABELS "e2e" TIMEOUT 300)
  # The view and the pointer: the off-screen entry reached zoomed out, a box selection and a nudge, the
  # grid, the history across Page Down and Up, the level's own background.
  add_test(NAME editor_view
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/editor/editor_view.sh $<TARGET_FILE:marblechain> ${CMAKE_BINARY_DIR}/res)
  set_tests_properties(editor_view PROPERTIES LABELS "e2e" TIMEOUT 300)

  # The expert bot wins every level on one seed: one test a chapter so that CTest runs them side by
  # side, and the endless level for three minutes.
  foreach(chapter 1 2 3 4 5)
    math(EXPR first "(${chapter} - 1) * 20 + 1")
    math(EXPR last "${chapter} * 20")
    add_test(NAME expert_wins_chapter${chapter}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/levels/expert_wins.sh $<TARGET_FILE:marblechain> ${first} ${last})
    set_tests_properties(expert_wins_chapter${chapter} PROPERTIES LABELS "e2e" TIMEOUT 1500)
  endforeach()
  # Level 3 on seed 2 ends with the last balls popping while the last one is still being born; the
  # level must still end in a win rather than wait on an empty path.
  add_test(NAME expert_wins_last_pop_before_last_birth
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/levels/expert_wins.sh $<TARGET_FILE:marblechain> 3 3)
  set_tests_properties(expert_wins_last_pop_before_last_birth PROPERTIES LABELS "e2e" TIMEOUT 300
    ENVIRONMENT EXPERT_SEED=2)
  add_test(NAME expert_endless
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/levels/expert_wins.sh $<TARGET_FILE:marblechain> 9999 9999 $<TARGET_FILE:mctool>)
  set_tests_properties(expert_endless PROPERTIES LABELS "e2e" TIMEOUT 600)
endif()
