#!/usr/bin/env bash
# Names on the command line in the system's encoding: --record NAME saves
# replay/NAME under exactly that name, and --replay PATH opens exactly that
# file, for names beyond ASCII: Japanese (some with a backslash's byte as the
# second byte of a Shift_JIS character), letters Shift_JIS lacks, an emoji.
# A replay file that is not there ends the program with status 1, naming it.
program=$1
source "$(dirname "$0")/harness.sh"
copy=$(private_copy "$program")
replays="$work/bin/replay"

# ソ and 表 end in 0x5C in Shift_JIS; é and the emoji have no Shift_JIS form.
names=("リプレイ.rpy" "ソ表.rpy" "café.rpy" "naïve 😀.rpy")
for name in "${names[@]}"; do
    start_program "$copy" --record "$name"
    wait_until 1.0
    xdotool mousemove --window "$window" 400 300 click 1
    quit_with_escape 30
    [ -s "$replays/$name" ] || fail "$name: not saved under its name; replay/ holds: $(ls "$replays")"
    cmp -s "$replays/new.rpy" "$replays/$name" || fail "$name: not the recording new.rpy holds"
done
[ "$(ls "$replays" | wc -l)" = $((${#names[@]} + 1)) ] || fail "replay/ holds more: $(ls "$replays")"

# Played back from a folder of such names.
mkdir -p "$work/café/リプレイ"
cp "$replays/café.rpy" "$work/café/リプレイ/再生 ソ.rpy"
start_program "$copy" --replay "$(program_view "$work/café/リプレイ/再生 ソ.rpy")"
wait_until 1.0
has_line "level:0" || fail "the replay was not loaded"
[ "$(window_title "$window")" = "score:0 chain:0 level:0" ] || fail "window title \"$(window_title "$window")\""
quit_with_escape 30

# One that is not there: status 1, and the message names it as it was given.
missing="$(program_view "$work/café/なし.rpy")"
launch "$work/missing.out" "$work/missing.err" "$work/missing.raw" "$copy" --replay "$missing"
wait_pid "$launched" 20
[ "$status" = 1 ] || fail "a missing replay file: status $status"
grep -qF "cannot open the replay file $missing" "$work/missing.err" ||
    fail "the message does not name $missing: $(cat "$work/missing.err")"
echo "ok: ${#names[@]} names recorded as given, a replay played from a folder of such names"
