#!/usr/bin/env bash
# Builds the browser libraries the programs link with (SDL2, freetype,
# SDL2_image, SDL2_mixer, SDL2_ttf) from Debian's own sources of the versions
# installed on this machine, with Emscripten, once per machine
# (tools/debian-libs.sh). Static only: a page links everything into one
# module. The last line on standard output is the prefix. With --prefix it
# only prints the prefix, and fails when it is not built yet.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${TX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tx-web}
jobs=${TX_JOBS:-$(nproc)}

# Raise when the way the libraries are built below changes.
recipe=1

# Source package, and the installed package that names its version; the
# compiler counts by its own version.
sources=(
    libsdl2:libsdl2-dev
    freetype:libfreetype-dev
    libsdl2-image:libsdl2-image-dev
    libsdl2-mixer:libsdl2-mixer-dev
    libsdl2-ttf:libsdl2-ttf-dev
)
toolchain_packages=(emscripten)

what=browser
installer=tools/web/install-deps.sh
# shellcheck source=tools/debian-libs.sh
source "$here/../debian-libs.sh"

# Debian's emcc runs its helpers on the system's node, with Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

step "fetching the Debian sources" fetch libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf

# --- Build. -----------------------------------------------------------------
cmake_build() {
    local name=$1 source=$2
    shift 2
    emcmake cmake -S "$source" -B "$work/build/$name" -G Ninja \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$work/build/$name" -j "$jobs" &&
        cmake --install "$work/build/$name"
}

step "SDL2" cmake_build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

step "freetype" cmake_build freetype "$(src_of freetype)" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON

# PNG through the bundled stb_image; vendored, or the installed package
# config asks for JPEG and PNG packages it never uses.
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

finish
