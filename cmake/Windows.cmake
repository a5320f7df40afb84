# The Windows build, cross-compiled with MinGW-w64 and tested under Wine.
# bin/ is the program folder as it goes to a Windows machine: the programs,
# the SDL DLLs and data/. Tests and tools are built into test-bin/.

if(NOT TX_WINDOWS_LIBS OR NOT EXISTS "${TX_WINDOWS_LIBS}/.complete")
    message(FATAL_ERROR "No Windows libraries: make windows builds them (tools/windows/build-libs.sh), "
        "or TX_WINDOWS_LIBS names their prefix")
endif()

set(TX_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/test-bin)

# What runs while building runs on this machine: the Linux build's tools.
set(TX_HOST_BIN_DIR "" CACHE PATH "The Linux build's bin folder, whose asset tool makes the data")
if(NOT EXISTS "${TX_HOST_BIN_DIR}/tx_assets")
    message(FATAL_ERROR "No asset tool in TX_HOST_BIN_DIR (${TX_HOST_BIN_DIR}): build the default preset first")
endif()

# Programs print their diagnostic lines; SDL need not wrap main.
add_compile_definitions(SDL_MAIN_HANDLED)

# Test programs run under Wine, in Wine prefixes of this build's own: one
# for headless runs, one for runs in a window on an X display. A Wine session
# keeps the displays it found when it began, so the two never share one.
set(TX_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/windows/wine-run.sh)
set(TX_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(TX_WINEPREFIX_X11 ${CMAKE_BINARY_DIR}/wine-x11)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TX_WINE_RUN} WINEPREFIX=${TX_WINEPREFIX})
# For test scripts that start a program themselves, headless or in a window.
set(TX_RUNNER_ENVIRONMENT "TX_PROGRAM_RUNNER=${TX_WINE_RUN};WINEPREFIX=${TX_WINEPREFIX}")
set(TX_RUNNER_ENVIRONMENT_X11 "TX_PROGRAM_RUNNER=${TX_WINE_RUN};WINEPREFIX=${TX_WINEPREFIX_X11}")

function(tx_collect_executables dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${t})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        tx_collect_executables(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The DLLs beside every program, before any of them is linked: test
# discovery runs each test program as soon as it is built.
function(tx_windows_program_folder)
    file(GLOB dlls ${TX_WINDOWS_LIBS}/bin/*.dll)
    add_custom_target(windows_dlls ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${TX_TEST_BIN_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${TX_TEST_BIN_DIR}
        COMMENT "Copying the SDL DLLs beside the programs"
        VERBATIM)
    # Made while building: a first program in a window must not wait for it.
    add_custom_target(wine_prefixes ALL
        COMMAND ${TX_WINE_RUN} WINEPREFIX=${TX_WINEPREFIX} --prepare
        COMMAND ${TX_WINE_RUN} WINEPREFIX=${TX_WINEPREFIX_X11} --prepare
        COMMENT "Preparing the Wine prefixes the tests run in"
        VERBATIM)
    tx_collect_executables(${CMAKE_SOURCE_DIR} programs)
    foreach(t IN LISTS programs)
        add_dependencies(${t} windows_dlls)
    endforeach()
endfunction()
