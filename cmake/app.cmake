# The executable and the authoring tool.
add_executable(marblechain
  src/app/main.cpp
  src/app/App.cpp
  src/app/AppOptions.cpp
  src/app/DemoDirector.cpp
  src/app/ScriptPlayer.cpp
)
target_link_libraries(marblechain PRIVATE game mc_warnings)

# The balance report of mctool, apart so its tests can link it.
add_library(mctool_balance STATIC tools/mctool/BalanceReport.cpp)
target_include_directories(mctool_balance PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mctool_balance PUBLIC nlohmann_json::nlohmann_json PRIVATE mc_warnings)

add_executable(mctool
  tools/mctool/main.cpp
  tools/mctool/CmdGameText.cpp
  tools/mctool/CmdNrbf.cpp
  tools/mctool/CmdLevels.cpp
  tools/mctool/LevelTable.cpp
  tools/mctool/CmdBalance.cpp
)
target_include_directories(mctool PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mctool PRIVATE engine_base path_rules mctool_balance mc_warnings)
foreach(part frame_save frame_content)
  if(TARGET ${part})
    target_link_libraries(mctool PRIVATE ${part})
  endif()
endforeach()

if(MC_TESTS)
  mc_add_test(balance_report_tests LABELS unit LIBS mctool_balance SOURCES tests/tools/BalanceReportTest.cpp)
  mc_add_test(app_e2e_tests LABELS e2e LIBS PkgConfig::SDL2 PkgConfig::SDL2_IMAGE SOURCES tests/e2e/AppE2ETests.cpp)
  add_dependencies(app_e2e_tests marblechain content)
endif()
