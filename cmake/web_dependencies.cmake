# The browser build (Emscripten): SDL2, SDL2_mixer and zlib come from web/build-libraries, which
# builds them from Debian's pinned sources into the build folder; the header-only libraries are the
# host's Debian packages, seen through a folder of their own so that the host's C library headers
# never mix with Emscripten's.
set(TARMIRO_TESTS OFF CACHE BOOL "" FORCE)
set(TARMIRO_BENCH OFF CACHE BOOL "" FORCE)
set(TARMIRO_WEB_LIBRARIES "${CMAKE_BINARY_DIR}/libraries/current" CACHE PATH
    "Where web/build-libraries installed SDL2, SDL2_mixer and zlib")
if(NOT EXISTS "${TARMIRO_WEB_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser build of SDL2 in ${TARMIRO_WEB_LIBRARIES}: run scripts/setup web")
endif()

set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${_host_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(glm INTERFACE)
target_include_directories(glm SYSTEM INTERFACE "${_host_headers}")
add_library(glm::glm ALIAS glm)
set(STB_INCLUDE_DIR "${_host_headers}/stb" CACHE PATH "" FORCE)

# The Java bridge compiles everywhere against the JNI headers (it is only ever started on Android).
set(TARMIRO_JDK "/usr/lib/jvm/java-17-openjdk-amd64" CACHE PATH "JDK for the Java bridge's headers")
add_library(JNI INTERFACE)
target_include_directories(JNI SYSTEM INTERFACE "${TARMIRO_JDK}/include" "${TARMIRO_JDK}/include/linux")
add_library(JNI::JNI ALIAS JNI)

foreach(library ZLIB::ZLIB=libz SDL2::SDL2-static=libSDL2 SDL2_mixer::SDL2_mixer-static=libSDL2_mixer)
  string(REPLACE "=" ";" parts "${library}")
  list(GET parts 0 target)
  list(GET parts 1 file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${TARMIRO_WEB_LIBRARIES}/lib/${file}.a"
                                             INTERFACE_INCLUDE_DIRECTORIES "${TARMIRO_WEB_LIBRARIES}/include")
endforeach()
# The engine includes <SDL.h> and <SDL_mixer.h>, as from Debian's packages.
set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TARMIRO_WEB_LIBRARIES}/include/SDL2")
target_link_libraries(SDL2_mixer::SDL2_mixer-static INTERFACE SDL2::SDL2-static)

# What Emscripten's older libc++ lacks, stood in for by headers of the browser build's own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# The game's data reader reports its faults by exceptions; the page has no threads.
add_compile_options(-fexceptions)
# clang 14 says, of the coroutines under std::experimental that libc++ 13 has, that they will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
