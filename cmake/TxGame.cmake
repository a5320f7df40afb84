# tx_add_game: a game on the engine, built into a program folder of its own
# that holds everything the game needs where it runs. The installed package
# (find_package(tx)) brings it, with the variables below set for the target
# the package was built for:
#   TX_GAME_HOST          posix, win or web
#   TX_GAME_WINDOWS_DLLS  win: the DLLs every program needs beside it
#
# tx_add_game(NAME SOURCES file... [DATA DIR] [DEPENDS file-or-target...])
#
# The program folder is <current build folder>/NAME/ (the target's
# TX_GAME_FOLDER property); `cmake --build` of the target NAME makes all of it:
#   Linux    NAME, DIR's copy, replay/ (empty)
#   Windows  NAME.exe, the SDL and FreeType DLLs, DIR's copy, replay/ (empty):
#            the folder to zip
# DIR's copy keeps DIR's own last name, which is what the game's
# GameSetup::dataDirectory names ("data" by default: a DATA folder called data
# needs no setting). A file added to DIR, changed or taken away is in the
# folder after the next build. DEPENDS names what makes DIR while building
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
        _tx_game_inputs(inputs ${dir} ${made}/data.files)
        add_custom_command(OUTPUT ${made}/data.stamp
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/${data_name}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir} ${folder}/${data_name}
            COMMAND ${CMAKE_COMMAND} -E touch ${made}/data.stamp
            DEPENDS ${inputs} ${arg_DEPENDS}
            COMMENT "Copying ${data_name} into ${name}'s folder"
            VERBATIM)
        list(APPEND outputs ${made}/data.stamp)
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

# What the host asks of a program on the engine: a Windows game is a desktop
# program, which opens no console (its diagnostic lines still reach a
# redirected output).
function(tx_game_program target)
    if(TX_GAME_HOST STREQUAL "win")
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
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
