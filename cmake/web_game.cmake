# The browser's game: tarmiro.js and tarmiro.wasm, the staged assets packed beside them as
# tarmiro.data (loaded into the page's memory at /assets), and the page of web/ that starts it.
add_executable(tarmiro main.cpp)
# SDL built outside Emscripten's ports calls these from its JavaScript; without them the page stays
# black. They go through a file: CMake's link script would double the dollar signs of a flag.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sdl_javascript_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_compile_definitions(tarmiro PRIVATE TARMIRO_ASSETS_DIR="/assets")
target_link_libraries(tarmiro PRIVATE tarmiro_game)
add_dependencies(tarmiro tarmiro-assets)
target_link_options(tarmiro PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sDISABLE_EXCEPTION_CATCHING=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
  "--pre-js=${CMAKE_SOURCE_DIR}/web/node-files.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/sdl_javascript_functions.json"
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency"
  "-sEXPORTED_FUNCTIONS=_main,_tarmiro_world_dump,_tarmiro_screen_point"
  "--preload-file=${TARMIRO_ASSETS_DIR}@/assets")
set_property(TARGET tarmiro APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/assets.staged
                                                        ${CMAKE_SOURCE_DIR}/web/node-files.js)
# The page and its script sit beside the game, so that the build folder is the site.
foreach(file index.html tarmiro-page.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
