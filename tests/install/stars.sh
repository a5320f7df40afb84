#!/usr/bin/env bash
# The second example as its author takes it: built against the installed
# engine with tx_add_game, warnings as errors; its version and help its own;
# a round played in a real window while it records, the mouse going where
# each star falls; then the recording played back headless with the mouse
# left alone: the same stars fall at the same places, the same are caught in
# the same frames, and the score is the same. Then a round steered by the
# arrow keys alone, played back headless with no key pressed: the basket goes
# the same way again, and the music, five seconds long, still plays when they
# are over.
build=$1
source_dir=$2
audio_level=$3
source "$source_dir/tests/program/harness.sh"

prefix=$work/prefix
export XDG_CACHE_HOME=$work/cache
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S "$source_dir/examples/stars" -B "$work/stars" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure"; }
cmake --build "$work/stars" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the example does not build"; }
stars=$work/stars/stars/stars
replay=$work/stars/stars/replay/round.rpy

# The game's own identity: its version, and a help that has no Space to
# fast-forward with, as the game keeps none.
[ "$("$stars" --version)" = "stars 1.0" ] || fail "stars --version says $("$stars" --version)"
"$stars" --help >"$work/help" || fail "stars --help: exit status $?"
grep -q -- '--replay PATH' "$work/help" || fail "stars --help: no usage"
grep -q Space "$work/help" && fail "stars --help speaks of Space: $(grep Space "$work/help")"

# The lines the game writes of its own; every one is repeated by a replay.
game_lines() { tr -d '\r' <"$1" | grep '^stars: ' || true; }

# play_round LABEL STEER: plays the started round to its end, calling STEER X
# as each star begins to fall at X; the game's lines so far are in $work/seen.
# A round is about ten seconds; a busy machine gets many times that, and
# then the check says how far the round came rather than running on.
play_round() {
    local followed=0 deadline=$((SECONDS + 150)) falls
    while kill -0 "$program_pid" 2>/dev/null; do
        game_lines "$work/stdout" >"$work/seen"
        grep -q '^stars: score ' "$work/seen" && break
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: the round did not end in 150 s ($(wc -l <"$work/seen") lines)"
        mapfile -t falls < <(sed -n 's/^stars: star [0-9]* falls at \([0-9]*\)$/\1/p' "$work/seen")
        if [ "${#falls[@]}" -gt "$followed" ]; then
            followed=${#falls[@]}
            "$2" "${falls[-1]}"
        fi
        sleep 0.05
    done
    wait_exit 30
    [ "$status" = 0 ] || fail "$1: exit status $status"
}

steer_by_mouse() {
    timeout 10 xdotool mousemove --window "$window" "$1" 440 || fail "xdotool did not move the mouse"
}
start_program "$stars" --record round.rpy
play_round recording steer_by_mouse
game_lines "$work/stdout" >"$work/recorded"
grep -q '^stars: score [0-9]* of 12$' "$work/recorded" || fail "recording: the round did not end"
[ "$(grep -c 'falls at' "$work/recorded")" = 12 ] || fail "recording: not twelve stars"
grep -q 'caught at' "$work/recorded" || fail "recording: the mouse caught no star"
[ -s "$replay" ] || fail "no replay saved"

# replay_matches RECORDED NAME: plays the recording headless, where no key
# can be pressed and the mouse stays still; its sound goes to NAME.raw.
replay_matches() {
    launch "$work/$2.stdout" "$work/$2.stderr" "$work/$2.raw" \
        env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$stars" --replay "$work/stars/stars/replay/$2.rpy"
    wait_pid "$launched" 60
    [ "$status" = 0 ] || fail "replay of $2: exit status $status"
    game_lines "$work/$2.stdout" >"$work/$2.replayed"
    diff -u "$1" "$work/$2.replayed" >&2 || fail "the replay of $2 played another round"
}
replay_matches "$work/recorded" round

# The arrows steer now: each is held for as long as the basket takes to
# reach the star that just began to fall, 8 pixels a frame. The pointer
# waits outside the window, so that only the keys move the basket.
timeout 10 xdotool mousemove 1010 760 || fail "xdotool did not move the mouse away"
steer_by_keys() {
    local now target=$1 key=Right distance
    now=$(sed -n 's/.*, the basket at \([0-9]*\)$/\1/p' "$work/seen" | tail -n1)
    basket=${now:-$basket}
    [ "$target" -lt "$basket" ] && key=Left
    distance=$((target > basket ? target - basket : basket - target))
    timeout 10 xdotool keydown "$key" || fail "xdotool did not press $key"
    sleep "$(calc "$distance * 0.02 / 8")"
    timeout 10 xdotool keyup "$key" || fail "xdotool did not let $key go"
    basket=$target
}
start_program "$stars" --record keys.rpy
give_focus "$window"
basket=320
play_round keys steer_by_keys
game_lines "$work/stdout" >"$work/keys.recorded"
[ "$(grep -c 'falls at' "$work/keys.recorded")" = 12 ] || fail "keys: not twelve stars"
grep -v ', the basket at 320$' "$work/keys.recorded" | grep -q ', the basket at ' ||
    fail "keys: the arrows never moved the basket"
replay_matches "$work/keys.recorded" keys

# The music loops: past its five seconds it goes on, never a quiet moment.
[ "$(calc "$(stat -c %s "$work/keys.raw") / (44100 * 4) >= 8")" = 1 ] || fail "keys: less than 8 s of sound"
least=$("$audio_level" "$work/keys.raw" 44100 2 5.5 8 quietest)
expect_true "$least > 300" "the music plays on past its end, its quietest moment $least"
echo "ok: $(tail -n1 "$work/recorded") with the mouse, $(tail -n1 "$work/keys.recorded") with the keys;" \
    "the same in the replays; the music's quietest moment after its end $least"
