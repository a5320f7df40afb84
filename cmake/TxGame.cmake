# tx_add_game: a game on the engine, built into a program folder of its own
# that holds everything the game needs where it runs. The installed package
# (find_package(tx)) brings it, with the variables below set for the target
# the package was built for:
#   TX_GAME_HOST          posix, win or web
#   TX_GAME_WINDOWS_DLLS  win: the DLLs every program needs beside it
#   TX_GAME_WEB_PAGE      web: the page's index.html (a template), page.js, page.css
#   TX_GAME_WEB_FUNCS     web: the library helpers SDL's page code calls (a file)
#   TX_GAME_WEB_FONT      web: the font file, and TX_GAME_WEB_FONT_FILE its path
#                         in the page, where the engine looks for it
#   TX_GAME_WEB_FOLDER    web: the program's folder in the page (/tx), where
#                         the engine looks for its data
#
# tx_add_game(NAME SOURCES file... [DATA DIR] [DEPENDS file-or-target...])
#
# The program folder is <current build folder>/NAME/ (the target's
# TX_GAME_FOLDER property; TX_GAME_DATA names DIR's copy in it, TX_GAME_PAGE
# the page); `cmake --build` of the target NAME makes all of it:
#   Linux    NAME, DIR's copy, replay/ (empty)
#   Windows  NAME.exe, the SDL and FreeType DLLs, DIR's copy, replay/ (empty):
#            the folder to zip
#   web      NAME.html, NAME.js, NAME.wasm, NAME.data and NAME.data.json (one
#            package: DIR and the font), page.js, page.css: the folder to serve
# DIR's copy keeps DIR's own last name, which is what the game's
# GameSetup::dataDirectory names ("data" by default: a DATA folder called data
# needs no setting); in the page it lies in the program's folder there. A
# file added to DIR, changed or taken away is in the folder (or the package)
# after the next build. DEPENDS names what makes DIR while building
# (the asset tool's outputs), for a DIR that is made rather than kept.

function(tx_add_game name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DATA" "SOURCES;DEPENDS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tx_add_game(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SOURCES)
        message(FATAL_ERROR "tx_add_game(${name}): no SOURCES")
    endif()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name})

    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE tx::tx)
    # The folder as it is, whatever the configuration (no Debug/ below it).
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder}$<0:> TX_GAME_FOLDER ${folder})
    tx_game_program(${name})
    _tx_game_stripped(${name})

    set(made ${CMAKE_CURRENT_BINARY_DIR}/tx-game/${name})
    set(outputs)
    if(arg_DATA)
        get_filename_component(dir "${arg_DATA}" ABSOLUTE)
        get_filename_component(data_name "${dir}" NAME)
        if(data_name STREQUAL name OR data_name STREQUAL "replay")
            message(FATAL_ERROR "tx_add_game(${name}): DATA ${arg_DATA} would be copied over "
                "${folder}/${data_name}: name the data folder otherwise")
        endif()
    endif()
    if(TX_GAME_HOST STREQUAL "web")
        set(packed)
        if(arg_DATA)
            set(packed FOLDERS ${dir}@${TX_GAME_WEB_FOLDER}/${data_name})
        endif()
        tx_web_package(${name} OUTPUT ${folder} ${packed} FILES ${TX_GAME_WEB_FONT}@${TX_GAME_WEB_FONT_FILE}
            DEPENDS ${arg_DEPENDS})
        tx_web_page_of(${name} ${folder} TITLE ${name} PACKAGES ${name})
        set_target_properties(${name} PROPERTIES TX_GAME_PAGE ${name}.html)
        add_dependencies(${name} ${name}_package)
        return()
    endif()
    if(arg_DATA)
        _tx_game_inputs(inputs ${dir} ${made}/data.files)
        add_custom_command(OUTPUT ${made}/data.stamp
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/${data_name}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir} ${folder}/${data_name}
            COMMAND ${CMAKE_COMMAND} -E touch ${made}/data.stamp
            DEPENDS ${inputs} ${arg_DEPENDS}
            COMMENT "Copying ${data_name} into ${name}'s folder"
            VERBATIM)
        list(APPEND outputs ${made}/data.stamp)
        set_target_properties(${name} PROPERTIES TX_GAME_DATA ${folder}/${data_name})
    endif()
    if(TX_GAME_HOST STREQUAL "win")
        set(dlls)
        foreach(dll IN LISTS TX_GAME_WINDOWS_DLLS)
            get_filename_component(dll_name ${dll} NAME)
            list(APPEND dlls ${folder}/${dll_name})
        endforeach()
        add_custom_command(OUTPUT ${dlls}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TX_GAME_WINDOWS_DLLS} ${folder}
            DEPENDS ${TX_GAME_WINDOWS_DLLS}
            COMMENT "Copying the SDL DLLs into ${name}'s folder"
            VERBATIM)
        list(APPEND outputs ${dlls})
    endif()
    # --record saves into replay/ beside the program, which never makes it itself.
    file(MAKE_DIRECTORY ${folder}/replay)
    if(outputs)
        add_custom_target(${name}_folder DEPENDS ${outputs})
        add_dependencies(${name} ${name}_folder)
    endif()
endfunction()

# What the host asks of a program on the engine. A Windows game is a desktop
# program, which opens no console (its diagnostic lines still reach a
# redirected output). In a page, ASYNCIFY keeps the frame loop as it is: each
# wait gives the page its turn. Each run is an instance of its own
# (MODULARIZE, named tx and the program's name: txGallery), so that the page
# can check a script and then play it; the page hands it the compiled
# program and the data (FS).
function(tx_game_program target)
    if(TX_GAME_HOST STREQUAL "win")
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    elseif(TX_GAME_HOST STREQUAL "web")
        _tx_web_factory(factory ${target})
        set_target_properties(${target} PROPERTIES SUFFIX ".js")
        target_link_options(${target} PRIVATE -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
            -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sMODULARIZE=1 -sEXPORT_NAME=${factory}
            -sEXPORTED_RUNTIME_METHODS=FS,ENV -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TX_GAME_WEB_FUNCS})
    endif()
endfunction()

# The name of a program's factory in the page, as page.js makes it: tx, the
# program's first letter upper-case, the rest with _ for what a name in
# JavaScript cannot hold.
function(_tx_web_factory out program)
    string(SUBSTRING ${program} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${program} 1 -1 rest)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" rest "${rest}")
    set(${out} tx${first}${rest} PARENT_SCOPE)
endfunction()

# tx_web_package(NAME OUTPUT FOLDER [FOLDERS SOURCE@PATH...] [FILES SOURCE@PATH...]
#                [DEPENDS file-or-target...])
# A data package the page loads itself (page.js), in FOLDER: NAME.data, and
# NAME.data.json naming where each file lies in it, at PATH in the page's
# file system. Packed again whenever a file in it changes, comes or goes
# (the target NAME_package makes it).
function(tx_web_package name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT" "FOLDERS;FILES;DEPENDS")
    set(made ${CMAKE_CURRENT_BINARY_DIR}/tx-game/${name})
    set(preload)
    set(inputs)
    set(n 0)
    foreach(folder IN LISTS arg_FOLDERS)
        string(REPLACE "@" ";" parts "${folder}")
        list(GET parts 0 source)
        list(APPEND preload "${folder}")
        math(EXPR n "${n} + 1")
        _tx_game_inputs(found ${source} ${made}/folder${n}.files)
        list(APPEND inputs ${found})
    endforeach()
    foreach(file IN LISTS arg_FILES)
        string(REPLACE "@" ";" parts "${file}")
        list(GET parts 0 source)
        list(APPEND preload "${file}")
        list(APPEND inputs ${source})
    endforeach()
    add_custom_command(
        OUTPUT ${arg_OUTPUT}/${name}.data ${arg_OUTPUT}/${name}.data.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_OUTPUT} ${made}
        COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${name}.data --preload ${preload}
            --exclude *.stamp --separate-metadata --js-output=${made}/loader.js
        COMMAND ${CMAKE_COMMAND} -E copy ${made}/loader.js.metadata ${arg_OUTPUT}/${name}.data.json
        WORKING_DIRECTORY ${arg_OUTPUT}
        DEPENDS ${inputs} ${arg_DEPENDS}
        COMMENT "Packing ${name}.data for the page"
        VERBATIM)
    add_custom_target(${name}_package ALL DEPENDS ${arg_OUTPUT}/${name}.data)
endfunction()

# tx_web_page_of(PROGRAM FOLDER [PAGE file] TITLE text PACKAGES name...): the
# page of a program that takes no arguments and loads those packages, in
# FOLDER as PROGRAM.html (or PAGE), with the page's script and style beside it.
function(tx_web_page_of program folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PAGE;TITLE" "PACKAGES")
    if(NOT arg_PAGE)
        set(arg_PAGE ${program}.html)
    endif()
    set(TX_PAGE_TITLE "${arg_TITLE}")
    set(TX_PAGE_PROGRAM "${program}")
    list(TRANSFORM arg_PACKAGES REPLACE "(.+)" "'\\1'")
    list(JOIN arg_PACKAGES ", " TX_PAGE_PACKAGES)
    configure_file(${TX_GAME_WEB_PAGE}/index.html ${folder}/${arg_PAGE} @ONLY)
    foreach(file page.js page.css)
        configure_file(${TX_GAME_WEB_PAGE}/${file} ${folder}/${file} COPYONLY)
    endforeach()
endfunction()

# A game built without debug information (the default, or Release) leaves
# out the libraries' too: the program is a tenth of the size.
function(_tx_game_stripped target)
    if(TX_GAME_HOST STREQUAL "posix" OR TX_GAME_HOST STREQUAL "win")
        target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug,RelWithDebInfo>>:-s>)
    endif()
endfunction()

# The files below DIR, as inputs of what copies or packs it, and LISTING, a
# list of them that changes when one comes or goes (a file gone changes no
# input's time). A DIR inside the build folder is made while building: what
# makes it is named in DEPENDS instead.
function(_tx_game_inputs out dir listing)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${dir}" NORMALIZE made)
    if(made AND NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dir}/*)
    string(REPLACE ";" "\n" lines "${files}\n")
    set(before "")
    if(EXISTS ${listing})
        file(READ ${listing} before)
    endif()
    if(NOT before STREQUAL lines)
        file(WRITE ${listing} "${lines}")
    endif()
    set(${out} ${files} ${listing} PARENT_SCOPE)
endfunction()
