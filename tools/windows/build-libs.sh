#!/usr/bin/env bash
# Builds the Windows libraries the program and its tests link with (SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf, freetype, lame, GoogleTest) from Debian's
# own sources of the versions installed on this machine, with MinGW-w64.
#
# They are built once per machine into a prefix in the user's cache, named
# after those versions; a rerun finds it and builds nothing. The last line on
# standard output is the prefix. The system's apt configuration is left alone:
# the source packages come through a private source list.
# With --prefix it only prints the prefix, and fails when it is not built yet.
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

installed() {
    dpkg-query -W -f="\${$1}" "$2" 2>/dev/null ||
        { echo "build-libs: $2 is not installed (tools/windows/install-deps.sh installs it)" >&2; exit 1; }
}

versions="recipe $recipe"$'\n'
declare -A version
for entry in "${sources[@]}"; do
    name=${entry%%:*}
    version[$name]=$(installed source:Version "${entry#*:}")
    versions+="$name ${version[$name]}"$'\n'
done
for package in "${toolchain_packages[@]}"; do
    versions+="$package $(installed Version "$package")"$'\n'
done
key=$(printf '%s' "$versions" | sha256sum | cut -c1-16)
prefix=$cache/$key
log=$cache/$key.log

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --prefix ]; then
    echo "build-libs: the Windows libraries are not built yet (make windows builds them)" >&2
    exit 1
fi

mkdir -p "$cache"
# Two builds at once (two clones, two make runs) take turns; the second finds
# the first one's prefix.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
work=$cache/$key.work
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/src"
: >"$log"
echo "build-libs: building the Windows libraries into $prefix (log: $log)" >&2

step() {
    local what=$1
    shift
    local t0=$(date +%s)
    echo "build-libs: $what" >&2
    echo "=== $what" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "build-libs: $what failed; the end of $log:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    echo "=== $what: $(($(date +%s) - t0)) s" >>"$log"
}

# --- Fetch the source packages through a private apt configuration. ---------
apt_dir=$cache/apt
apt_opts=(
    -o Dir::Etc::sourcelist="$apt_dir/sources.list"
    -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
)
# apt downloads as the _apt user when run as root; that user cannot write
# into a private folder under root's home.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

# The system's Debian archive lines, as source lines: one-line and deb822 forms.
write_source_lists() {
    rm -rf "$apt_dir/sources.list.d"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -nE '/debian/ s/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; uris = ""; enabled = 1
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = $i
                    if ($i ~ /^URIs:/) uris = $i
                    if ($i ~ /^Enabled:[[:space:]]*no/) enabled = 0
                }
                if (!enabled || types !~ /[[:space:]]deb([[:space:]]|$)/ || uris !~ /debian/) next
                for (i = 1; i <= NF; i++) print ($i ~ /^Types:/ ? "Types: deb-src" : $i)
                print ""
            }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    if ! grep -qs . "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*; then
        echo "no Debian archive found in /etc/apt to take source packages from" >&2
        return 1
    fi
}

fetch() {
    write_source_lists
    apt-get "${apt_opts[@]}" -o DPkg::Lock::Timeout=600 update
    local wanted=()
    for name in libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf lame; do
        wanted+=("$name=${version[$name]}")
    done
    (cd "$work/src" && apt-get "${apt_opts[@]}" source --only-source "${wanted[@]}") || {
        echo "The archive may no longer offer these versions; bring the installed packages up to date" \
            "(apt-get install --only-upgrade ${sources[*]#*:}) and run this again." >&2
        return 1
    }
}
step "fetching the Debian sources" fetch

# dpkg-source unpacks into NAME-UPSTREAM: the version without epoch and revision.
src_of() {
    local upstream=${version[$1]#*:}
    echo "$work/src/$1-${upstream%-*}"
}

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

printf '%s' "$versions" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "build-libs: done in $(($(date +%s) - started)) s" >&2
echo "$prefix"
