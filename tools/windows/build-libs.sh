#!/usr/bin/env bash
# Builds the Windows libraries the program and its tests link with (SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf, freetype, lame, GoogleTest) from Debian's
# own sources of the versions installed on this machine, with MinGW-w64,
# once per machine (tools/debian-libs.sh). The last line on standard output
# is the prefix. With --prefix it only prints the prefix, and fails when it
# is not built yet.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/mingw-w64.cmake
cache=${TX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tx-windows}
jobs=${TX_JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32

# Raise when the way the libraries are built below changes.
recipe=1

# Source package, and the installed package that names its version; the
# compilers count by their own version.
sources=(
    libsdl2:libsdl2-dev
    freetype:libfreetype-dev
    libsdl2-image:libsdl2-image-dev
    libsdl2-mixer:libsdl2-mixer-dev
    libsdl2-ttf:libsdl2-ttf-dev
    lame:libmp3lame-dev
    googletest:googletest
)
toolchain_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)

what=Windows
installer=tools/windows/install-deps.sh
# shellcheck source=tools/debian-libs.sh
source "$here/../debian-libs.sh"

step "fetching the Debian sources" fetch libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf lame

# --- Build. -----------------------------------------------------------------
cmake_build() {
    local name=$1 source=$2
    shift 2
    cmake -S "$source" -B "$work/build/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTX_WINDOWS_LIBS="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        cmake --build "$work/build/$name" -j "$jobs" &&
        cmake --install "$work/build/$name"
}

step "SDL2" cmake_build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF

step "freetype" cmake_build freetype "$(src_of freetype)" -DBUILD_SHARED_LIBS=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON

# PNG through the bundled stb_image and miniz; vendored, or the installed
# package config asks for JPEG and PNG packages it never uses.
step "SDL2_image" cmake_build sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=ON \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# WAV, Ogg (stb_vorbis) and MP3 (dr_mp3) with the bundled decoders.
step "SDL2_mixer" cmake_build sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF

step "SDL2_ttf" cmake_build sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

step "GoogleTest" cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# Static only: its DLL build trips over its own export list.
lame_build() {
    local source
    source=$(src_of lame)
    mkdir -p "$work/build/lame"
    (cd "$work/build/lame" &&
        "$source/configure" --host="$triplet" --prefix="$prefix" --disable-shared --enable-static \
            --disable-frontend --disable-decoder CC="$triplet-gcc-posix" &&
        make -j "$jobs" && make install)
}
step "lame" lame_build

finish
