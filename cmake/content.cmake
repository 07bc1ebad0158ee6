# res/ is built from content/ on every build; the script itself skips what is up to date.
add_custom_target(content ALL
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/build_content.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/res $<TARGET_FILE:mctool>
  DEPENDS mctool
  COMMENT "Building res/ from content/"
  VERBATIM USES_TERMINAL)
add_dependencies(marblechain content)

if(MC_TESTS)
  # The content script itself: parallel picture step, incremental, failures named.
  add_test(NAME content_build_script COMMAND bash ${CMAKE_SOURCE_DIR}/tests/content/build_content_test.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(content_build_script PROPERTIES LABELS "unit" TIMEOUT 120)
endif()
