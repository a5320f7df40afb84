#!/usr/bin/env bash
# Started where no display can be reached, the program does not run unseen:
# it reports "initialization error.", says why on standard error and ends at
# once with status 1.
#   no_display.sh PROGRAM [unreachable]
# Without DISPLAY the line says how to name one. With `unreachable` DISPLAY
# names a display no X server listens on: the line names it and gives X's
# reason.
program=$1
case_name=${2:-unset}
source "$(dirname "$0")/harness.sh"

if [ "$case_name" = unreachable ]; then
    number=4000
    while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
    display=(DISPLAY=":$number.0")
    reason="tx: cannot open the X display :$number.0: /tmp/.X11-unix/X$number: No such file or directory (SDL_VIDEODRIVER=offscreen runs without a window)"
else
    display=(-u DISPLAY)
    reason="tx: no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without a window"
fi
started=$(date +%s.%N)
launch "$work/stdout" "$work/stderr" "$work/audio.raw" \
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${display[@]}" timeout 20 "$program"
wait_pid "$launched" 30
took=$(seconds_since_start)

[ "$status" != 124 ] || fail "the program ran on without a display"
[ "$status" = 1 ] || fail "exit status $status"
expect_true "$took < 10" "ended at once, after $took s"
printf 'initialization error.\ninitialization error.\ngraph load:0 delete:0\n' | diff -u - "$work/stdout" ||
    fail "standard output differs"
grep -qxF "$reason" "$work/stderr" || fail "no reason on standard error"
# The failure box cannot be shown, so its caption and text go there too.
grep -qxF "error: initialization error." "$work/stderr" || fail "no report on standard error"
# It never got as far as the sound.
[ ! -e "$work/audio.raw" ] || fail "the sound device was opened"
echo "ok: status 1 after $took s"
