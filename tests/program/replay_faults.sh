#!/usr/bin/env bash
# Replay files and folders that are not what they should be, in a real window.
#   replay_faults.sh PROGRAM CASE
# Playback of a file of 0, 19, 20 or 22 bytes: the header's missing bytes
# read as zero, a trailing part of a frame is dropped, the title shows the
# header, and the program runs on until Escape ends it with status 0. A FIFO
# named as the file is refused at once. Recording with no replay folder, a
# file in its place, or a FIFO where the recording goes: nothing is written,
# nothing waits, and Escape still ends the program with status 0 (with a FIFO
# in the way of new.rpy, the copy under its own name is still written).
program=$1
case_name=$2
source "$(dirname "$0")/harness.sh"
copy=$(private_copy "$program")

# word INDEX: the header word at that index, as the loader prints it; empty past the end.
word() { { od -An -v -td4 --endian=little -j $(($1 * 4)) -N 4 "$replay" 2>/dev/null || true; } | tr -d ' '; }

case $case_name in
bytes_0 | bytes_19 | bytes_20 | bytes_22)
    size=${case_name#bytes_}
    replay="$work/short.rpy"
    # Small header words, then whatever is left.
    head -c "$size" < <(printf '\007\0\0\0\003\0\0\0\310\0\0\0\005\0\0\0\0\0\0\0\041\014\001\0') >"$replay"
    start_program "$copy" --replay "$replay"
    wait_until 1.0
    for field in 0:seed 1:level 3:chain 2:score; do
        value=$(word "${field%%:*}")
        has_line "${field#*:}:${value:-0}" || fail "no line ${field#*:}:${value:-0}"
    done
    title=$(window_title "$window")
    [ "$title" = "score:$(w=$(word 2); echo ${w:-0}) chain:$(w=$(word 3); echo ${w:-0}) level:$(w=$(word 1); echo ${w:-0})" ] ||
        fail "window title \"$title\""
    quit_with_escape 30
    ;;
fifo)
    mkfifo "$work/pipe.rpy"
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$copy" --replay "$work/pipe.rpy"
    program_pid=$launched
    wait_exit 10
    [ "$status" = 1 ] || fail "exit status $status"
    grep -qF "cannot open the replay file $work/pipe.rpy" "$work/stderr" || fail "no word of the replay file"
    ;;
no_folder | folder_is_a_file | recording_is_a_fifo)
    rmdir "$work/bin/replay"
    [ "$case_name" = folder_is_a_file ] && : >"$work/bin/replay"
    if [ "$case_name" = recording_is_a_fifo ]; then mkdir "$work/bin/replay" && mkfifo "$work/bin/replay/new.rpy"; fi
    start_program "$copy" --record take.rpy
    wait_until 1.0
    xdotool mousemove --window "$window" 400 300 click 1
    quit_with_escape 30
    if [ "$case_name" = recording_is_a_fifo ]; then
        # Only the copy under its own name could be written.
        [ -p "$work/bin/replay/new.rpy" ] || fail "the FIFO was replaced"
        [ -s "$work/bin/replay/take.rpy" ] || fail "the named copy was not written"
    else
        [ ! -e "$work/bin/replay/take.rpy" ] || fail "a recording was written"
    fi
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
