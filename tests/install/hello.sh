#!/usr/bin/env bash
# The engine as a game developer takes it: installed into a prefix of its
# own, every installed header compiling on its own, the example built against
# that prefix alone (through CMake and tx_add_game, and through pkg-config),
# a game written for 0.1 still built, one version everywhere, and the example
# run: headless with a played-back click, then in a real window until Escape.
build=$1
source_dir=$2
version=$3
gallery=$4
audio_level=$5
source "$source_dir/tests/program/harness.sh"

prefix=$work/prefix
# Nothing outside the work directory: not even a font cache.
export XDG_CACHE_HOME=$work/cache
# guide: install
cmake --install "$build" --prefix "$prefix"
# guide: end

# One version: the project's, in the package, in tx.pc and in --version.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
[ "$(pkg-config --modversion tx)" = "$version" ] || fail "tx.pc says $(pkg-config --modversion tx), not $version"
[ "$("$gallery" --version)" = "gallery $version" ] || fail "gallery --version says $("$gallery" --version)"

# The engine apart from the project's own programs: neither their scenes'
# headers nor their code is installed.
find "$prefix" -name 'Scene*.h' ! -name Scene.h | grep . && fail "a program's scene header is installed"
for library in "$prefix"/lib/*.a; do
    nm -C "$library" | grep -E 'SceneTitle|SceneScript' | head -3 | grep . &&
        fail "$(basename "$library") holds a program's scene"
done

# Every header stands on its own with nothing but the installed ones beside it.
find "$prefix/include/tx" -type f | sed "s|^$prefix/include/tx/||" | sort >"$work/headers"
grep -qx 'tx/engine.h' "$work/headers" || fail "tx/engine.h is not installed"
grep -v '\.h$' "$work/headers" && fail "more than headers below include/tx"
# Public headers only: what the one header brings in, and the template for a
# backend of one's own; nothing of the SDL backend's inside.
c++ -std=c++20 -MM -I"$prefix/include/tx" "$prefix/include/tx/tx/engine.h" | tr ' \\' '\n\n' |
    sed -n "s|^$prefix/include/tx/||p" | sort -u >"$work/reached"
reached_or_template=$(printf '%s\n' platform/null/NullPlatform.h | sort -m - "$work/reached")
orphans=$(comm -23 "$work/headers" <(sort -u <<<"$reached_or_template"))
[ -z "$orphans" ] || fail "installed, but not public: $orphans"
grep -q '^platform/sdl/' "$work/headers" && fail "the SDL backend's headers are installed"
# shellcheck disable=SC2016
xargs -P 4 -I{} sh -c 'printf "#include \"%s\"\n" "$1" |
    c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$2" -x c++ - 2>&1 ||
    echo "FAILED: $1"' sh {} "$prefix/include/tx" <"$work/headers" >"$work/headers.log"
grep -q FAILED "$work/headers.log" && { cat "$work/headers.log" >&2; fail "installed headers that do not compile alone"; }

# The example through CMake, finding the engine in the prefix and nowhere else.
cmake -S "$source_dir/examples/hello" -B "$work/hello" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure"; }
grep -qx -- "-- hello: building on tx $version" "$work/configure.log" || fail "the package does not say $version"
grep -qx "tx_DIR:PATH=$prefix/lib/cmake/tx" "$work/hello/CMakeCache.txt" || fail "tx found elsewhere than in $prefix"
cmake --build "$work/hello" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the example does not build"; }
# Its program folder: the program, its data and an empty replay/, nothing else.
folder=$work/hello/hello
hello=$folder/hello
[ "$(cd "$folder" && find . -maxdepth 2 | sort | tr '\n' ' ')" = ". ./hello ./hello_data ./hello_data/img ./hello_data/snd ./replay " ] ||
    fail "hello's folder holds $(cd "$folder" && find . -maxdepth 2 | sort | tr '\n' ' ')"
[ -s "$folder/hello_data/snd/click.wav" ] || fail "the asset tool made no click sound"
[ "$("$hello" --version)" = "hello 1.0" ] || fail "hello --version says $("$hello" --version)"

# A game written for 0.1, before tx_add_game, builds as it did; a game asking
# for a later version than the package's is turned away.
cmake -S "$source_dir/tests/install/made-for-0.1" -B "$work/old" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DHELLO_SOURCES="$source_dir/examples/hello" >"$work/old.log" 2>&1 &&
    cmake --build "$work/old" >>"$work/old.log" 2>&1 || { cat "$work/old.log" >&2; fail "the game made for 0.1 does not build"; }
[ -s "$work/old/bin/hello_data/img/ball.png" ] && [ -d "$work/old/bin/replay" ] || fail "the game made for 0.1 lacks its data"
[ "$("$work/old/bin/hello" --version)" = "hello 1.0" ] || fail "the game made for 0.1 says $("$work/old/bin/hello" --version)"
mkdir -p "$work/newer"
echo "cmake_minimum_required(VERSION 3.25)
project(newer LANGUAGES NONE)
find_package(tx $(awk -F. '{ print $1 "." $2 + 1 }' <<<"$version") CONFIG REQUIRED)" >"$work/newer/CMakeLists.txt"
cmake -S "$work/newer" -B "$work/newer/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/newer.log" 2>&1 &&
    fail "a game asking for a later tx than $version was configured"
grep -q "tx.*version: $version" "$work/newer.log" || { cat "$work/newer.log" >&2; fail "no word of the version found"; }

# And through pkg-config, as a plain compiler command line.
mkdir -p "$work/pc"
cp "$source_dir/examples/hello/main.cpp" "$work/pc/"
(
    cd "$work/pc"
    # guide: pkg-config
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
    c++ -std=c++20 -o hello main.cpp $(pkg-config --cflags --libs tx)
    # guide: end
) 2>"$work/pc.log" || { cat "$work/pc.log" >&2; fail "the example does not build with pkg-config's flags"; }

# A replay that moves the pointer onto the button at (320, 200), presses the
# left button in frames 41 to 45 and lets go: 20 bytes of header, then a
# little-endian word per frame, y << 12 | x << 2 | left.
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x00"; }
over=$((200 << 12 | 320 << 2))
{
    head -c 20 /dev/zero
    for _ in $(seq 40); do word "$over"; done
    for _ in $(seq 5); do word $((over | 1)); done
    for _ in $(seq 20); do word "$over"; done
} >"$work/click.rpy"

# Headless for a few seconds, ended by a signal as a desktop would end it.
launch "$work/stdout" "$work/stderr" "$work/audio.raw" \
    env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$hello" --replay "$work/click.rpy"
program_pid=$launched
for _ in $(seq 150); do
    grep -qx 'hello: clicked' "$work/stdout" && break
    kill -0 "$program_pid" 2>/dev/null || fail "headless run: ended by itself"
    sleep 0.1
done
# Time for the chime to be heard to its end.
sleep 1
kill -TERM "$program_pid"
wait_exit 10
[ "$status" = 0 ] || fail "headless run: exit status $status"
diff -u "$source_dir/tests/install/hello.expected" "$work/stdout" || fail "headless run: standard output differs"
# The chime follows the click, about a second in, and nothing sounds before it.
quiet=$(loudest 0 0.5)
chime=$(loudest 0.5 "$(audio_seconds)")
expect_true "$quiet < 30" "silence before the click, loudness $quiet"
expect_true "$chime > 1000" "the chime after the click, loudness $chime"

# In a real window: Escape ends it at once, through the whole shutdown.
start_program "$hello"
wait_until 1.0
xdotool key Escape
wait_exit 5
[ "$status" = 0 ] || fail "Escape: exit status $status"
[ "$(tail -n1 "$work/stdout")" = "graph load:3 delete:3" ] || fail "Escape: no orderly shutdown"
echo "ok: tx $version installed, the example built both ways; chime loudness $chime"
