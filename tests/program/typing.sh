#!/usr/bin/env bash
# Typing into a text field through the system's text input, on a German
# keyboard: its own letters (ü, ß), a Backspace, Return to end a line, and
# the letter Z, which lies where an American keyboard has Y. Recorded as it
# is typed, then played back headless, where nothing can be typed: the same
# lines come back.
program=$1
source "$(dirname "$0")/harness.sh"
# A copy of our own: the recording goes into $work/bin/replay.
copy=$(private_copy "$program")

start_xvfb
setxkbmap de || fail "no German keyboard layout"
start_program "$copy" --record typed.rpy
wait_for_line "typing: ready" 30
give_focus "$window"
# xdotool presses the keys this layout has for each character.
xdotool type --delay 60 "Grüße!"
xdotool key --delay 60 BackSpace Return
xdotool type --delay 60 "Zug"
xdotool key --delay 60 Return
wait_for_line "typing: [Zug]" 20
xdotool key Escape
wait_exit 20
[ "$status" = 0 ] || fail "exit status $status"
grep '^typing: \[' "$work/stdout" >"$work/typed" || true
printf '%s\n' 'typing: [Grüße]' 'typing: [Zug]' | diff -u - "$work/typed" >&2 || fail "not the lines typed"

launch "$work/replay.stdout" "$work/replay.stderr" "$work/replay.raw" \
    env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$copy" --replay "$work/bin/replay/typed.rpy"
replayed=$launched
for _ in $(seq 200); do
    grep -qF 'typing: [Zug]' "$work/replay.stdout" && break
    kill -0 "$replayed" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$replayed" 2>/dev/null || true
wait_pid "$replayed" 20
grep '^typing: \[' "$work/replay.stdout" | diff -u "$work/typed" - >&2 || fail "the replay typed other lines"
echo "ok: $(tr '\n' ' ' <"$work/typed")typed on a German keyboard, and again in the replay"
