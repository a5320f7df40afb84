# The Windows build of this tree (make windows): Debian's MinGW-w64 on the
# libraries build-libs.sh made from Debian's sources (TX_WINDOWS_LIBS).
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)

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
