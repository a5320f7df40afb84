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

# The page's files as a game's page takes them too (TxGame.cmake): page.js
# knowing the programs' folder, page.css, and index.html, the page of a
# program that takes no arguments, as a template.
set(TX_GAME_WEB_PAGE ${CMAKE_BINARY_DIR}/page-template)
configure_file(${CMAKE_SOURCE_DIR}/app/web/page.js ${TX_GAME_WEB_PAGE}/page.js @ONLY)
foreach(file page.css index.html)
    configure_file(${CMAKE_SOURCE_DIR}/app/web/${file} ${TX_GAME_WEB_PAGE}/${file} COPYONLY)
endforeach()

# SDL's page code calls these library helpers, which nothing else pulls in.
# In a file: inside a CMake list a '$' name is expanded to nothing.
set(TX_GAME_WEB_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${TX_GAME_WEB_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]")

function(tx_web_page)
    target_compile_definitions(tx_platform_sdl PRIVATE TX_WEB_FONT_FILE="${TX_WEB_FONT_FILE}")
    # A game compiled against the engine throws and catches as it does.
    target_compile_options(tx_platform_api INTERFACE -fexceptions)

    # The data set for both programs; the font only for the one that draws
    # text, in a package of its own, so that the gallery never waits for it.
    tx_web_package(tx OUTPUT ${TX_WEB_PAGE_DIR} FOLDERS ${TX_HOST_BIN_DIR}/data@${TX_WEB_PROGRAM_FOLDER}/data)
    tx_web_package(tx-font OUTPUT ${TX_WEB_PAGE_DIR} FILES ${TX_WEB_FONT}@${TX_WEB_FONT_FILE})

    # The pages themselves; the loader of the package before them is gone.
    file(REMOVE ${TX_WEB_PAGE_DIR}/tx-data.js)
    tx_web_page_of(gallery ${TX_WEB_PAGE_DIR} PAGE index.html TITLE "tx gallery" PACKAGES tx)
    configure_file(${CMAKE_SOURCE_DIR}/app/web/scriptplay.html ${TX_WEB_PAGE_DIR}/scriptplay.html @ONLY)
endfunction()
