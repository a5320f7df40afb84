# 64-bit Windows with Debian's MinGW-w64, for a toolchain file that then adds
# where the Windows libraries lie: this tree's mingw-w64.cmake names the ones
# build-libs.sh made, an installed engine's share/tx/toolchain.cmake its own
# prefix. The -posix compilers: the plain names are the win32-thread flavour,
# which lacks std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TX_MINGW_TRIPLET}-windres)

# Libraries and packages come from the MinGW tree and the Windows libraries,
# never from the host; programs (the build's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC, C++ and thread runtimes go inside each program and DLL: Windows
# has none of them, and without them a program does not even start.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
