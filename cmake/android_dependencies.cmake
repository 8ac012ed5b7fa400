# The Android build's libraries, built from pinned source releases whose SHA-256 is checked before
# use. The C/C++ sources are Debian bookworm's original tarballs of each upstream release (a fixed
# snapshot of the archive, so the addresses never change; the checksums are those of Debian's signed
# source index). SDL2's Java side, which Debian's tarball leaves out, comes from SDL's own release in
# the Gradle project (android/app/build.gradle), and SDL2 itself is built from that same release so
# that its Java and native halves match.
include(FetchContent)
set(TARMIRO_SNAPSHOT "https://snapshot.debian.org/archive/debian/20250520T000000Z/pool/main")

# SDL2 2.28.5, the upstream release (it carries android-project/, SDL's Java activity). Checksum as
# published with the release and recorded by distributions packaging it.
FetchContent_Declare(SDL2
  URL https://github.com/libsdl-org/SDL/releases/download/release-2.28.5/SDL2-2.28.5.tar.gz
  URL_HASH SHA256=332cb37d0be20cb9541739c61f79bae5a477427d79ae85e352089afdaf6666e4)
# SDL2_mixer 2.6.2: only WAV is played, so no codec library is needed.
FetchContent_Declare(SDL2_mixer
  URL ${TARMIRO_SNAPSHOT}/libs/libsdl2-mixer/libsdl2-mixer_2.6.2+dfsg.orig.tar.xz
  URL_HASH SHA256=648d9545a92a4839b5edecc775d54608516bc8963d609a8d2193df94518ca072)
FetchContent_Declare(nlohmann_json
  URL ${TARMIRO_SNAPSHOT}/n/nlohmann-json3/nlohmann-json3_3.11.2.orig.tar.gz
  URL_HASH SHA256=d69f9deb6a75e2580465c6c4c5111b89c4dc2fa94e3a85fcd2ffcd9a143d9273)
FetchContent_Declare(glm
  URL ${TARMIRO_SNAPSHOT}/g/glm/glm_0.9.9.8+ds.orig.tar.xz
  URL_HASH SHA256=0e678af38374a9d49dbd19f206bbc31564ddcd91449fe48ea8967a51ab3ccd69)
FetchContent_Declare(stb
  URL ${TARMIRO_SNAPSHOT}/libs/libstb/libstb_0.0~git20220908.8b5f1f3+ds.orig.tar.xz
  URL_HASH SHA256=6949c8ff9f86d982cff1b384f1301a731cbaf3b3fa4d1728c7b48a02386d31d8)

# SDL2 as libSDL2.so: SDL's activity loads it by that name, and its JNI_OnLoad must not meet ours.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

set(BUILD_SHARED_LIBS OFF)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(codec CMD FLAC GME MOD MIDI OPUS MP3 VORBIS WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2_mixer)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(nlohmann_json)

FetchContent_Populate(glm)
add_library(glm INTERFACE)
target_include_directories(glm SYSTEM INTERFACE ${glm_SOURCE_DIR})
add_library(glm::glm ALIAS glm)

FetchContent_Populate(stb)
set(STB_INCLUDE_DIR ${stb_SOURCE_DIR} CACHE PATH "" FORCE)

# Bullet is not fetched: third_party/bullet builds it with the project's flags on every platform.
