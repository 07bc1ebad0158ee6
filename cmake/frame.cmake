# The game frame: the game root, singletons, delayed calls and helpers; the save record and its file
# (the MS-NRBF codec in nrbf/), the table records, the level, path and text data files, the workbook
# reader (xlsx/); the resource manager and the analytics stand-in that every layer above reaches.
mc_library(frame DIRS src/frame
  SOURCES
    src/frame/CommonExtension.cpp
    src/frame/CoroutineMgr.cpp
    src/frame/DataManager.cpp
    src/frame/ExcelTool.cpp
    src/frame/FBMgr.cpp
    src/frame/FileTool.cpp
    src/frame/GameDataPath.cpp
    src/frame/GameLevelConfig.cpp
    src/frame/GameLog.cpp
    src/frame/GameRoot.cpp
    src/frame/GameSettings.cpp
    src/frame/GameTextAll.cpp
    src/frame/JsonFieldReader.cpp
    src/frame/LevelFiles.cpp
    src/frame/LevelPos.cpp
    src/frame/LevelPosConfig.cpp
    src/frame/LocalData.cpp
    src/frame/MathTool.cpp
    src/frame/NumberUtil.cpp
    src/frame/PiggyBank.cpp
    src/frame/ResourceManager.cpp
    src/frame/SaveCodec.cpp
    src/frame/TextNumber.cpp
    src/frame/VersionCompare.cpp
    src/frame/nrbf/NrbfJson.cpp
    src/frame/nrbf/NrbfReader.cpp
    src/frame/nrbf/NrbfTypes.cpp
    src/frame/nrbf/NrbfWriter.cpp
    src/frame/nrbf/ObjectGraph.cpp
    src/frame/nrbf/ObjectWriter.cpp
    src/frame/xlsx/XlsxReader.cpp
  PUBLIC engine nlohmann_json::nlohmann_json OpenSSL::Crypto
  PRIVATE PkgConfig::LIBZIP PkgConfig::PUGIXML
)
if(MC_FUZZ)
  # The library is instrumented for coverage feedback with the fuzz targets.
  target_compile_options(frame PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()

if(MC_TESTS)
  mc_add_test(frame_tests LABELS unit LIBS frame test_support_engine SOURCES
    tests/frame/HelpersTests.cpp
    tests/frame/GameRootTests.cpp
    tests/frame/GameSettingsTests.cpp
    tests/frame/LevelFilesTest.cpp
  )
  mc_add_test(save_nrbf_tests LABELS unit LIBS test_support_frame
    SOURCES tests/save/NrbfReaderTests.cpp tests/save/NrbfWriterTests.cpp tests/save/NrbfJsonTests.cpp)
  mc_add_test(save_record_tests LABELS unit LIBS test_support_frame
    SOURCES tests/save/SaveCodecTests.cpp tests/save/VersionCompareTests.cpp)
  mc_add_test(save_file_tests LABELS unit LIBS test_support_frame test_support
    SOURCES tests/save/FileToolTests.cpp)

  # Writes sample save and table files for the mctool command-line test.
  add_executable(save_sample_writer tests/save/SampleWriterMain.cpp)
  target_link_libraries(save_sample_writer PRIVATE test_support_frame mc_warnings)

  # Interoperation with the format's reference serialiser (BinaryFormatter under mono). The harness is
  # compiled when mcs is present; the tests skip themselves when it or mono is missing.
  find_program(MC_MCS mcs)
  find_program(MC_MONO mono)
  set(save_interop_exe "")
  if(MC_MCS)
    set(save_interop_exe ${CMAKE_BINARY_DIR}/save_interop/Assembly-CSharp.exe)
    set(save_interop_sources
      ${CMAKE_SOURCE_DIR}/tests/save/interop/SaveRecords.cs
      ${CMAKE_SOURCE_DIR}/tests/save/interop/Harness.cs)
    add_custom_command(OUTPUT ${save_interop_exe}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/save_interop
      COMMAND ${MC_MCS} -nologo -warnaserror -target:exe -out:${save_interop_exe} ${save_interop_sources}
      DEPENDS ${save_interop_sources}
      COMMENT "Compiling the save interop harness"
      VERBATIM)
    add_custom_target(save_interop_harness DEPENDS ${save_interop_exe})
  endif()
  mc_add_test(save_interop_tests LABELS integration LIBS test_support_frame test_support
    SOURCES tests/save/InteropTests.cpp tests/save/GraphPrinter.cpp)
  target_compile_definitions(save_interop_tests PRIVATE
    MC_INTEROP_EXE="${save_interop_exe}" MC_MONO_PATH="${MC_MONO}")
  if(MC_MCS)
    add_dependencies(save_interop_tests save_interop_harness)
  endif()

  mc_add_test(content_tests LABELS unit LIBS frame test_support_engine
    SOURCES
      tests/content/XlsxReaderTest.cpp
      tests/content/ExcelToolTest.cpp
      tests/content/LevelConfigTest.cpp
      tests/content/LevelPathAndTextTest.cpp
      tests/content/WorkbookContentTest.cpp
      tests/content/DamagedFilesTest.cpp
  )
  # Readers against inputs that claim far more than they hold (counts every allocation of the program).
  mc_add_test(reader_allocation_tests LABELS unit LIBS frame test_support PkgConfig::LIBZIP PkgConfig::PUGIXML
    SOURCES tests/content/ReaderAllocationTest.cpp)
endif()

if(MC_FUZZ)
  # The save reader and the table reader; the workbook and data-file readers.
  mc_add_fuzzer(fuzz_nrbf_reader SOURCES fuzz/save/NrbfReaderFuzz.cpp LIBS frame)
  foreach(target fuzz_xlsx_reader fuzz_level_config fuzz_level_path fuzz_game_text fuzz_buff_time_config)
    mc_add_fuzzer(${target} SOURCES fuzz/content/${target}.cpp LIBS frame PkgConfig::LIBZIP)
  endforeach()
endif()
