#!/usr/bin/env bash
# Replay files and folders that are not what they should be, in a real window.
#   replay_faults.sh PROGRAM CASE
# Playback of a file of 0, 19, 20 or 22 bytes: the header's missing bytes
# read as zero, a trailing part of a frame is dropped, the title shows the
# header, and the program runs on until Escape ends it with status 0. A FIFO
# named as the file, a file larger than 24 hours of frames (1 GB), or one
# that says it is empty and reads on past them (/proc/self/pagemap, 256 GB),
# is refused at once with status 1. Recording with no replay folder, or a file
# in its place, where the user's own replay folder cannot be made either; a
# FIFO where the recording goes, or a disk that is full: nothing waits, every
# file (or the folder) that could not be saved is named on standard error
# with why, and the run ends with status 1 after its usual shutdown. Whatever
# could be written is, whatever was there before and could not be replaced
# stays as it was, and no fragment is left. A link planted where the
# recording goes is replaced, the file it points to left alone, and a linked
# replay folder is followed.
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
fifo | huge | hidden_size)
    if [ "$case_name" = fifo ]; then
        replay="$work/pipe.rpy"
        mkfifo "$replay"
        reason="not a regular file"
    elif [ "$case_name" = hidden_size ]; then
        replay=/proc/self/pagemap
        [ "$(stat -c %s "$replay")" = 0 ] && [ "$(head -c 8 "$replay" | wc -c)" = 8 ] ||
            { echo "skipped: no /proc/self/pagemap that says 0 bytes and reads on"; exit 77; }
        reason="larger than any recording: it reads on past the 17280020 bytes of 24 hours"
    else
        replay="$work/huge.rpy"
        truncate -s 1G "$replay"
        reason="larger than any recording: 1073741824 bytes, more than the 17280020 of 24 hours"
    fi
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$copy" --replay "$replay"
    program_pid=$launched
    wait_exit 10
    [ "$status" = 1 ] || fail "exit status $status"
    grep -qF "cannot open the replay file $replay: $reason" "$work/stderr" ||
        fail "no word of the replay file and \"$reason\""
    [ ! -s "$work/stdout" ] || fail "it went on to run"
    ;;
no_folder | folder_is_a_file | recording_is_a_fifo | disk_full)
    replays="$work/bin/replay"
    rmdir "$replays"
    unsaved=(new.rpy take.rpy)
    run=("$copy")
    case $case_name in
    no_folder | folder_is_a_file)
        [ "$case_name" = no_folder ] || : >"$replays"
        # The user's data folder below a file: its replay folder cannot be made.
        : >"$work/a-file"
        data_home=$work/a-file/data
        unsaved=("$data_home/tx/replay")
        ;;
    recording_is_a_fifo) mkdir "$replays" && mkfifo "$replays/new.rpy"; unsaved=(new.rpy) ;;
    disk_full)
        # A folder of two pages, full with the recordings before: whatever
        # the new ones need, the disk has not. Mounted in a namespace of the
        # run's own, where one may.
        unshare -r -m true 2>/dev/null || { echo "skipped: no mount namespace here"; exit 77; }
        mkdir "$replays"
        head -c 4096 /dev/urandom >"$work/old-new.rpy"
        head -c 4000 /dev/urandom >"$work/old-take.rpy"
        # A watcher in the namespace looks at the folder once the program,
        # which takes the shell's place, has ended.
        run=(unshare -r -m sh -c '
            mount -t tmpfs -o size=8k tx-replays "$0" && cp "$1" "$0/new.rpy" && cp "$2" "$0/take.rpy" || exit 1
            (while kill -0 $$ 2>/dev/null; do sleep 0.1; done
             { ls -A "$0"; cmp -s "$1" "$0/new.rpy" && cmp -s "$2" "$0/take.rpy" && echo kept; } >"$3.part"
             mv "$3.part" "$3") &
            shift 3
            exec "$@"' "$replays" "$work/old-new.rpy" "$work/old-take.rpy" "$work/after" "$copy")
        ;;
    esac
    start_program "${run[@]}" --record take.rpy
    wait_until 1.0
    xdotool mousemove --window "$window" 400 300 click 1
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself"
    xdotool key Escape
    wait_exit 30
    [ "$status" = 1 ] || fail "exit status $status, not 1 for a recording that was not saved"
    for name in "${unsaved[@]}"; do
        [[ $name == /* ]] || name=$replays/$name
        grep -qF "the recording was not saved: $(program_view "$name"): " "$work/stderr" ||
            fail "no word of $name not saved"
    done
    [ "$(grep -c "the recording was not saved: " "$work/stderr")" = "${#unsaved[@]}" ] ||
        fail "not one line for each file not saved"
    tail -n1 "$work/stdout" | grep -qE '^graph load:[0-9]+ delete:[0-9]+$' || fail "the shutdown did not run"
    case $case_name in
    recording_is_a_fifo)
        # Only the copy under its own name could be written.
        [ -p "$replays/new.rpy" ] || fail "the FIFO was replaced"
        [ -s "$replays/take.rpy" ] || fail "the named copy was not written"
        ;;
    disk_full)
        for _ in $(seq 100); do [ -e "$work/after" ] && break; sleep 0.1; done
        [ "$(cat "$work/after" 2>/dev/null)" = "$(printf 'new.rpy\ntake.rpy\nkept')" ] ||
            fail "not the two recordings before, as they were, alone in the folder: $(cat "$work/after" 2>/dev/null)"
        grep -qF "No space left on device" "$work/stderr" || fail "not said why"
        ;;
    *)
        [ ! -e "$replays/take.rpy" ] || fail "a recording was written"
        has_line "$program_name: replay/ beside the program cannot be written, so the recording goes to \
$data_home/tx/replay/" "$work/stderr" || fail "not said where the recording went instead"
        ;;
    esac
    ;;
link_planted | linked_folder)
    replays="$work/bin/replay"
    echo "someone else's" >"$work/elsewhere"
    if [ "$case_name" = link_planted ]; then
        ln -s "$work/elsewhere" "$replays/new.rpy"
    else
        rmdir "$replays"
        mkdir "$work/real-replays"
        ln -s "$work/real-replays" "$replays"
    fi
    start_program "$copy" --record take.rpy
    wait_until 1.0
    xdotool mousemove --window "$window" 400 300 click 1
    quit_with_escape 30
    [ "$(cat "$work/elsewhere")" = "someone else's" ] || fail "the file the link points to was written"
    for name in new.rpy take.rpy; do
        [ -f "$replays/$name" ] && [ ! -L "$replays/$name" ] && [ -s "$replays/$name" ] ||
            fail "$name is not a recording of its own"
    done
    if [ "$case_name" = linked_folder ]; then
        [ -L "$replays" ] || fail "the linked folder was replaced"
        [ -s "$work/real-replays/take.rpy" ] || fail "the recording is not in the folder the link leads to"
    fi
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
