# `cmake --install BUILD --prefix DIR` gives a game made on the engine what it
# builds against, for the target BUILD was made for: the public headers under
# include/tx/, the static libraries and a CMake package (find_package(tx
# CONFIG): the target tx::tx, the asset tool tx::assets, tx_add_game and
# tx_package_game), and what the game needs there:
#   Linux    the asset tool tx_assets and tx.pc
#   Windows  the SDL and FreeType DLLs with their import libraries and CMake
#            packages, this machine's asset tool, share/tx/toolchain.cmake,
#            the notices of what a game's zip redistributes (share/tx/package/)
#   web      SDL and FreeType built for it with their CMake packages, the
#            page (share/tx/page/), the font (share/tx/font/), this machine's
#            asset tool, share/tx/toolchain.cmake, the notices (share/tx/package/)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/tx)
set(TX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/tx)
set(TX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tx)

# What <tx/engine.h> brings in, the script check a game's --check may run,
# and the template a backend of a game's own starts from; nothing of the SDL
# backend's inside, and nothing of the project's own programs (programs/).
# Headers keep their folders, so that "tx/Pool.h" or "objects/Obj.h" name the
# same file in the source tree, in a library's include root and below
# include/tx/.
set(TX_PUBLIC_HEADERS
    tx/engine.h
    app/GameSetup.h app/Main.h app/Options.h app/Run.h
    objects/Clickable.h objects/Obj.h
    platform/DxLib.h platform/Platform.h platform/null/NullPlatform.h
    scenes/Scene.h
    tx/Cache.h tx/Console.h tx/DxLib.h tx/Error.h tx/Input.h tx/Pool.h tx/PoolImpl.h tx/ScriptCheck.h
    tx/ScriptLines.h tx/Scripter.h tx/Utils.h)
foreach(header IN LISTS TX_PUBLIC_HEADERS)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${TX_INSTALL_INCLUDEDIR}/${folder})
endforeach()

set_target_properties(tx_app PROPERTIES EXPORT_NAME app)
set_target_properties(tx_scenes PROPERTIES EXPORT_NAME scenes)
set_target_properties(tx_script PROPERTIES EXPORT_NAME script)
set_target_properties(tx_objects PROPERTIES EXPORT_NAME objects)
set_target_properties(tx_core PROPERTIES EXPORT_NAME core)
set_target_properties(tx_platform_api PROPERTIES EXPORT_NAME platform)
set_target_properties(tx_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(tx_platform_host PROPERTIES EXPORT_NAME host)
set_target_properties(tx_platform_sdl PROPERTIES EXPORT_NAME sdl)

# The asset tool runs where a game is built: in a cross build that is this
# machine, whose own tool (the Linux build's) the package names instead.
set(TX_INSTALL_TARGETS ${TX_LAYERS} tx_engine)
if(CMAKE_CROSSCOMPILING)
    install(PROGRAMS ${TX_HOST_BIN_DIR}/tx_assets DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tx)
else()
    set_target_properties(tx_assets PROPERTIES EXPORT_NAME assets)
    list(APPEND TX_INSTALL_TARGETS tx_assets)
endif()
install(TARGETS ${TX_INSTALL_TARGETS}
    EXPORT txTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT txTargets NAMESPACE tx:: DESTINATION ${TX_INSTALL_CMAKEDIR})

# A cross build's libraries come along, with their CMake packages and
# licences: the prefix is all a game needs. SDL's headers too, which no game
# includes, because SDL's packages refuse to load without them.
set(TX_CROSS_LIBS ${TX_WINDOWS_LIBS} ${TX_WEB_LIBS})
if(TX_CROSS_LIBS)
    foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype)
        install(DIRECTORY ${TX_CROSS_LIBS}/lib/cmake/${package} DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake)
    endforeach()
    file(GLOB libraries ${TX_CROSS_LIBS}/lib/libSDL2*.a ${TX_CROSS_LIBS}/lib/libfreetype*.a)
    install(FILES ${libraries} DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(DIRECTORY ${TX_CROSS_LIBS}/include/SDL2 ${TX_CROSS_LIBS}/include/freetype2
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${TX_CROSS_LIBS}/share/licenses DESTINATION ${CMAKE_INSTALL_DATADIR})
endif()

# The package's own part per target: what it looks for and what tx_add_game
# needs to know of it.
set(TX_CONFIG_X11 "")
if(TX_X11)
    set(TX_CONFIG_X11 "# Xlib, through which the backend watches the display.\nfind_dependency(X11)")
endif()
if(WIN32)
    set(TX_TARGET_NAME "64-bit Windows")
    file(GLOB TX_WINDOWS_DLLS ${TX_WINDOWS_LIBS}/bin/*.dll)
    install(FILES ${TX_WINDOWS_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(TX_CONFIG_DLLS "")
    foreach(dll IN LISTS TX_WINDOWS_DLLS)
        get_filename_component(name ${dll} NAME)
        string(APPEND TX_CONFIG_DLLS " \"\${PACKAGE_PREFIX_DIR}/${CMAKE_INSTALL_BINDIR}/${name}\"")
    endforeach()
    set(TX_TOOLCHAIN_BASE MinGW.cmake)
    set(TX_TOOLCHAIN_CHAINED "Debian's MinGW-w64 compilers (MinGW.cmake beside it)")
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake DESTINATION ${TX_INSTALL_DATADIR})
elseif(EMSCRIPTEN)
    set(TX_TARGET_NAME "a browser page (Emscripten)")
    install(FILES ${TX_GAME_WEB_PAGE}/index.html ${TX_GAME_WEB_PAGE}/page.js ${TX_GAME_WEB_PAGE}/page.css
        DESTINATION ${TX_INSTALL_DATADIR}/page)
    install(FILES ${TX_GAME_WEB_FUNCS} DESTINATION ${TX_INSTALL_DATADIR})
    install(FILES ${TX_WEB_FONT} DESTINATION ${TX_INSTALL_DATADIR}/font)
    get_filename_component(TX_WEB_FONT_NAME ${TX_WEB_FONT} NAME)
    get_filename_component(TX_WEB_FUNCS_NAME ${TX_GAME_WEB_FUNCS} NAME)
    set(TX_TOOLCHAIN_BASE Emcc.cmake)
    set(TX_TOOLCHAIN_CHAINED "Debian's Emscripten (Emcc.cmake beside it)")
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/Emcc.cmake DESTINATION ${TX_INSTALL_DATADIR})
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/txConfig-${TX_HOST}.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/txHost.cmake @ONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/txHost.cmake TX_CONFIG_HOST)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/txConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/txConfig.cmake
    INSTALL_DESTINATION ${TX_INSTALL_CMAKEDIR})
# 0.x: a new minor version may break what the last one offered; the package
# says how far back it still builds games (TX_OLDEST_COMPATIBLE).
set(TX_OLDEST_COMPATIBLE 0.1)
configure_file(${CMAKE_CURRENT_LIST_DIR}/txConfigVersion.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/txConfigVersion.cmake @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/txConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/txConfigVersion.cmake
    ${CMAKE_CURRENT_LIST_DIR}/TxGame.cmake ${CMAKE_CURRENT_LIST_DIR}/txPackage.cmake
    DESTINATION ${TX_INSTALL_CMAKEDIR})
install(DIRECTORY ${TX_PACKAGE_TEMPLATES} DESTINATION ${TX_INSTALL_CMAKEDIR})
if(TX_PACKAGE_NOTICES)
    install(FILES ${TX_PACKAGE_NOTICES} DESTINATION ${TX_INSTALL_DATADIR}/package)
endif()
if(CMAKE_CROSSCOMPILING)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/toolchain.cmake @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/toolchain.cmake DESTINATION ${TX_INSTALL_DATADIR})
    return()
endif()

# The prefix is found from the file's own place, so `--prefix` at install time
# needs no second configure.
file(RELATIVE_PATH TX_PC_PREFIX_FROM_PCFILEDIR
    /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" TX_PC_PREFIX_FROM_PCFILEDIR "${TX_PC_PREFIX_FROM_PCFILEDIR}")
# The same runtime through pkg-config, for a sanitized build.
set(TX_PC_LIBS "")
foreach(layer IN LISTS TX_LAYERS)
    string(APPEND TX_PC_LIBS " -l${layer}")
endforeach()
set(TX_PC_LINK_FLAGS "")
if(TX_SANITIZE)
    list(JOIN TX_SANITIZER_FLAGS " " TX_PC_LINK_FLAGS)
    set(TX_PC_LINK_FLAGS " ${TX_PC_LINK_FLAGS}")
endif()
set(TX_PC_REQUIRES_X11 "")
if(TX_X11)
    set(TX_PC_REQUIRES_X11 " x11")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tx.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tx.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tx.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
