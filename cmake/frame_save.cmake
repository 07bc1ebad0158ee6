# The save and table files: the MS-NRBF codec, the save and table records, FileTool, version compare.
add_library(frame_save STATIC
  src/frame/nrbf/NrbfTypes.cpp
  src/frame/nrbf/NrbfReader.cpp
  src/frame/nrbf/NrbfWriter.cpp
  src/frame/nrbf/ObjectGraph.cpp
  src/frame/nrbf/ObjectWriter.cpp
  src/frame/nrbf/NrbfJson.cpp
  src/frame/LocalData.cpp
  src/frame/SaveCodec.cpp
  src/frame/FileTool.cpp
  src/frame/VersionCompare.cpp
)
target_link_libraries(frame_save PUBLIC engine_base nlohmann_json::nlohmann_json PRIVATE mc_warnings)

# mctool is defined after this fragment: attach our extra tool sources once everything is read.
function(frame_save_attach_mctool)
  if(NOT TARGET mctool)
    return()
  endif()
  target_sources(mctool PRIVATE ${CMAKE_SOURCE_DIR}/tools/mctool/WorkbookTables.cpp)
  # The workbook reader comes from frame_content when that library is part of the build.
  target_compile_definitions(mctool PRIVATE $<$<TARGET_EXISTS:frame_content>:MC_HAVE_XLSX_READER=1>)
  if(MC_TESTS)
    add_test(NAME save_mctool_cli
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/save/mctool_cli.sh $<TARGET_FILE:mctool> $<TARGET_FILE:save_sample_writer>
              ${CMAKE_BINARY_DIR}/save_mctool_cli)
    set_tests_properties(save_mctool_cli PROPERTIES LABELS "integration" TIMEOUT 120)
  endif()
endfunction()
cmake_language(DEFER CALL frame_save_attach_mctool)

if(MC_TESTS)
  mc_add_test(save_nrbf_tests LABELS unit LIBS frame_save
    SOURCES tests/save/NrbfReaderTests.cpp tests/save/NrbfWriterTests.cpp tests/save/NrbfJsonTests.cpp
            tests/save/SampleRecords.cpp)
  mc_add_test(save_record_tests LABELS unit LIBS frame_save
    SOURCES tests/save/SaveCodecTests.cpp tests/save/SampleRecords.cpp tests/save/VersionCompareTests.cpp)
  mc_add_test(save_file_tests LABELS unit LIBS frame_save
    SOURCES tests/save/FileToolTests.cpp tests/save/SampleRecords.cpp)
  mc_add_test(save_tables_tests LABELS unit LIBS frame_save
    SOURCES tests/save/WorkbookTablesTests.cpp tests/save/SampleRecords.cpp tools/mctool/WorkbookTables.cpp)
  target_include_directories(save_tables_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)

  # Writes sample save and table files for the mctool command-line test.
  add_executable(save_sample_writer tests/save/SampleWriterMain.cpp tests/save/SampleRecords.cpp)
  target_link_libraries(save_sample_writer PRIVATE frame_save mc_warnings)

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
  mc_add_test(save_interop_tests LABELS integration LIBS frame_save
    SOURCES tests/save/InteropTests.cpp tests/save/SampleRecords.cpp tests/save/GraphPrinter.cpp)
  target_compile_definitions(save_interop_tests PRIVATE
    MC_INTEROP_EXE="${save_interop_exe}" MC_MONO_PATH="${MC_MONO}")
  if(TARGET save_interop_harness)
    add_dependencies(save_interop_tests save_interop_harness)
  endif()
endif()

if(MC_FUZZ)
  # The save reader and the table reader.
  mc_add_fuzzer(fuzz_nrbf_reader SOURCES fuzz/save/NrbfReaderFuzz.cpp LIBS frame_save)
  # The whole library is instrumented for coverage feedback.
  target_compile_options(frame_save PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
