# Packages of a game made on tx, for a player to install like any program:
#
#   tx_package_game(NAME
#       SUMMARY "text"            one line, without a full stop
#       DESCRIPTION "text"        paragraphs, parted by an empty line
#       COPYRIGHT file            who holds the game's copyright, and its licence
#       ICONS png...              square PNGs (16 to 512 pixels), each put in the
#                                 theme's folder of its size; on Linux. The build
#                                 may make them (the asset tool's --icon)
#       [PROGRAMS target...]      the game's programs, the first what the menu
#                                 starts; default NAME, as tx_add_game made it
#       [COMMANDS name...]        the programs' names in $PATH; default their own
#       [DISPLAY_NAME "text"]     the name in a menu; default NAME
#       [VERSION v]               default the project's
#       [DATA folder]             the data folder beside the programs; default the
#                                 one tx_add_game copied, else data/ in the first
#                                 program's folder
#       [USER_FOLDER name]        the game's GameSetup::userFolder; default "tx"
#       [ID id]                   the software centre's reverse-domain id; the
#                                 desktop entry and the metainfo carry it
#       [HOMEPAGE url]
#       [SCREENSHOTS url caption ...]
#       [CATEGORIES name...]      the menu's, beside Game
#       [KEYWORDS word...]        what a menu's search finds it by
#       [LINTIAN_OVERRIDES file]  the Debian checker's findings the game keeps, each with why
#       [MAINTAINER "Name <mail>"]
#       [RELEASE_DATE yyyy-mm-dd] default today (SOURCE_DATE_EPOCH's day where set)
#       [RELEASE_NOTES "text"]
#       [WINDOWS_NOTES "text"] [WEB_NOTES "text"]  more lines for the archives' README.txt)
#
# `cmake --build BUILD --target package` then writes, into TX_PACKAGE_DIR:
# - built for Linux: NAME_VERSION_ARCH.deb (the programs in /usr/lib/games/NAME/,
#   linked from /usr/games/COMMAND, the data in /usr/share/games/NAME/, a desktop
#   entry, AppStream metainfo, the icons, a manual page per program made from
#   its --help, the copyright file and a changelog), its dependencies those
#   of the programs' shared libraries;
# - built for Windows: NAME-VERSION-windows-x64.zip, the program folder as
#   the build makes it (programs, DLLs, data\, an empty replay\) with a
#   README.txt, COPYRIGHT.txt and THIRD-PARTY-NOTICES.txt;
# - built for the browser: NAME-VERSION-web.zip, the page folder with the same
#   three texts.
# The notices are the copyright files of the Debian packages whose code or
# font the archive carries, read from /usr/share/doc on the machine that
# built the engine; an installed engine brings them (TX_PACKAGE_NOTICES).
# CPack makes the packages: each game is a component of its own.

include_guard(GLOBAL)

set(TX_PACKAGE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/package)
set(TX_PACKAGE_DIR "${CMAKE_BINARY_DIR}/package" CACHE PATH "Where `--target package` writes the packages")

# Debian's packages of what the archives redistribute, with what each is and
# its licence in a few words (no semicolon: these are lists); the copyright
# files say the rest.
set(TX_PACKAGE_NOTICES_COMMON
    "libsdl2-2.0-0|SDL2|the zlib licence, with parts under other permissive licences"
    "libsdl2-image-2.0-0|SDL2_image, PNG read through stb_image|the zlib licence, stb_image MIT or public domain (Unlicense)"
    "libsdl2-mixer-2.0-0|SDL2_mixer, Ogg through stb_vorbis, MP3 through dr_mp3|the zlib licence, stb_vorbis MIT or Unlicense, dr_mp3 MIT-0 or Unlicense"
    "libsdl2-ttf-2.0-0|SDL2_ttf|the zlib licence"
    "libfreetype6|FreeType|the FreeType License (FTL), or the GPL version 2 or later")
set(TX_PACKAGE_NOTICES_WINDOWS
    "gcc-mingw-w64-base|GCC's runtime (libstdc++, libgcc), linked into the programs|the GPL version 3 or later with the GCC Runtime Library Exception"
    "mingw-w64-x86-64-dev|the MinGW-w64 runtime and winpthreads, linked into the programs|permissive licences (ZPL 2.1, MIT, public domain, ...), as listed")
set(TX_PACKAGE_NOTICES_WEB
    "emscripten|Emscripten's system libraries (musl, libc++, libc++abi, compiler-rt), compiled into the programs|MIT or the University of Illinois/NCSA licence, and Apache 2.0 with the LLVM exception, as listed"
    "fonts-ipafont-gothic|the IPAGothic font (ipag.ttf), packed for the text|the IPA Font License Agreement v1.0")

# The paragraphs of a text, each on one line: an empty line parts them. A
# semicolon inside stands as TX_PACKAGE_SEMICOLON, for a list would part there.
string(ASCII 30 TX_PACKAGE_SEMICOLON)
function(_tx_package_paragraphs text out)
    string(ASCII 31 mark)
    string(REPLACE ";" "${TX_PACKAGE_SEMICOLON}" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n[ \t\n]*" "${mark}" text "${text}")
    string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "${mark}" ";" paragraphs "${text}")
    set(${out} "${paragraphs}" PARENT_SCOPE)
endfunction()

# A paragraph broken into lines of at most `width` characters.
function(_tx_package_wrap paragraph width out)
    string(REPLACE " " ";" words "${paragraph}")
    set(lines)
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER width)
            list(APPEND lines "${line}")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    list(APPEND lines "${line}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(_tx_package_xml text out)
    string(REPLACE "${TX_PACKAGE_SEMICOLON}" ";" text "${text}")
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A text file, its lines ended as `line_ends` says (empty, or NEWLINE_STYLE CRLF).
function(_tx_package_write file line_ends text)
    if(line_ends)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# THIRD-PARTY-NOTICES.txt from entries "debian-package|what|licence".
function(_tx_package_notices file line_ends)
    set(head "")
    set(body "")
    foreach(entry IN LISTS ARGN)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 package)
        list(GET fields 1 what)
        list(GET fields 2 licence)
        set(copyright /usr/share/doc/${package}/copyright)
        if(NOT EXISTS ${copyright})
            message(FATAL_ERROR "No ${copyright} on this machine: the notices of ${what} come from Debian's ${package}")
        endif()
        execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
            OUTPUT_VARIABLE version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(READ ${copyright} text)
        string(APPEND head "- ${what}: ${licence}. Debian's ${package} ${version}.\n")
        string(APPEND body "\n\n==== ${what}: the copyright file of Debian's ${package} ${version} ====\n\n${text}")
    endforeach()
    _tx_package_write(${file} "${line_ends}" "What this archive holds besides the game itself, and the \
licences it comes\nunder. Each part's copyright file, as Debian ships it, follows the list.\n\n${head}${body}")
endfunction()

# The notices of every archive this build makes, the same for each game: the
# engine's build writes them, its installed package holds them.
if(NOT TX_PACKAGE_NOTICES AND (WIN32 OR EMSCRIPTEN))
    set(TX_PACKAGE_NOTICES ${CMAKE_BINARY_DIR}/tx-package/THIRD-PARTY-NOTICES.txt)
    if(WIN32)
        # A Windows user's editor may want its own line ends.
        _tx_package_notices(${TX_PACKAGE_NOTICES} "NEWLINE_STYLE;CRLF"
            ${TX_PACKAGE_NOTICES_COMMON} ${TX_PACKAGE_NOTICES_WINDOWS})
    else()
        _tx_package_notices(${TX_PACKAGE_NOTICES} "" ${TX_PACKAGE_NOTICES_COMMON} ${TX_PACKAGE_NOTICES_WEB})
    endif()
endif()

function(tx_package_game name)
    cmake_parse_arguments(PARSE_ARGV 1 arg ""
        "SUMMARY;DESCRIPTION;COPYRIGHT;DISPLAY_NAME;VERSION;DATA;USER_FOLDER;ID;HOMEPAGE;MAINTAINER;RELEASE_DATE;RELEASE_NOTES;WINDOWS_NOTES;WEB_NOTES;LINTIAN_OVERRIDES"
        "PROGRAMS;COMMANDS;ICONS;SCREENSHOTS;CATEGORIES;KEYWORDS")
    if(NOT arg_PROGRAMS)
        set(arg_PROGRAMS ${name})
    endif()
    foreach(required SUMMARY DESCRIPTION COPYRIGHT ICONS)
        if(NOT arg_${required})
            message(FATAL_ERROR "tx_package_game(${name}): ${required} is missing")
        endif()
    endforeach()
    if(NOT name MATCHES "^[a-z0-9][a-z0-9.+-]+$")
        message(FATAL_ERROR "tx_package_game(${name}): a package name is lower-case letters, digits, '.', '+' and '-'")
    endif()
    if(NOT arg_VERSION)
        set(arg_VERSION ${PROJECT_VERSION})
    endif()
    if(NOT arg_VERSION)
        message(FATAL_ERROR "tx_package_game(${name}): no VERSION, and project() names none")
    endif()
    if(NOT arg_DISPLAY_NAME)
        set(arg_DISPLAY_NAME ${name})
    endif()
    if(NOT arg_USER_FOLDER)
        set(arg_USER_FOLDER tx)
    endif()
    if(NOT arg_COMMANDS)
        set(arg_COMMANDS ${arg_PROGRAMS})
    endif()
    if(NOT arg_ID)
        # The reserved .invalid names no one's domain: a game that has one names its own.
        string(REPLACE "-" "_" id_name "${name}")
        set(arg_ID "invalid.tx.${id_name}")
        message(STATUS "tx_package_game(${name}): no ID given, the software centre's id is ${arg_ID}")
    endif()
    if(NOT arg_MAINTAINER)
        set(arg_MAINTAINER "${arg_DISPLAY_NAME} developers <developers@${name}.invalid>")
    endif()
    if(NOT arg_RELEASE_DATE)
        string(TIMESTAMP arg_RELEASE_DATE "%Y-%m-%d" UTC)
    endif()
    if(NOT arg_RELEASE_NOTES)
        set(arg_RELEASE_NOTES "Version ${arg_VERSION}.")
    endif()
    list(LENGTH arg_PROGRAMS programs)
    list(LENGTH arg_COMMANDS commands)
    if(NOT programs EQUAL commands)
        message(FATAL_ERROR "tx_package_game(${name}): one COMMANDS name for each of PROGRAMS")
    endif()
    list(GET arg_PROGRAMS 0 first)
    list(GET arg_COMMANDS 0 launch)
    if(NOT TARGET ${first})
        message(FATAL_ERROR "tx_package_game(${name}): no program ${first}: tx_add_game(${first} ...) first")
    endif()
    # tx_add_game's program folder, or the one the program is built into.
    get_target_property(program_folder ${first} TX_GAME_FOLDER)
    if(program_folder)
        get_target_property(game_data ${first} TX_GAME_DATA)
        if(NOT arg_DATA AND game_data)
            set(arg_DATA ${game_data})
        endif()
    else()
        get_target_property(program_folder ${first} RUNTIME_OUTPUT_DIRECTORY)
        if(NOT program_folder)
            set(program_folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
        endif()
        if(NOT arg_DATA)
            set(arg_DATA ${program_folder}/data)
        endif()
    endif()

    set(work ${CMAKE_CURRENT_BINARY_DIR}/package-${name})
    file(MAKE_DIRECTORY ${work})
    string(TOUPPER ${name} component)
    set_property(GLOBAL APPEND PROPERTY TX_PACKAGE_COMPONENTS ${name})
    set_property(GLOBAL PROPERTY TX_PACKAGE_${component}_VERSION ${arg_VERSION})
    set_property(GLOBAL PROPERTY TX_PACKAGE_${component}_MAINTAINER ${arg_MAINTAINER})
    set_property(GLOBAL PROPERTY TX_PACKAGE_${component}_HOMEPAGE "${arg_HOMEPAGE}")

    # What every template below fills in.
    set(TX_PKG_NAME ${name})
    set(TX_PKG_DISPLAY_NAME ${arg_DISPLAY_NAME})
    set(TX_PKG_SUMMARY ${arg_SUMMARY})
    set(TX_PKG_VERSION ${arg_VERSION})
    set(TX_PKG_ID ${arg_ID})
    set(TX_PKG_LAUNCH ${launch})
    set(TX_PKG_MAINTAINER ${arg_MAINTAINER})
    set(TX_PKG_RELEASE_DATE ${arg_RELEASE_DATE})
    set(TX_PKG_RELEASE_NOTES ${arg_RELEASE_NOTES})
    set(TX_PKG_USER_FOLDER ${arg_USER_FOLDER})

    if(WIN32 OR EMSCRIPTEN)
        # The program folder, or the page's, as the build makes it, inside a
        # folder of the archive's name. The notes, a paragraph of the README.
        set(TX_PKG_NOTES "")
        if(WIN32 AND arg_WINDOWS_NOTES)
            string(STRIP "${arg_WINDOWS_NOTES}" TX_PKG_NOTES)
        elseif(EMSCRIPTEN AND arg_WEB_NOTES)
            string(STRIP "${arg_WEB_NOTES}" TX_PKG_NOTES)
        endif()
        if(TX_PKG_NOTES)
            string(APPEND TX_PKG_NOTES "\n\n")
        endif()
        if(WIN32)
            set(file ${name}-${arg_VERSION}-windows-x64)
            set(exes)
            foreach(program IN LISTS arg_PROGRAMS)
                list(APPEND exes ${program}.exe)
            endforeach()
            list(JOIN exes ", " TX_PKG_EXES)
            set(TX_PKG_LAUNCH ${first})
            set(TX_PKG_DATA_WORDS "")
            if(arg_DATA)
                get_filename_component(data_name ${arg_DATA} NAME)
                set(TX_PKG_DATA_WORDS "their data (${data_name}\\) ")
            endif()
            string(LENGTH "${arg_DISPLAY_NAME} ${arg_VERSION} for Windows (64-bit)" underline)
            string(REPEAT "=" ${underline} TX_PKG_SUMMARY_UNDERLINE)
            set(line_ends NEWLINE_STYLE CRLF)
            configure_file(${TX_PACKAGE_TEMPLATES}/README-windows.txt.in ${work}/README.txt @ONLY ${line_ends})
            install(TARGETS ${arg_PROGRAMS} RUNTIME DESTINATION ${file} COMPONENT ${name} EXCLUDE_FROM_ALL)
            install(DIRECTORY ${program_folder}/ DESTINATION ${file} COMPONENT ${name} EXCLUDE_FROM_ALL
                PATTERN "*.exe" EXCLUDE PATTERN "*.stamp" EXCLUDE)
        else()
            set(file ${name}-${arg_VERSION}-web)
            string(LENGTH "${arg_DISPLAY_NAME} ${arg_VERSION} for the browser" underline)
            string(REPEAT "=" ${underline} TX_PKG_SUMMARY_UNDERLINE)
            set(line_ends)
            configure_file(${TX_PACKAGE_TEMPLATES}/README-web.txt.in ${work}/README.txt @ONLY)
            install(DIRECTORY ${program_folder}/ DESTINATION ${file} COMPONENT ${name} EXCLUDE_FROM_ALL
                PATTERN "*.stamp" EXCLUDE)
            # A game host starts index.html: a game's page is that too.
            get_target_property(page ${first} TX_GAME_PAGE)
            if(page)
                install(FILES ${program_folder}/${page} DESTINATION ${file} RENAME index.html
                    COMPONENT ${name} EXCLUDE_FROM_ALL)
            endif()
        endif()
        file(READ ${arg_COPYRIGHT} copyright)
        _tx_package_write(${work}/COPYRIGHT.txt "${line_ends}" "${copyright}")
        install(FILES ${work}/README.txt ${work}/COPYRIGHT.txt ${TX_PACKAGE_NOTICES}
            DESTINATION ${file} COMPONENT ${name} EXCLUDE_FROM_ALL)
        set_property(GLOBAL PROPERTY TX_PACKAGE_${component}_FILE ${file})
    else()
        _tx_package_linux()
    endif()

    # One CPack for all the games of the project, once every call is made.
    get_property(deferred GLOBAL PROPERTY TX_PACKAGE_DEFERRED)
    if(NOT deferred)
        set_property(GLOBAL PROPERTY TX_PACKAGE_DEFERRED TRUE)
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tx_package_cpack)
    endif()
endfunction()

# The Debian package's files; a macro, for it reads tx_package_game's arguments.
macro(_tx_package_linux)
    find_program(TX_HELP2MAN help2man REQUIRED)
    find_program(TX_GZIP gzip REQUIRED)
    # Debian's places for a game: /usr/games, /usr/lib/games, /usr/share/games.
    set(lib lib/games/${name})
    set(share share/games/${name})

    # The programs in a folder of their own, as in the build; $PATH has links.
    install(TARGETS ${arg_PROGRAMS} RUNTIME DESTINATION ${lib} COMPONENT ${name} EXCLUDE_FROM_ALL)
    file(MAKE_DIRECTORY ${work}/bin ${work}/lib ${work}/run ${work}/man)
    file(CONFIGURE OUTPUT ${work}/description.txt CONTENT "${arg_DESCRIPTION}\n")
    set(manuals)
    set(TX_PKG_BINARIES_XML "")
    foreach(program command IN ZIP_LISTS arg_PROGRAMS arg_COMMANDS)
        file(CREATE_LINK ../${lib}/${program} ${work}/bin/${command} SYMBOLIC)
        install(FILES ${work}/bin/${command} DESTINATION games COMPONENT ${name} EXCLUDE_FROM_ALL)
        string(APPEND TX_PKG_BINARIES_XML "    <binary>${command}</binary>\n")
        # The manual page from --help, the program started by its name in $PATH.
        set(manual ${work}/man/${command}.6.gz)
        add_custom_command(OUTPUT ${manual}
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${program}> ${work}/run/${command}
            COMMAND ${CMAKE_COMMAND} -DPROGRAM=${work}/run/${command} -DSECTION=6 -DNAME=${arg_SUMMARY}
                -DVERSION=${arg_VERSION} -DDESCRIPTION=${work}/description.txt -DOUTPUT=${manual}
                -P ${TX_PACKAGE_TEMPLATES}/ManualPage.cmake
            DEPENDS ${program} ${work}/description.txt ${TX_PACKAGE_TEMPLATES}/ManualPage.cmake
            COMMENT "Writing the manual page of ${command}"
            VERBATIM)
        list(APPEND manuals ${manual})
        install(FILES ${manual} DESTINATION share/man/man6 COMPONENT ${name} EXCLUDE_FROM_ALL)
    endforeach()

    # The data is no program's: /usr/share, and a link to it beside the programs.
    if(arg_DATA)
        get_filename_component(data_name ${arg_DATA} NAME)
        install(DIRECTORY ${arg_DATA}/ DESTINATION ${share}/${data_name} COMPONENT ${name} EXCLUDE_FROM_ALL
            PATTERN "*.stamp" EXCLUDE)
        file(CREATE_LINK ../../../${share}/${data_name} ${work}/lib/${data_name} SYMBOLIC)
        install(FILES ${work}/lib/${data_name} DESTINATION ${lib} COMPONENT ${name} EXCLUDE_FROM_ALL)
    endif()

    # The menu's entry and the software centre's page.
    list(JOIN arg_CATEGORIES ";" more)
    set(TX_PKG_CATEGORIES "Game;${more}")
    if(more)
        string(APPEND TX_PKG_CATEGORIES ";")
    endif()
    set(TX_PKG_CATEGORIES_XML "")
    foreach(category Game ${arg_CATEGORIES})
        string(APPEND TX_PKG_CATEGORIES_XML "    <category>${category}</category>\n")
    endforeach()
    set(TX_PKG_KEYWORDS "")
    if(arg_KEYWORDS)
        list(JOIN arg_KEYWORDS ";" keywords)
        set(TX_PKG_KEYWORDS "Keywords=${keywords};\n")
    endif()
    configure_file(${TX_PACKAGE_TEMPLATES}/desktop.in ${work}/${arg_ID}.desktop @ONLY)
    _tx_package_paragraphs("${arg_DESCRIPTION}" paragraphs)
    set(TX_PKG_DESCRIPTION_XML "")
    foreach(paragraph IN LISTS paragraphs)
        _tx_package_xml("${paragraph}" paragraph)
        string(APPEND TX_PKG_DESCRIPTION_XML "    <p>${paragraph}</p>\n")
    endforeach()
    set(TX_PKG_URL_XML "")
    if(arg_HOMEPAGE)
        set(TX_PKG_URL_XML "  <url type=\"homepage\">${arg_HOMEPAGE}</url>\n")
    endif()
    set(TX_PKG_SCREENSHOTS_XML "")
    if(arg_SCREENSHOTS)
        set(TX_PKG_SCREENSHOTS_XML "  <screenshots>\n")
        set(type " type=\"default\"")
        while(arg_SCREENSHOTS)
            list(POP_FRONT arg_SCREENSHOTS url caption)
            _tx_package_xml("${caption}" caption)
            string(APPEND TX_PKG_SCREENSHOTS_XML "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
                "      <image>${url}</image>\n    </screenshot>\n")
            set(type "")
        endwhile()
        string(APPEND TX_PKG_SCREENSHOTS_XML "  </screenshots>\n")
    endif()
    _tx_package_xml("${TX_PKG_SUMMARY}" TX_PKG_SUMMARY)
    configure_file(${TX_PACKAGE_TEMPLATES}/metainfo.xml.in ${work}/${arg_ID}.metainfo.xml @ONLY)
    set(TX_PKG_SUMMARY ${arg_SUMMARY})
    install(FILES ${work}/${arg_ID}.desktop DESTINATION share/applications COMPONENT ${name} EXCLUDE_FROM_ALL)
    install(FILES ${work}/${arg_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT ${name} EXCLUDE_FROM_ALL)

    # Each icon in the theme's folder of its size, read from the picture when
    # it is installed (the build may make it).
    install(CODE "set(tx_icons \"${arg_ICONS}\")
        set(tx_icon_name \"${name}\")
        include(\"${TX_PACKAGE_TEMPLATES}/InstallIcons.cmake\")" COMPONENT ${name} EXCLUDE_FROM_ALL)

    # The copyright file and the changelog Debian asks for.
    execute_process(COMMAND date -u -R -d "${arg_RELEASE_DATE} 12:00" OUTPUT_VARIABLE TX_PKG_RELEASE_RFC2822
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    configure_file(${TX_PACKAGE_TEMPLATES}/changelog.in ${work}/changelog @ONLY)
    add_custom_command(OUTPUT ${work}/changelog.gz
        COMMAND ${TX_GZIP} -9nc ${work}/changelog > ${work}/changelog.gz
        DEPENDS ${work}/changelog
        VERBATIM)
    file(READ ${arg_COPYRIGHT} copyright)
    file(WRITE ${work}/copyright "${copyright}\n"
        "The package holds the game alone: the libraries it needs come from\n"
        "Debian's own packages, with their own copyright files.\n")
    install(FILES ${work}/copyright ${work}/changelog.gz DESTINATION share/doc/${name} COMPONENT ${name} EXCLUDE_FROM_ALL)
    if(arg_LINTIAN_OVERRIDES)
        install(FILES ${arg_LINTIAN_OVERRIDES} DESTINATION share/lintian/overrides RENAME ${name}
            COMPONENT ${name} EXCLUDE_FROM_ALL)
    endif()
    # The icons are read when the package is made: the build makes them first.
    add_custom_target(${name}_package_files ALL DEPENDS ${manuals} ${work}/changelog.gz ${arg_ICONS})

    # The control file's description: the summary, then the paragraphs, each
    # line after the first one space in and within 80 characters.
    set(description "${arg_SUMMARY}")
    set(first TRUE)
    foreach(paragraph IN LISTS paragraphs)
        if(NOT first)
            string(APPEND description "\n.")
        endif()
        set(first FALSE)
        _tx_package_wrap("${paragraph}" 78 lines)
        foreach(line IN LISTS lines)
            string(REPLACE "${TX_PACKAGE_SEMICOLON}" ";" line "${line}")
            string(APPEND description "\n${line}")
        endforeach()
    endforeach()
    set_property(GLOBAL PROPERTY TX_PACKAGE_${component}_DESCRIPTION "${description}")
endmacro()

# CPack's settings for every game packaged, then CPack itself: at the end of
# the top directory, where its package target is made.
function(_tx_package_cpack)
    get_property(names GLOBAL PROPERTY TX_PACKAGE_COMPONENTS)
    set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
    set(CPACK_OUTPUT_FILE_PREFIX ${TX_PACKAGE_DIR})
    set(CPACK_COMPONENTS_ALL ${names})
    set(CPACK_STRIP_FILES ON)
    set(CPACK_SOURCE_GENERATOR "")
    set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    if(WIN32 OR EMSCRIPTEN)
        set(CPACK_GENERATOR ZIP)
        set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
        set(CPACK_COMPONENTS_GROUPING IGNORE)
        # Each game's files lie in a folder of the archive's name already.
        set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
        foreach(name IN LISTS names)
            string(TOUPPER ${name} component)
            get_property(file GLOBAL PROPERTY TX_PACKAGE_${component}_FILE)
            set(CPACK_ARCHIVE_${component}_FILE_NAME ${file})
        endforeach()
    else()
        set(CPACK_GENERATOR DEB)
        set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
        set(CPACK_DEB_COMPONENT_INSTALL ON)
        set(CPACK_COMPONENTS_GROUPING IGNORE)
        set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
        set(CPACK_DEBIAN_PACKAGE_SECTION games)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
        set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
        foreach(name IN LISTS names)
            string(TOUPPER ${name} component)
            foreach(field VERSION MAINTAINER HOMEPAGE DESCRIPTION)
                get_property(${field} GLOBAL PROPERTY TX_PACKAGE_${component}_${field})
            endforeach()
            set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${name})
            set(CPACK_DEBIAN_${component}_FILE_NAME DEB-DEFAULT)
            set(CPACK_DEBIAN_${component}_DESCRIPTION "${DESCRIPTION}")
            set(CPACK_DEBIAN_${component}_PACKAGE_SECTION games)
            set(CPACK_DEBIAN_${component}_PACKAGE_SHLIBDEPS ON)
            # One version and maintainer per project: the first game's.
            if(NOT CPACK_PACKAGE_VERSION)
                set(CPACK_PACKAGE_VERSION ${VERSION})
                set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MAINTAINER})
                set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HOMEPAGE})
            endif()
        endforeach()
    endif()
    include(CPack)
endfunction()
