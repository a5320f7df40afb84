# A browser page with Debian's Emscripten, for a toolchain file that then
# adds where the libraries built for it lie: this tree's emscripten.cmake
# names the ones build-libs.sh made, an installed engine's
# share/tx/toolchain.cmake its own prefix. They go ahead of Emscripten's own
# tree, whose SDL2 package is a port it would download.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emcc runs its JavaScript optimiser on node with the modules Debian
# packs for it (node-acorn, in /usr/share/nodejs), where a node from
# elsewhere does not look: the link step names them, with no need of an
# environment of the build's own.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
