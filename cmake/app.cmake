# The executable and the authoring tool.
add_executable(marblechain
  src/app/main.cpp
)
target_link_libraries(marblechain PRIVATE game mc_warnings)

add_executable(mctool
  tools/mctool/main.cpp
  tools/mctool/CmdGameText.cpp
  tools/mctool/CmdNrbf.cpp
)
target_include_directories(mctool PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mctool PRIVATE engine_base mc_warnings)
foreach(part frame_save frame_content)
  if(TARGET ${part})
    target_link_libraries(mctool PRIVATE ${part})
  endif()
endforeach()
