# A folder of src/ is a library and a layer. mc_library() builds a layer's library from the folders it
# owns, checks that its explicit source list holds exactly the folders' sources, and records the layer
# in the order of the calls: a layer may include its own folders and the layers recorded before it,
# never one recorded after it. The layer_check target (part of every build) reads that order and
# refuses an include that runs up (scripts/check_layers.py).

set_property(GLOBAL PROPERTY MC_LAYERS "")

# The folders' sources must be the listed ones, neither fewer nor more, so that every new file
# belongs to exactly one library (its folder's).
function(mc_check_folder_sources name dirs listed)
  set(found "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE in_dir RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND found ${in_dir})
  endforeach()
  foreach(f ${found})
    if(NOT f IN_LIST listed)
      message(FATAL_ERROR "${f} is in the folders of ${name} (${dirs}) but not in its source list")
    endif()
  endforeach()
  foreach(f ${listed})
    if(NOT f IN_LIST found)
      message(FATAL_ERROR "${name} lists ${f}, which is not a source file of its folders (${dirs})")
    endif()
  endforeach()
endfunction()

# mc_library(name DIRS dir... SOURCES file... [SOME_BUILDS file...] [PUBLIC lib...] [PRIVATE lib...])
#   SOURCES      built in every build
#   SOME_BUILDS  the folders' files that only some builds compile; the caller adds them where they apply
function(mc_library name)
  cmake_parse_arguments(L "" "" "DIRS;SOURCES;SOME_BUILDS;PUBLIC;PRIVATE" ${ARGN})
  mc_check_folder_sources(${name} "${L_DIRS}" "${L_SOURCES};${L_SOME_BUILDS}")
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE} mc_warnings)
  string(REPLACE ";" "," dirs "${L_DIRS}")
  set_property(GLOBAL APPEND PROPERTY MC_LAYERS "layer ${name} ${dirs}")
endfunction()

# mc_layer_program(name DIRS dir... SOURCES file... [SOME_BUILDS file...] [TOP layer]): the folders of an
# executable, checked like a library's; it is the top of the house, or (with TOP) it may include only
# the layers up to that one (a tool that needs no game).
function(mc_layer_program name)
  cmake_parse_arguments(L "" "TOP" "DIRS;SOURCES;SOME_BUILDS" ${ARGN})
  mc_check_folder_sources(${name} "${L_DIRS}" "${L_SOURCES};${L_SOME_BUILDS}")
  string(REPLACE ";" "," dirs "${L_DIRS}")
  if(L_TOP)
    set_property(GLOBAL APPEND PROPERTY MC_LAYERS "tool ${name} ${dirs} ${L_TOP}")
  else()
    set_property(GLOBAL APPEND PROPERTY MC_LAYERS "layer ${name} ${dirs}")
  endif()
endfunction()

# Writes the order and adds the check to every build (called once every layer is known).
function(mc_layer_check_target)
  get_property(layers GLOBAL PROPERTY MC_LAYERS)
  string(REPLACE ";" "\n" text "${layers}")
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}\n")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(layer_check ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_layers.py ${CMAKE_BINARY_DIR}/layers.txt
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Checking that no layer includes one above it"
    VERBATIM)
endfunction()
