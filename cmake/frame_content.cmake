# The data-file records (level, path, text and effect-duration files), the workbook reader and the
# text converter.
add_library(frame_content STATIC
  src/frame/xlsx/XlsxReader.cpp
  src/frame/JsonFieldReader.cpp
  src/frame/TextNumber.cpp
  src/frame/LevelPos.cpp
  src/frame/GameLevelConfig.cpp
  src/frame/LevelPosConfig.cpp
  src/frame/GameTextAll.cpp
  src/frame/GameDataPath.cpp
  src/frame/ExcelTool.cpp
)
target_include_directories(frame_content PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(frame_content
  PUBLIC engine_base nlohmann_json::nlohmann_json
  PRIVATE PkgConfig::LIBZIP PkgConfig::PUGIXML mc_warnings)

if(MC_TESTS)
  mc_add_test(content_tests LABELS unit LIBS frame_content PkgConfig::LIBZIP
    SOURCES
      tests/content/ZipFixture.cpp
      tests/content/XlsxReaderTest.cpp
      tests/content/ExcelToolTest.cpp
      tests/content/LevelConfigTest.cpp
      tests/content/LevelPathAndTextTest.cpp
      tests/content/WorkbookContentTest.cpp
      tests/content/DamagedFilesTest.cpp
  )
  # Readers against inputs that claim far more than they hold (counts every allocation of the program).
  mc_add_test(reader_allocation_tests LABELS unit LIBS frame_content frame_save PkgConfig::LIBZIP PkgConfig::PUGIXML
    SOURCES tests/content/ReaderAllocationTest.cpp tests/content/ZipFixture.cpp)
  # The converter as the content build runs it, through mctool.
  mc_add_test(content_mctool_tests LABELS integration LIBS PkgConfig::LIBZIP
    SOURCES tests/content/MctoolGameTextTest.cpp tests/content/ZipFixture.cpp)
  add_dependencies(content_mctool_tests mctool)
endif()

if(MC_FUZZ)
  # libFuzzer targets (clang). The library is instrumented for coverage and sanitizers with them.
  target_compile_options(frame_content PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  foreach(target fuzz_xlsx_reader fuzz_level_config fuzz_level_path fuzz_game_text fuzz_buff_time_config)
    mc_add_fuzzer(${target} SOURCES fuzz/content/${target}.cpp LIBS frame_content PkgConfig::LIBZIP)
  endforeach()
  # The level tool's table reader, with the path shapes and rules it applies.
  add_executable(fuzz_level_table fuzz/content/fuzz_level_table.cpp ${CMAKE_SOURCE_DIR}/tools/mctool/LevelTable.cpp)
  target_include_directories(fuzz_level_table PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  target_compile_options(fuzz_level_table PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_level_table PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_level_table PRIVATE frame_content path_rules mc_warnings)
endif()
