# mctool, the authoring tool: workbooks to the game's files, save and table files to JSON and back,
# the level table to level files, the balance report. It needs no game above the track.
set(mctool_sources
  tools/mctool/main.cpp
  tools/mctool/CmdGameText.cpp
  tools/mctool/CmdNrbf.cpp
  tools/mctool/CmdLevels.cpp
  tools/mctool/LevelTable.cpp
  tools/mctool/CmdBalance.cpp
  tools/mctool/WorkbookTables.cpp
)
mc_layer_program(mctool DIRS tools/mctool TOP track
  SOURCES ${mctool_sources} tools/mctool/BalanceReport.cpp
)
# The balance report (mctool_balance) is defined with the editor, whose difficulty estimate sums its
# runs up with it too.

add_executable(mctool ${mctool_sources})
target_include_directories(mctool PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mctool PRIVATE frame track mctool_balance mc_warnings)

if(MC_FUZZ)
  # The level tool's table reader, with the path shapes and rules it applies.
  mc_add_fuzzer(fuzz_level_table SOURCES fuzz/content/fuzz_level_table.cpp tools/mctool/LevelTable.cpp
    LIBS frame track)
  target_include_directories(fuzz_level_table PRIVATE ${CMAKE_SOURCE_DIR}/tools)
endif()

if(MC_TESTS)
  mc_add_test(balance_report_tests LABELS unit LIBS mctool_balance SOURCES tests/tools/BalanceReportTest.cpp)
  mc_add_test(save_tables_tests LABELS unit LIBS test_support_frame
    SOURCES tests/save/WorkbookTablesTests.cpp tools/mctool/WorkbookTables.cpp)
  target_include_directories(save_tables_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  add_test(NAME save_mctool_cli
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/save/mctool_cli.sh $<TARGET_FILE:mctool> $<TARGET_FILE:save_sample_writer>
            ${CMAKE_BINARY_DIR}/save_mctool_cli)
  set_tests_properties(save_mctool_cli PROPERTIES LABELS "integration" TIMEOUT 120)

  # scripts/balance.sh empties only a results folder it made.
  add_test(NAME balance_results_guard
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/balance_results_guard.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(balance_results_guard PROPERTIES LABELS "unit" TIMEOUT 60)

  # The committed level table is what its generator writes.
  add_test(NAME make_levels_reproduces
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/make_levels_reproduces.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(make_levels_reproduces PROPERTIES LABELS "integration" TIMEOUT 120 SKIP_RETURN_CODE 77)

  # The converter as the content build runs it, through mctool.
  mc_add_test(content_mctool_tests LABELS integration LIBS test_support
    SOURCES tests/content/MctoolGameTextTest.cpp)
  add_dependencies(content_mctool_tests mctool)
  # The level table reader and mctool levels; the shipped levels against the path rules.
  mc_add_test(level_table_tests LABELS unit LIBS frame track test_support
    SOURCES tests/content/LevelTableTest.cpp tools/mctool/LevelTable.cpp)
  target_include_directories(level_table_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  add_dependencies(level_table_tests mctool)
  mc_add_test(shipped_levels_tests LABELS integration LIBS frame track
    SOURCES tests/content/ShippedLevelsTest.cpp tests/content/PathSamplesTest.cpp)
  add_dependencies(shipped_levels_tests content)
endif()
