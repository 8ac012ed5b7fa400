# The Android build's libraries, built from pinned source releases whose SHA-256 is checked before
# use. The C/C++ sources are Debian bookworm's original tarballs of each upstream release (a fixed
# snapshot of the archive, so the addresses never change; the checksums are those of Debian's signed
# source index); SDL2 is its own release, whose Java activity is kept in third_party/sdl-android-java.
# A builder without internet access (or a check) gives each unpacked source with
# -DFETCHCONTENT_SOURCE_DIR_<NAME>=folder; the archives are then neither fetched nor checked.
include(FetchContent)
# One folder keeps the archives for every ABI and build type: each is downloaded once, and every later
# configure finds it there with its checksum (Gradle gives android/build/downloads).
set(TARMIRO_DOWNLOAD_DIR "${CMAKE_SOURCE_DIR}/build-android-downloads" CACHE PATH "The pinned archives, downloaded once")
set(TARMIRO_SNAPSHOT "https://snapshot.debian.org/archive/debian/20250520T000000Z/pool/main")

# SDL2 2.28.5, the upstream release. Checksum as published with the release.
FetchContent_Declare(SDL2
  URL https://github.com/libsdl-org/SDL/releases/download/release-2.28.5/SDL2-2.28.5.tar.gz
  URL_HASH SHA256=332cb37d0be20cb9541739c61f79bae5a477427d79ae85e352089afdaf6666e4
  DOWNLOAD_DIR ${TARMIRO_DOWNLOAD_DIR})
# SDL2_mixer 2.6.2: WAV effects and OGG Vorbis music (its own stb_vorbis), so no codec library.
FetchContent_Declare(SDL2_mixer
  URL ${TARMIRO_SNAPSHOT}/libs/libsdl2-mixer/libsdl2-mixer_2.6.2+dfsg.orig.tar.xz
  URL_HASH SHA256=648d9545a92a4839b5edecc775d54608516bc8963d609a8d2193df94518ca072
  DOWNLOAD_DIR ${TARMIRO_DOWNLOAD_DIR})
FetchContent_Declare(nlohmann_json
  URL ${TARMIRO_SNAPSHOT}/n/nlohmann-json3/nlohmann-json3_3.11.2.orig.tar.gz
  URL_HASH SHA256=d69f9deb6a75e2580465c6c4c5111b89c4dc2fa94e3a85fcd2ffcd9a143d9273
  DOWNLOAD_DIR ${TARMIRO_DOWNLOAD_DIR})
FetchContent_Declare(glm
  URL ${TARMIRO_SNAPSHOT}/g/glm/glm_0.9.9.8+ds.orig.tar.xz
  URL_HASH SHA256=0e678af38374a9d49dbd19f206bbc31564ddcd91449fe48ea8967a51ab3ccd69
  DOWNLOAD_DIR ${TARMIRO_DOWNLOAD_DIR})
FetchContent_Declare(stb
  URL ${TARMIRO_SNAPSHOT}/libs/libstb/libstb_0.0~git20220908.8b5f1f3+ds.orig.tar.xz
  URL_HASH SHA256=6949c8ff9f86d982cff1b384f1301a731cbaf3b3fa4d1728c7b48a02386d31d8
  DOWNLOAD_DIR ${TARMIRO_DOWNLOAD_DIR})

# Third-party code is built with its makers' flags: the project's warnings (and -Werror) judge only
# our own sources, so they are lifted while the libraries' folders are added.
get_directory_property(_tarmiro_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")

# SDL2 static, linked into libmain.so with the game: one native library, whose JNI_OnLoad is SDL's.
set(SDL_SHARED OFF CACHE BOOL "" FORCE)
set(SDL_STATIC ON CACHE BOOL "" FORCE)
set(SDL_STATIC_PIC ON CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2)

set(BUILD_SHARED_LIBS OFF)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
foreach(codec CMD FLAC GME MOD MIDI OPUS MP3 WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
FetchContent_MakeAvailable(SDL2_mixer)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(JSON_Install OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(nlohmann_json)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_tarmiro_compile_options}")

FetchContent_Populate(glm)
add_library(glm INTERFACE)
target_include_directories(glm SYSTEM INTERFACE ${glm_SOURCE_DIR})
add_library(glm::glm ALIAS glm)

FetchContent_Populate(stb)
set(STB_INCLUDE_DIR ${stb_SOURCE_DIR} CACHE PATH "" FORCE)

# Bullet is not fetched: third_party/bullet builds it from source on every platform (with its own
# warnings silenced, and without fused multiply-adds, as the game).
