# Cross-building the Linux program for 64-bit ARM (arm64) with Debian's g++-aarch64-linux-gnu,
# whose C library and libstdc++ live under /usr/aarch64-linux-gnu. {fmt} and fast_float are
# header-only, so the build machine's headers serve.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
# Programs from the build machine, libraries and headers only from the target's own root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The POSIX host, built for the terminal as on any Linux.
set(QUORVATH_HOST posix CACHE STRING "")
# Programs built with this toolchain run under Debian's qemu-user, with the target's libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
