# The browser build (make web): the programs as gallery.js/.wasm and
# scriptplay.js/.wasm in the page folder, with the project's own pages, the
# data package both load and the Japanese font's package, which only the
# script player loads. The data and the Shift_JIS table come from the Linux
# build's tools.

if(NOT TX_WEB_LIBS OR NOT EXISTS "${TX_WEB_LIBS}/.complete")
    message(FATAL_ERROR "No browser libraries: make web builds them (tools/web/build-libs.sh), "
        "or TX_WEB_LIBS names their prefix")
endif()

set(TX_HOST_BIN_DIR "" CACHE PATH "The Linux build's bin folder: its data set and its Shift_JIS table tool")
if(NOT EXISTS "${TX_HOST_BIN_DIR}/data/assets.stamp")
    message(FATAL_ERROR "No data set in TX_HOST_BIN_DIR (${TX_HOST_BIN_DIR}): build the default preset first")
endif()
set(TX_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "The folder the page is served from")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TX_WEB_PAGE_DIR})
# Where the page mounts the data package: the programs' folder there.
set(TX_WEB_PROGRAM_FOLDER "/tx" CACHE STRING "The programs' folder in a browser page")

# The static-only packages name their targets "-static".
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()

# The program's errors reach its report as exceptions, as on the desktop.
add_compile_options(-fexceptions)

# The font the desktop asks fontconfig for (SdlText's pattern), found here.
set(TX_WEB_FONT_PATTERN "IPAGothic:lang=ja")
execute_process(COMMAND fc-match -f "%{file}" "${TX_WEB_FONT_PATTERN}"
    OUTPUT_VARIABLE font RESULT_VARIABLE failed)
execute_process(COMMAND fc-list ":lang=ja" file OUTPUT_VARIABLE japanese)
if(failed OR NOT font OR NOT japanese MATCHES "${font}:")
    message(FATAL_ERROR "No Japanese font on this machine for the page (fonts-ipafont-gothic has one)")
endif()
get_filename_component(TX_WEB_FONT "${font}" REALPATH)
get_filename_component(font_name "${TX_WEB_FONT}" NAME)
set(TX_WEB_FONT_FILE "${TX_WEB_PROGRAM_FOLDER}/font/${font_name}")

# A data package the page loads itself (app/web/page.js): NAME.data, and
# NAME.data.json naming where each file lies in it. Packed again whenever a
# file in it changes, comes or goes: make web configures afresh each time,
# and the globs are checked at every build too.
function(tx_web_package name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES")
    set(preload)
    set(inputs)
    foreach(folder IN LISTS arg_FOLDERS)
        string(REPLACE "@" ";" parts "${folder}")
        list(GET parts 0 source)
        list(APPEND preload "${folder}")
        file(GLOB_RECURSE found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${source}/*)
        list(FILTER found EXCLUDE REGEX "\\.stamp$")
        list(APPEND inputs ${found})
    endforeach()
    foreach(file IN LISTS arg_FILES)
        string(REPLACE "@" ";" parts "${file}")
        list(GET parts 0 source)
        list(APPEND preload "${file}")
        list(APPEND inputs ${source})
    endforeach()
    # A file gone changes no input's time: its absence changes this list.
    set(listing ${CMAKE_BINARY_DIR}/packages/${name}.files)
    string(REPLACE ";" "\n" lines "${inputs}")
    file(CONFIGURE OUTPUT ${listing} CONTENT "${lines}\n" @ONLY)
    set(loader ${CMAKE_BINARY_DIR}/packages/${name}.js)
    add_custom_command(
        OUTPUT ${TX_WEB_PAGE_DIR}/${name}.data ${TX_WEB_PAGE_DIR}/${name}.data.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TX_WEB_PAGE_DIR} ${CMAKE_BINARY_DIR}/packages
        COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${name}.data --preload ${preload}
            --exclude *.stamp --separate-metadata --js-output=${loader}
        COMMAND ${CMAKE_COMMAND} -E copy ${loader}.metadata ${TX_WEB_PAGE_DIR}/${name}.data.json
        WORKING_DIRECTORY ${TX_WEB_PAGE_DIR}
        DEPENDS ${inputs} ${listing}
        COMMENT "Packing ${name}.data for the page"
        VERBATIM)
    add_custom_target(web_${name} ALL DEPENDS ${TX_WEB_PAGE_DIR}/${name}.data)
endfunction()

function(tx_web_page)
    target_compile_definitions(tx_platform_sdl PRIVATE TX_WEB_FONT_FILE="${TX_WEB_FONT_FILE}")

    # SDL's page code calls these library helpers, which nothing else pulls in.
    # In a file: inside a CMake list a '$' name is expanded to nothing.
    set(funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
    file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")
    foreach(program gallery scriptplay)
        set_target_properties(${program} PROPERTIES SUFFIX ".js")
        # ASYNCIFY keeps the frame loop as it is: each wait gives the page
        # its turn. Each run is an instance of its own (MODULARIZE), so that
        # the page can check a script and then play it; the page hands it
        # the compiled program and the data (FS).
        string(SUBSTRING ${program} 0 1 first)
        string(TOUPPER ${first} first)
        string(SUBSTRING ${program} 1 -1 rest)
        target_link_options(${program} PRIVATE -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
            -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sMODULARIZE=1 -sEXPORT_NAME=tx${first}${rest}
            -sEXPORTED_RUNTIME_METHODS=FS,ENV -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs})
    endforeach()

    # The data set for both programs; the font only for the one that draws
    # text, in a package of its own, so that the gallery never waits for it.
    tx_web_package(tx FOLDERS ${TX_HOST_BIN_DIR}/data@${TX_WEB_PROGRAM_FOLDER}/data)
    tx_web_package(tx-font FILES ${TX_WEB_FONT}@${TX_WEB_FONT_FILE})

    # The pages themselves; the loader of the package before them is gone.
    file(REMOVE ${TX_WEB_PAGE_DIR}/tx-data.js)
    foreach(file index.html scriptplay.html page.js page.css)
        configure_file(${CMAKE_SOURCE_DIR}/app/web/${file} ${TX_WEB_PAGE_DIR}/${file} @ONLY)
    endforeach()
endfunction()
