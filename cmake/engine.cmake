# The engine layer. Core pieces first; motion and render build on the core.
add_library(engine_base STATIC
  src/engine/Log.cpp
  src/engine/DateTime.cpp
)
target_include_directories(engine_base PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(engine_base PRIVATE mc_warnings)

add_library(engine_core STATIC
  src/engine/EngineVersion.cpp
)
target_link_libraries(engine_core PUBLIC engine_base nlohmann_json::nlohmann_json PkgConfig::SDL2 PRIVATE mc_warnings)

include(cmake/engine_motion.cmake OPTIONAL)
include(cmake/engine_render.cmake OPTIONAL)

add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_core)
foreach(part engine_motion engine_render)
  if(TARGET ${part})
    target_link_libraries(engine INTERFACE ${part})
  endif()
endforeach()
