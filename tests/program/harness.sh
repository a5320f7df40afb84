# Shared by the whole-program tests: a real window under Xvfb, driven with
# xdotool, its screen captured with ImageMagick, its sound written to a file
# by SDL's disk audio driver. Source it; call start_program with the program.
#
# With TX_PROGRAM_RUNNER set (Wine), $program is a Windows program. Sourced,
# the harness gives it a starter script of its name in a folder of the run's
# own, beside a copy of its data, so that checks start, link and copy it as a
# Linux program (a script with more programs passes each through as_program).
# Windows ends its lines with CR LF: a copy's output files lose the CRs once
# it has ended, and output read while it runs is read through has_line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tx-program.XXXXXX")
xvfb_pid=""
program_pid=""
# More copies a script started with launch; ended with the run.
other_pids=()
# The output files of each copy, by process id.
declare -A outputs_of=()
# The frame Wine draws around each picture window, which takes the keys.
declare -A frame_of=()
# The virtual screen; a script may ask for a larger one before start_program.
xvfb_screen=${xvfb_screen:-1024x768x24}

cleanup() {
    local pids=($program_pid "${other_pids[@]}" $xvfb_pid) pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # A copy stuck where no signal handler of its own runs is ended by force.
    for _ in $(seq 50); do
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && break; pid=""; done
        [ -z "${pid:-}" ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "${KEEP_WORK:-0}" = 1 ]; then echo "work files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/stdout" ]; then echo "--- program output ---" >&2; cat "$work/stdout" >&2; fi
    if [ -f "$work/stderr" ]; then echo "--- program errors ---" >&2; cat "$work/stderr" >&2; fi
    local other
    for other in "$work"/*.stderr "$work/xvfb.log"; do
        [ -s "$other" ] && { echo "--- $(basename "$other") ---" >&2; cat "$other" >&2; }
    done
    exit 1
}

start_xvfb() {
    # One display for every run of a check.
    [ -n "$xvfb_pid" ] && return 0
    local started=0
    xvfb_start "$work" "$xvfb_screen" || started=$?
    [ "$started" != 1 ] || fail "Xvfb did not start"
    [ "$started" != 2 ] || fail "Xvfb on $DISPLAY takes no connection"
}

# x_refused PID: whether that copy ended because it could not open the X
# display, a failure of the machine rather than of the program.
x_refused() {
    local files
    mapfile -t files <<<"${outputs_of[$1]:-}"
    [ -n "${files[1]:-}" ] && grep -q '^tx: cannot open the X display ' "${files[1]}"
}

# private_copy PROGRAM: a folder of the check's own, $work/bin, holding a copy
# of the program (its folder is the real executable's, so a link would not
# do), a link to its data and an empty replay/, so that whatever the program
# writes beside itself stays in the work directory. Prints the program's path there.
private_copy() {
    local real
    real=$(realpath "$1")
    mkdir -p "$work/bin/replay"
    if [ -n "${TX_PROGRAM_RUNNER:-}" ]; then
        windows_starter "$(windows_exe_of "$real")" "$work/bin/$(basename "$1")"
    else
        cp "$real" "$work/bin/$(basename "$1")"
    fi
    ln -sfn "$(dirname "$real")/data" "$work/bin/data"
    echo "$work/bin/$(basename "$1")"
}

# launch STDOUT STDERR AUDIO COMMAND...: starts a copy of the program in the
# background in the work directory, its sound written by the disk audio
# driver; sets $launched to its process id. Each run has a runtime folder and
# a lock file of its own, so that neither a copy open elsewhere nor another
# test can stop it; a script that sets instance_lock="" leaves the lock to the
# program's own choice, which then lies in that runtime folder. The user's
# data folder is the run's own too ($data_home, or $work/data-home; empty:
# the default below $HOME): a copy whose replay/ takes no files records
# there, never into the home of whoever runs the tests.
launch() {
    local out=$1 err=$2 audio=$3
    shift 3
    mkdir -p "$work/cwd" "$work/runtime"
    chmod 700 "$work/runtime"
    (cd "$work/cwd" && XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="${data_home-$work/data-home}" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
        TX_INSTANCE_LOCK="${instance_lock-$work/instance.lock}" exec "$@" >"$out" 2>"$err") &
    launched=$!
    outputs_of[$launched]="$out"$'\n'"$err"
    last_launch=("$out" "$err" "$audio" "$@")
}

# windows_starter EXE STARTER: at STARTER, a script that runs the Windows
# program EXE through the runner from the folder the script really lies in.
# Copied elsewhere without the program beside it, it brings the program and
# its DLLs along first, as the copy of a Linux program is one file.
windows_starter() {
    local name
    name=$(basename "$1")
    {
        echo '#!/bin/sh'
        echo 'here=$(dirname "$(readlink -f "$0")")'
        echo "[ -e \"\$here/$name\" ] || cp \"$1\" \"$(dirname "$1")\"/*.dll \"\$here/\""
        echo "exec \"$TX_PROGRAM_RUNNER\" \"\$here/$name\" \"\$@\""
    } >"$2"
    chmod +x "$2"
}

# windows_exe_of STARTER: the Windows program a starter runs.
windows_exe_of() { sed -nE 's/^\[ -e .* \|\| cp "([^"]*)" .*/\1/p' "$1"; }

# as_program PATH: the path to start a program by. A Windows program gets a
# starter in $work/windows, beside a copy (never a link: checks break their
# copies) of its data.
as_program() {
    if [ -z "${TX_PROGRAM_RUNNER:-}" ]; then
        echo "$1"
        return
    fi
    local exe
    exe=$(realpath "$1")
    mkdir -p "$work/windows"
    [ -e "$work/windows/data" ] || cp -r "$(dirname "$exe")/data" "$work/windows/data"
    windows_starter "$exe" "$work/windows/$(basename "$exe" .exe)"
    echo "$work/windows/$(basename "$exe" .exe)"
}

# copy_program DEST: another build of the program at DEST, in a folder of its own.
copy_program() { cp "$program" "$1"; }

# program_view PATH: a path as the program names it (under Wine, on drive Z:).
program_view() { echo "${TX_PROGRAM_RUNNER:+Z:}$1"; }

# window_title WINDOW: a copy's window title (its frame's, under Wine).
window_title() { xdotool getwindowname "${frame_of[$1]:-$1}"; }

# plain_line_ends FILE...: the output of a copy that has ended, with the line
# ends Linux writes.
plain_line_ends() {
    [ -n "${TX_PROGRAM_RUNNER:-}" ] || return 0
    local file
    for file in "$@"; do
        if [ -f "$file" ]; then sed -i 's/\r$//' "$file"; fi
    done
}

# has_line TEXT [FILE]: whether a copy has written that line so far ($work/stdout by default).
has_line() { tr -d '\r' <"${2:-$work/stdout}" | grep -qxF -- "$1"; }

# relaunch_if_x_refused PID: when that copy, the newest launch, has ended for
# want of its X connection and was not started again before, starts it once
# more and says so; $launched, and $program_pid if it was that copy, follow.
# Xvfb under load now and then drops a connection it has just accepted.
relaunch_if_x_refused() {
    [ "$1" = "$launched" ] && [ -z "${relaunched:-}" ] && x_refused "$1" || return 1
    echo "note: the X connection failed at start-up; starting once more" >&2
    sed 's/^/    /' "${last_launch[1]}" >&2
    relaunched=1
    wait "$1" 2>/dev/null || true
    launch "${last_launch[@]}"
    if [ "$program_pid" = "$1" ]; then program_pid=$launched; else other_pids+=("$launched"); fi
}

# wait_window PID: until that copy shows a window; sets $window and gives it
# the keyboard focus, as one would (there is no window manager here). A copy
# that could not open the display is started once more (relaunch_if_x_refused).
wait_window() {
    window=""
    local pid=$1
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            if relaunch_if_x_refused "$pid"; then
                pid=$launched
                continue
            fi
            fail "the program ended before its window opened"
        fi
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
    give_focus "$window"
    # Wine draws the frame itself: the picture is in a window inside it.
    if [ -n "${TX_PROGRAM_RUNNER:-}" ]; then
        local inner=""
        for _ in $(seq 50); do
            inner=$(xwininfo -children -id "$window" | sed -nE 's/^ +(0x[0-9a-f]+) .*/\1/p' | head -n1)
            [ -n "$inner" ] && break
            sleep 0.1
        done
        [ -n "$inner" ] || fail "no picture inside the program's frame"
        frame_of[$inner]=$window
        window=$inner
    fi
}

# focus WINDOW: gives a copy's window the keyboard focus (its frame's, under Wine).
focus() { give_focus "${frame_of[$1]:-$1}"; }

# give_focus WINDOW: the keyboard focus to that window, asked for again when
# it has not come within a few seconds: a focus that went back to the root
# as the window was mapped anew never comes from the first request, which
# xdotool's --sync would wait for for ever.
give_focus() {
    local _
    for _ in 1 2 3 4; do
        timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    done
    fail "window $1 did not take the keyboard focus when asked four times"
}

# start_program PROGRAM [ARGUMENT...]: runs it on the check's own display.
start_program() {
    start_xvfb
    rm -f "$work/audio.raw"
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$@"
    program_pid=$launched
    wait_window "$program_pid"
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

# wait_pid PID TIMEOUT: waits for that copy to end; sets $status.
wait_pid() {
    local t=0
    while kill -0 "$1" 2>/dev/null; do
        sleep 0.1
        t=$((t + 1))
        [ "$t" -lt $(($2 * 10)) ] || fail "the program did not end within $2 s"
    done
    set +e
    wait "$1"
    status=$?
    set -e
    if [ -n "${outputs_of[$1]:-}" ]; then
        local files
        mapfile -t files <<<"${outputs_of[$1]}"
        plain_line_ends "${files[@]}"
    fi
}

# wait_exit TIMEOUT: waits for the program to end; sets $status.
wait_exit() {
    wait_pid "$program_pid" "$1"
    program_pid=""
}

# quit_with_escape [TIMEOUT]: Escape to the running program, which ends with status 0.
quit_with_escape() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself"
    xdotool key Escape
    wait_exit "${1:-15}"
    [ "$status" = 0 ] || fail "exit status $status"
}

# shot NAME: the window's contents as $work/NAME.png, at the window's size.
shot() { import -window "$window" "$work/$1.png"; }

# wait_for_line TEXT TIMEOUT [FILE]: until the program has written that line
# (on standard output, or into FILE: "$work/stderr", say).
wait_for_line() {
    local t=0
    until has_line "$1" "${3:-$work/stdout}"; do
        sleep 0.05
        t=$((t + 1))
        [ "$t" -lt $(($2 * 20)) ] || fail "no line \"$1\" within $2 s"
    done
}

# wait_for_lines START COUNT SECONDS: until standard output has COUNT lines
# that begin with START (and fails with more).
wait_for_lines() {
    local n t=0
    while n=$(tr -d '\r' <"$work/stdout" | grep -c "^$1" || true); [ "$n" -lt "$2" ]; do
        sleep 0.1
        t=$((t + 1))
        [ "$t" -lt $(($3 * 10)) ] || fail "$n lines \"$1...\" within $3 s, expected $2"
    done
    [ "$n" = "$2" ] || fail "$n lines \"$1...\", expected $2"
}

# rmse A B CROP_A CROP_B: how far two picture parts differ, 0..1.
rmse() {
    convert "$1" -alpha off -crop "$3" +repage "$work/rmse-a.png"
    convert "$2" -alpha off -crop "$4" +repage "$work/rmse-b.png"
    compare -metric RMSE "$work/rmse-a.png" "$work/rmse-b.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/' || true
}

# shot_when NAME REFERENCE CROP REFERENCE_CROP CONDITION SECONDS [VIEW]: shots
# of the window as $work/NAME.png until its part CROP has come to rest (as in
# the shot before) with its difference from that part of REFERENCE meeting
# CONDITION ("< 0.08", "> 0.1"), for at most SECONDS; sets $difference to the
# last one. VIEW, a command taking the shot and a file to write, makes what
# is compared of each shot (as $work/NAME.view.png). What moves or fades at
# the program's frame rate takes longer on a loaded machine: the check waits
# for it to arrive instead of guessing when.
shot_when() {
    local end=$((SECONDS + $6)) moved=1 view="$work/$1.png"
    [ -z "${7:-}" ] || view="$work/$1.view.png"
    rm -f "$view.before"
    while :; do
        shot "$1"
        [ -z "${7:-}" ] || "$7" "$work/$1.png" "$view"
        difference=$(rmse "$view" "$2" "$3" "$4")
        [ -f "$view.before" ] && moved=$(rmse "$view" "$view.before" "$3" "$3")
        [ "$(calc "$difference $5 && $moved < 0.002")" = 1 ] && return 0
        [ "$SECONDS" -lt "$end" ] || return 0
        cp "$view" "$view.before"
        sleep 0.25
    done
}

# button_crop X Y: the inner 48 x 48 of a button centred at (X, Y) on the screen;
# picture_crop FILE: the same of its picture; album_middle FILE: the middle
# 200 x 150 of an album picture.
button_crop() { echo "48x48+$(($1 - 24))+$(($2 - 24))"; }
picture_crop() {
    local w h
    read -r w h < <(identify -format '%w %h\n' "$1")
    echo "48x48+$((w / 2 - 24))+$((h / 2 - 24))"
}
album_middle() {
    local w h
    read -r w h < <(identify -format '%w %h\n' "$1")
    echo "200x150+$((w / 2 - 100))+$((h / 2 - 75))"
}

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

# wait_for_quiet SECONDS TIMEOUT MESSAGE: until the last SECONDS of sound
# written peak under 30; fails with MESSAGE after TIMEOUT seconds.
wait_for_quiet() {
    local t=0
    until [ "$(calc "$(loudest "$(calc "$(audio_seconds) - $1")" "$(audio_seconds)") < 30")" = 1 ]; do
        sleep 0.25
        t=$((t + 1))
        [ "$t" -lt $(($2 * 4)) ] || fail "$3"
    done
}

# expect_error_line [TEXT]: when TEXT is given, the program wrote that line on standard error.
expect_error_line() {
    [ -z "${1:-}" ] || has_line "$1" "$work/stderr" || fail "no line \"$1\" on standard error"
}

# expect_true CONDITION MESSAGE: an awk comparison such as "3.2 < 4".
expect_true() { [ "$(calc "$1")" = 1 ] || fail "$2 ($1)"; }

# The name the program knows itself by.
program_name=$(basename "${program:-}")
if [ -n "${program:-}" ]; then program=$(as_program "$program"); fi
