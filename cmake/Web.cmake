# The browser build (make web): the programs as gallery.js/.wasm and
# scriptplay.js/.wasm in the page folder, with the project's own pages and
# one data package both load, which holds the data set and the Japanese font
# once. The data and the Shift_JIS table come from the Linux build's tools.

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

function(tx_web_page)
    target_compile_definitions(tx_platform_sdl PRIVATE TX_WEB_FONT_FILE="${TX_WEB_FONT_FILE}")

    # SDL's page code calls these library helpers, which nothing else pulls in.
    # In a file: inside a CMake list a '$' name is expanded to nothing.
    set(funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
    file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")
    foreach(program gallery scriptplay)
        set_target_properties(${program} PROPERTIES SUFFIX ".js")
        # ASYNCIFY keeps the frame loop as it is: each wait gives the page
        # its turn. The data package comes separately (FORCE_FILESYSTEM).
        target_link_options(${program} PRIVATE -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
            -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
            -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs})
    endforeach()

    # One package for both programs: the data set and the font, mounted in
    # the programs' folder.
    set(data ${TX_HOST_BIN_DIR}/data)
    add_custom_command(
        OUTPUT ${TX_WEB_PAGE_DIR}/tx.data ${TX_WEB_PAGE_DIR}/tx-data.js
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TX_WEB_PAGE_DIR}
        COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py tx.data
            --preload ${data}@${TX_WEB_PROGRAM_FOLDER}/data ${TX_WEB_FONT}@${TX_WEB_FONT_FILE}
            --exclude *.stamp --js-output=tx-data.js
        WORKING_DIRECTORY ${TX_WEB_PAGE_DIR}
        DEPENDS ${data}/assets.stamp ${TX_WEB_FONT}
        COMMENT "Packing the data set and the font for the page"
        VERBATIM)
    add_custom_target(web_data ALL DEPENDS ${TX_WEB_PAGE_DIR}/tx.data)

    # The pages themselves.
    foreach(file index.html scriptplay.html page.js page.css)
        configure_file(${CMAKE_SOURCE_DIR}/app/web/${file} ${TX_WEB_PAGE_DIR}/${file} @ONLY)
    endforeach()
endfunction()
