# Cross build for 64-bit Arm Linux with Debian's cross compiler and the :arm64 libraries of
# multiarch (scripts/setup --arm64 installs both). The programs run here under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Headers and libraries of the arm64 packages; programs (pkg-config, python) stay the host's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# ctest and test discovery start the programs through the emulator, which finds the arm64
# loader and libraries where multiarch puts them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
