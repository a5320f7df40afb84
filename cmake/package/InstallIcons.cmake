# Installs each of tx_icons as share/icons/hicolor/WxH/apps/tx_icon_name.png,
# its size read from the picture's header: at install time, for the build
# may make the icons. Run from an install(CODE) of tx_package_game.
foreach(icon IN LISTS tx_icons)
    file(READ "${icon}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${icon}: an icon is a PNG picture")
    endif()
    string(SUBSTRING "${head}" 32 8 width)
    string(SUBSTRING "${head}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL height OR width LESS 16 OR width GREATER 512)
        message(FATAL_ERROR "${icon}: an icon is square, 16 to 512 pixels a side, not ${width} x ${height}")
    endif()
    file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${width}x${height}/apps"
        RENAME "${tx_icon_name}.png")
endforeach()
