# Shared by the whole-program tests: a real window under Xvfb, driven with
# xdotool, its screen captured with ImageMagick, its sound written to a file
# by SDL's disk audio driver. Source it; call start_program with the program.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/tx-program.XXXXXX")
xvfb_pid=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "${KEEP_WORK:-0}" = 1 ]; then echo "work files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/stdout" ]; then echo "--- program output ---" >&2; cat "$work/stdout" >&2; fi
    if [ -f "$work/stderr" ]; then echo "--- program errors ---" >&2; cat "$work/stderr" >&2; fi
    exit 1
}

start_xvfb() {
    # One display for every run of a check.
    [ -n "$xvfb_pid" ] && return 0
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# private_copy PROGRAM: a folder of the check's own, $work/bin, holding links to
# the program and its data and an empty replay/, so that whatever the program
# writes beside itself stays in the work directory. Prints the program's path there.
private_copy() {
    local real
    real=$(realpath "$1")
    mkdir -p "$work/bin/replay"
    ln -sf "$real" "$work/bin/$(basename "$1")"
    ln -sfn "$(dirname "$real")/data" "$work/bin/data"
    echo "$work/bin/$(basename "$1")"
}

# start_program PROGRAM [ARGUMENT...]: runs it in the work directory with the
# disk audio driver.
start_program() {
    start_xvfb
    mkdir -p "$work/cwd"
    rm -f "$work/audio.raw"
    # Its own lock: a copy of the program open elsewhere must not stop this one.
    (cd "$work/cwd" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
        TX_INSTANCE_LOCK="$work/instance.lock" exec "$@" >"$work/stdout" 2>"$work/stderr") &
    program_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window opened"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
    # No window manager here: give the window the keyboard focus as one would.
    xdotool windowfocus --sync "$window"
    started=$(date +%s.%N)
}

calc() { awk "BEGIN { print ($1) }"; }
seconds_since_start() { calc "$(date +%s.%N) - $started"; }

# wait_until SECONDS: sleeps until that many seconds after the window opened.
wait_until() {
    local left
    left=$(calc "$1 - $(seconds_since_start)")
    if [ "$(calc "$left > 0")" = 1 ]; then sleep "$left"; fi
}

# wait_exit TIMEOUT: waits for the program to end; sets $status.
wait_exit() {
    local t=0
    while kill -0 "$program_pid" 2>/dev/null; do
        sleep 0.1
        t=$((t + 1))
        [ "$t" -lt $(($1 * 10)) ] || fail "the program did not end within $1 s"
    done
    set +e
    wait "$program_pid"
    status=$?
    set -e
    program_pid=""
}

# shot NAME: the window's contents as $work/NAME.png (800 x 600).
shot() { import -window "$window" "$work/$1.png"; }

# mean_gray FILE [WxH+X+Y]: mean brightness 0..255 of the picture or a part of it.
mean_gray() {
    local crop=()
    [ $# -gt 1 ] && crop=(-crop "$2" +repage)
    convert "$1" "${crop[@]}" -colorspace gray -format '%[fx:mean*255]' info:
}

# Seconds of sound written so far by the disk audio driver.
audio_seconds() { calc "$(stat -c %s "$work/audio.raw") / ($audio_rate * $audio_channels * 2)"; }
audio_rate=44100
audio_channels=2

# loudest FROM TO: the peak RMS (0..32767) over 50 ms windows between two times in seconds.
loudest() { "$audio_level" "$work/audio.raw" "$audio_rate" "$audio_channels" "$1" "$2"; }

# expect_true CONDITION MESSAGE: an awk comparison such as "3.2 < 4".
expect_true() { [ "$(calc "$1")" = 1 ] || fail "$2 ($1)"; }
