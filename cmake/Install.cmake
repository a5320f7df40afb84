# `cmake --install build --prefix DIR` gives a game made on the engine what it
# builds against: the public headers under include/tx/, the static libraries,
# the asset tool, a CMake package (find_package(tx CONFIG), target tx::tx) and
# tx.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/tx)
set(TX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/tx)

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
set_target_properties(tx_assets PROPERTIES EXPORT_NAME assets)

install(TARGETS ${TX_LAYERS} tx_engine tx_assets
    EXPORT txTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT txTargets NAMESPACE tx:: DESTINATION ${TX_INSTALL_CMAKEDIR})

# Xlib when the backend talks to X.
set(TX_PC_REQUIRES_X11 "")
set(TX_CONFIG_NEEDS_X11 FALSE)
if(TX_X11)
    set(TX_PC_REQUIRES_X11 " x11")
    set(TX_CONFIG_NEEDS_X11 TRUE)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/txConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/txConfig.cmake
    INSTALL_DESTINATION ${TX_INSTALL_CMAKEDIR})
# 0.x: a new minor version may break what the last one offered.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/txConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/txConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/txConfigVersion.cmake
    DESTINATION ${TX_INSTALL_CMAKEDIR})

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
configure_file(${CMAKE_CURRENT_LIST_DIR}/tx.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tx.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tx.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
