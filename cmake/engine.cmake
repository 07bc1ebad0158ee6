# The engine layer. Core pieces first; motion and render build on the core.
add_library(engine_base STATIC
  src/engine/Log.cpp
  src/engine/DateTime.cpp
)
target_include_directories(engine_base PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(engine_base PRIVATE mc_warnings)

add_library(engine_core STATIC
  src/engine/Component.cpp
  src/engine/ComponentRegistry.cpp
  src/engine/Device.cpp
  src/engine/FramePacer.cpp
  src/engine/Input.cpp
  src/engine/Node.cpp
  src/engine/Resources.cpp
  src/engine/Routine.cpp
  src/engine/Templates.cpp
  src/engine/World.cpp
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

if(MC_TESTS)
  mc_add_test(engine_core_tests LABELS unit LIBS engine_core SOURCES
    tests/engine/CoreTests.cpp
    tests/engine/FramePacerTests.cpp
    tests/engine/TemplateTests.cpp
  )
endif()
