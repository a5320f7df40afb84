#!/usr/bin/env bash
# The second example as its author takes it: built against the installed
# engine with the one target, warnings as errors; a round played in a real
# window while it records, the mouse going where each star falls; then the
# recording played back headless with the mouse left alone: the same stars
# fall at the same places, the same are caught in the same frames, and the
# score is the same.
build=$1
source_dir=$2
source "$source_dir/tests/program/harness.sh"

prefix=$work/prefix
export XDG_CACHE_HOME=$work/cache
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S "$source_dir/examples/stars" -B "$work/stars" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure"; }
cmake --build "$work/stars" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the example does not build"; }
stars=$work/stars/bin/stars
replay=$work/stars/bin/replay/round.rpy

# The lines the game writes of its own; every one is repeated by a replay.
game_lines() { tr -d '\r' <"$1" | grep '^stars: ' || true; }

start_program "$stars" --record round.rpy
# A round is about ten seconds; a busy machine gets many times that, and
# then the check says how far the round came rather than running on.
followed=0
deadline=$((SECONDS + 150))
while kill -0 "$program_pid" 2>/dev/null; do
    game_lines "$work/stdout" >"$work/seen"
    grep -q '^stars: score ' "$work/seen" && break
    [ "$SECONDS" -lt "$deadline" ] || fail "recording: the round did not end in 150 s ($(wc -l <"$work/seen") lines)"
    mapfile -t falls < <(sed -n 's/^stars: star [0-9]* falls at \([0-9]*\)$/\1/p' "$work/seen")
    if [ "${#falls[@]}" -gt "$followed" ]; then
        followed=${#falls[@]}
        timeout 10 xdotool mousemove --window "$window" "${falls[-1]}" 440 || fail "xdotool did not move the mouse"
    fi
    sleep 0.05
done
wait_exit 30
[ "$status" = 0 ] || fail "recording: exit status $status"
game_lines "$work/stdout" >"$work/recorded"
grep -q '^stars: score [0-9]* of 12$' "$work/recorded" || fail "recording: the round did not end"
[ "$(grep -c 'falls at' "$work/recorded")" = 12 ] || fail "recording: not twelve stars"
grep -q 'caught at' "$work/recorded" || fail "recording: the mouse caught no star"
[ -s "$replay" ] || fail "no replay saved"

launch "$work/replay.stdout" "$work/replay.stderr" "$work/replay.raw" \
    env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$stars" --replay "$replay"
wait_pid "$launched" 60
[ "$status" = 0 ] || fail "replay: exit status $status"
game_lines "$work/replay.stdout" >"$work/replayed"
diff -u "$work/recorded" "$work/replayed" >&2 || fail "the replay played another round"
echo "ok: $(tail -n1 "$work/recorded"), the same in the replay"
