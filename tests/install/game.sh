#!/usr/bin/env bash
# A game nobody on the project has seen, shipped as its author would for
# TARGET (linux, windows or web): the engine installed from BUILD into a
# prefix of the run's own; a game folder written here, whose CMakeLists.txt
# is find_package and tx_add_game, configured with the guide's line for the
# target and built. Its program folder holds what it should and no more; the
# game plays (its start-up lines, a key, Escape ends it); a data file added,
# changed or taken away is in what it ships after the next build. Then
# examples/stars, built from the same package the same way, plays: its
# start-up lines, the arrow key moves its basket, Escape ends it.
#
# game.sh TARGET BUILD SOURCE_DIR
# windows: TX_PROGRAM_RUNNER runs a Windows program (tools/windows/wine-run.sh);
# web: the page plays in headless Chromium (tests/web/game_page.py).
target=$1
build=$(realpath "$2")
source_dir=$(realpath "$3")
source "$source_dir/tests/program/harness.sh"
export XDG_CACHE_HOME=$work/cache

# The guide's lines ("Shipping your game"), L, W and E being the prefixes.
read -r -d '' install_lines <<'EOF' || true
# guide: ship-install
cmake --install build --prefix $L
cmake --install build/windows --prefix $W
cmake --install build/web-build --prefix $E
# guide: end
EOF
read -r -d '' configure_lines <<'EOF' || true
# guide: ship-configure
cmake -S game -B b-linux -G Ninja -DCMAKE_PREFIX_PATH=$L
cmake -S game -B b-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=$W/share/tx/toolchain.cmake
cmake -S game -B b-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=$E/share/tx/toolchain.cmake
# guide: end
EOF
read -r -d '' serve_line <<'EOF' || true
# guide: ship-serve
python3 -m http.server --bind 127.0.0.1 --directory b-web/lamps 8000
# guide: end
EOF
serve_line=$(grep -v guide: <<<"$serve_line")
L=$work/L W=$work/W E=$work/E
case $target in
linux) built=build prefix=$L ;;
windows) built=build/windows prefix=$W ;;
web) built=build/web-build prefix=$E ;;
*) fail "no target $target" ;;
esac
# From BUILD, which is the guide's folder but for another preset's (asan).
line=$(grep -- "--install $built --prefix" <<<"$install_lines")
line=${line/--install $built /--install $build }
(cd "$source_dir" && eval "$line") >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "$line"; }
configure=$(grep -- "-B b-$target " <<<"$configure_lines")

# --- The package for this target and nothing of another's. ---------------------------
config=$prefix/lib/cmake/tx/txConfig.cmake
[ -f "$config" ] || fail "no txConfig.cmake"
if [ "$target" != linux ]; then
    grep -Eq 'Fontconfig|X11' "$config" && fail "the $target package looks for Fontconfig or X11"
    [ -f "$prefix/share/tx/toolchain.cmake" ] || fail "no share/tx/toolchain.cmake"
fi

# --- The game. --------------------------------------------------------------------------
game=$work/game
mkdir -p "$game/assets/img"
cat >"$game/CMakeLists.txt" <<'EOF'
# guide: ship-cmake
cmake_minimum_required(VERSION 3.25)
project(lamps LANGUAGES CXX)
find_package(tx 0.2 CONFIG REQUIRED)
tx_add_game(lamps SOURCES main.cpp lamp.cpp DATA assets)
# guide: end
EOF
cat >"$game/lamp.h" <<'EOF'
#pragma once
#include <tx/engine.h>
// A lamp that steps to the right with every Space.
tx::Obj* lightLamp();
void stepLamp(tx::Obj& lamp, int presses);
EOF
cat >"$game/lamp.cpp" <<'EOF'
#include "lamp.h"
tx::Obj* lightLamp() {
    tx::Obj* lamp = tx::objPool.acquire();
    lamp->reset();
    lamp->setImage("lamp");
    lamp->x = 60;
    lamp->y = 120;
    lamp->layer = 2;
    return lamp;
}
void stepLamp(tx::Obj& lamp, int presses) {
    lamp.x += 20;
    tx::consoleLine("lamps: space %d", presses);
}
EOF
cat >"$game/main.cpp" <<'EOF'
#include <memory>
#include "lamp.h"
namespace {
class Lamps : public tx::Scene {
public:
    void init() override {
        lamp = lightLamp();
        tx::consoleLine("lamps: lit");
    }
    std::int32_t update() override {
        if (tx::input->keyEscape().pressed || tx::GetWindowUserCloseFlag(1) != 0) return 0;
        if (tx::input->keySpace().pressed) stepLamp(*lamp, ++presses);
        return 1;
    }
    void cleanup() override { lamp->release(); }
private:
    tx::Obj* lamp = nullptr;
    int presses = 0;
};
}  // namespace
int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.firstScene = [](const tx::Options&) { return std::make_unique<Lamps>(); };
    setup.version = "0.3.1";
    setup.windowTitle = "Lamps";
    setup.dataDirectory = "assets";
    setup.windowWidth = 320;
    setup.windowHeight = 240;
    setup.fastForward = false;
    return tx::run(argc, argv, setup);
}
EOF
convert -size 40x40 xc:'#ffcc00' "$game/assets/img/lamp.png"

# build_game: configures the game as the guide says and builds it; rebuild_game builds it again.
build_game() {
    (cd "$work" && eval "$configure") >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "$configure"; }
    rebuild_game
}
rebuild_game() {
    cmake --build "$work/b-$target" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the game does not build"; }
}
build_game
folder=$work/b-$target/lamps

# holds FOLDER: what lies in the program folder, one path a line.
holds() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort); }
# expect_folder FOLDER PATH...: the folder holds those paths and no others.
expect_folder() {
    local folder=$1
    shift
    diff <(printf '%s\n' "$@" | sort) <(holds "$folder") >&2 || fail "$(basename "$folder")'s folder is not as expected"
}
dlls=()
if [ "$target" = windows ]; then
    mapfile -t dlls < <(cd "$W/bin" && ls ./*.dll | sed 's|^\./||')
    [ "${#dlls[@]}" -ge 5 ] || fail "the package has ${#dlls[@]} DLLs"
fi
# expect_lamps_folder: the program folder holds the game and its one picture.
expect_lamps_folder() {
    case $target in
    linux) expect_folder "$folder" lamps assets assets/img assets/img/lamp.png replay ;;
    windows) expect_folder "$folder" lamps.exe "${dlls[@]}" assets assets/img assets/img/lamp.png replay ;;
    web) expect_folder "$folder" lamps.html lamps.js lamps.wasm lamps.data lamps.data.json page.js page.css ;;
    esac
}
expect_lamps_folder

# shipped PATH: the file at PATH in the game's data folder as the program
# folder ships it; in the page, from the package, where the engine's folder
# there (/tx) holds it.
shipped() {
    if [ "$target" != web ]; then
        cat "$folder/assets/$1" 2>/dev/null
        return 0
    fi
    /usr/bin/python3 - "$folder/lamps.data" "$folder/lamps.data.json" "/tx/assets/$1" <<'EOF'
import json
import sys
data, listing, name = sys.argv[1:]
for file in json.load(open(listing))["files"]:
    if file["filename"] == name:
        sys.stdout.buffer.write(open(data, "rb").read()[file["start"]:file["end"]])
EOF
}
if [ "$target" = web ]; then
    grep -q '"filename": *"/tx/font/' "$folder/lamps.data.json" || fail "the package holds no font"
fi

# --- Played. ------------------------------------------------------------------------------
# run PROGRAM: starts it in a window, under Wine for Windows.
run() {
    if [ "$target" = windows ]; then start_program "$TX_PROGRAM_RUNNER" "$@"; else start_program "$@"; fi
}
# page FOLDER PAGE STEP...: the page played in Chromium (tests/web/game_page.py).
page() {
    /usr/bin/python3 "$source_dir/tests/web/game_page.py" "$1" "$2" "$work/stdout" "${@:3}" || fail "the page $2"
}
if [ "$target" = web ]; then
    # Served as the guide says, on a port the system picks.
    (cd "$work" && export PYTHONUNBUFFERED=1 && eval "exec ${serve_line/% 8000/ 0}") >"$work/server.log" 2>&1 &
    other_pids+=($!)
    for _ in $(seq 100); do
        port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$work/server.log")
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { cat "$work/server.log" >&2; fail "$serve_line"; }
    page "http://127.0.0.1:$port" lamps.html "line:lamps: lit" "line:make cache:lamp" key:Space \
        "line:lamps: space 1" key:Escape ended
else
    run "$folder/lamps$([ "$target" = windows ] && echo .exe)"
    wait_for_line "lamps: lit" 20
    has_line "make cache:lamp" || fail "the lamp's picture was not loaded from assets/"
    xdotool key space
    wait_for_line "lamps: space 1" 10
    quit_with_escape
fi
[ "$(tail -n1 "$work/stdout")" = "graph load:1 delete:1" ] || fail "Escape: no orderly shutdown"

# --- What it ships follows its data folder. -------------------------------------------------
convert -size 8x8 xc:'#3366ff' "$game/assets/img/spark.png"
rebuild_game
shipped img/spark.png | cmp -s - "$game/assets/img/spark.png" || fail "a file added is not shipped"
convert -size 64x64 xc:'#ff0000' "$game/assets/img/lamp.png"
rebuild_game
shipped img/lamp.png | cmp -s - "$game/assets/img/lamp.png" || fail "a file changed is not shipped as it is now"
rm "$game/assets/img/spark.png"
rebuild_game
[ -z "$(shipped img/spark.png)" ] || fail "a file taken away is still shipped"
expect_lamps_folder
echo "ok: a new game on $target: built, played, its data shipped as it changed"

# --- examples/stars from the same package. ---------------------------------------------------
stars_line=${configure/-S game -B b-$target/-S $source_dir/examples/stars -B $work/stars-$target}
eval "$stars_line" >"$work/stars-configure.log" 2>&1 || { cat "$work/stars-configure.log" >&2; fail "$stars_line"; }
cmake --build "$work/stars-$target" >"$work/stars-build.log" 2>&1 ||
    { cat "$work/stars-build.log" >&2; fail "stars does not build"; }
stars=$work/stars-$target/stars
# The basket starts in the middle of the 640 x 480 screen; held to the right
# it stops at the edge, where only its left half shows. A star caught there
# bursts over it for a moment: the checks wait for a still, clear view.
basket=$work/stars-$target/stars_data/img/basket.png
middle=96x24+272+428 edge=48x24+592+428
if [ "$target" = web ]; then
    page "$stars" stars.html "line:make cache:basket" "line:make cache:star" \
        "canvas:640x480:$basket:$middle:96x24+0+0" hold:Right:2 "canvas:640x480:$basket:$edge:48x24+0+0" \
        key:Escape ended
else
    run "$stars/stars$([ "$target" = windows ] && echo .exe)"
    wait_for_line "make cache:basket" 20
    wait_for_line "make cache:star" 20
    shot_when before "$basket" "$middle" 96x24+0+0 "< 0.1" 10
    expect_true "$difference < 0.1" "the basket in the middle at first, difference $difference"
    xdotool keydown Right
    sleep 2
    xdotool keyup Right
    shot_when after "$basket" "$edge" 48x24+0+0 "< 0.1" 10
    expect_true "$difference < 0.1" "the basket at the right edge after the arrow key, difference $difference"
    quit_with_escape
fi
# The shutdown's count of pictures is the last line (a burst's pieces stay
# in the engine's tile cache until the platform ends, uncounted).
last=$(tail -n1 "$work/stdout")
[[ $last =~ ^graph\ load:[0-9]+\ delete:[0-9]+$ ]] || fail "stars: no orderly shutdown ($last)"
echo "ok: examples/stars on $target: started, steered with the arrow key, ended with Escape"
