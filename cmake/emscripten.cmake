# The browser build of this tree (make web): Debian's Emscripten on the
# libraries build-libs.sh made from Debian's sources (TX_WEB_LIBS) and
# nothing of the host's.
include(${CMAKE_CURRENT_LIST_DIR}/Emcc.cmake)

if(NOT TX_WEB_LIBS)
    if(DEFINED ENV{TX_WEB_LIBS})
        set(found "$ENV{TX_WEB_LIBS}")
    else()
        # The prefix of this machine's build of the installed versions.
        execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/web/build-libs.sh --prefix
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(found)
        set(TX_WEB_LIBS "${found}" CACHE PATH "The browser libraries (tools/web/build-libs.sh)" FORCE)
    endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TX_WEB_LIBS)
if(TX_WEB_LIBS)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${TX_WEB_LIBS})
    list(APPEND CMAKE_PREFIX_PATH ${TX_WEB_LIBS})
endif()
