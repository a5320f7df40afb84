#!/usr/bin/env bash
# The program in a real window: Escape plays the door sound and ends it about
# 80 frames later with status 0, after the whole shutdown. With "hangup" as
# the fourth argument a SIGHUP (the terminal gone) asks instead, and the
# program does the same.
program=$1
audio_level=$2
expected=$3
how=${4:-escape}
source "$(dirname "$0")/harness.sh"

start_program "$program"
wait_until 1.0
pressed_at_audio=$(audio_seconds)
pressed_at=$(seconds_since_start)
if [ "$how" = hangup ]; then kill -HUP "$program_pid"; else xdotool key Escape; fi
wait_exit 15
ended_at=$(seconds_since_start)

[ "$status" = 0 ] || fail "exit status $status"
# 80 frames of at least 21 ms; the upper bound only catches a program that hangs on.
took=$(calc "$ended_at - $pressed_at")
expect_true "$took >= 1.6 && $took < 6" "80 frames after the request ($how)"

diff -u "$expected" "$work/stdout" || fail "standard output differs"

quiet=$(loudest 0 "$(calc "$pressed_at_audio - 0.1")")
door=$(loudest "$pressed_at_audio" "$(calc "$pressed_at_audio + 0.6")")
expect_true "$quiet < 30" "silence before Escape, loudness $quiet"
expect_true "$door > 300" "the door sound after Escape, loudness $door"
echo "ok: ended $took s after the request ($how); door sound loudness $door"
