# The browser build: marblechain becomes index.html/.js/.wasm/.data. The resources are a desktop
# build's res/ (scripts/web.sh makes it and passes its folder), packed into index.data.
set(MC_WEB_RES "" CACHE PATH "The res/ folder to pack into the page")
if(NOT MC_WEB_RES)
  message(FATAL_ERROR "MC_WEB_RES is not set (build the browser version with scripts/web.sh)")
endif()
set_target_properties(marblechain PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(web_files ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/library_funcs.json
              ${CMAKE_SOURCE_DIR}/web/library_web.js)
target_link_options(marblechain PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --js-library ${CMAKE_SOURCE_DIR}/web/library_web.js
  --preload-file ${MC_WEB_RES}@/res
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -fexceptions
  "-sEXPORTED_FUNCTIONS=['_main','_mc_record_json','_mc_level_json']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  # SDL's audio asks for these by name; a file keeps their "$" away from the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
              ${CMAKE_SOURCE_DIR}/web/library_web.js)
set_property(TARGET marblechain APPEND PROPERTY LINK_DEPENDS ${web_files})
