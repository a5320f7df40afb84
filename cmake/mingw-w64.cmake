# 64-bit Windows with Debian's MinGW-w64. The -posix compilers: the plain
# names are the win32-thread flavour, which lacks std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TX_MINGW_TRIPLET}-windres)

# Libraries and packages come from the MinGW tree and the libraries built for
# Windows (TX_WINDOWS_LIBS), never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TX_MINGW_TRIPLET})
if(NOT TX_WINDOWS_LIBS)
    if(DEFINED ENV{TX_WINDOWS_LIBS})
        set(found "$ENV{TX_WINDOWS_LIBS}")
    else()
        # The prefix of this machine's build of the installed versions.
        execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/build-libs.sh --prefix
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(found)
        set(TX_WINDOWS_LIBS "${found}" CACHE PATH "The Windows libraries (tools/windows/build-libs.sh)" FORCE)
    endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TX_WINDOWS_LIBS)
if(TX_WINDOWS_LIBS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TX_WINDOWS_LIBS})
    list(APPEND CMAKE_PREFIX_PATH ${TX_WINDOWS_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC, C++ and thread runtimes go inside each program and DLL: Windows
# has none of them, and without them a program does not even start.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
