# A browser page with Debian's Emscripten, for a toolchain file that then
# adds where the libraries built for it lie: this tree's emscripten.cmake
# names the ones build-libs.sh made, an installed engine's
# share/tx/toolchain.cmake its own prefix. They go ahead of Emscripten's own
# tree, whose SDL2 package is a port it would download.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
