# Cross build for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler and the arm64
# libraries installed beside the native ones (multiarch): scripts/setup arm64, preset arm64.
# Programs built here run on this machine through qemu's user-mode emulator: CMake runs the tests
# through it, and the tests put it in front of the game binary they start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages come from the arm64 side (CMAKE_LIBRARY_ARCHITECTURE picks
# the aarch64-linux-gnu folders; header-only packages sit in the shared /usr/include and /usr/share);
# programs (java, javac, qemu) from this machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# -L / lets the emulator find the arm64 dynamic loader and libraries in their multiarch folders.
find_program(TARMIRO_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARMIRO_QEMU_AARCH64} -L /)

# The arm64 Java VM the bridge's tests start (FindJNI would take the native one).
set(TARMIRO_ARM64_JVM /usr/lib/jvm/java-17-openjdk-arm64/lib)
set(JAVA_JVM_LIBRARY ${TARMIRO_ARM64_JVM}/server/libjvm.so CACHE FILEPATH "arm64 libjvm")
set(JAVA_AWT_LIBRARY ${TARMIRO_ARM64_JVM}/libjawt.so CACHE FILEPATH "arm64 libjawt")
