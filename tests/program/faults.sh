#!/usr/bin/env bash
# One data file of the gallery broken in one way, in a real window: the
# program neither hangs nor crashes and does what it does for a file it
# cannot load. A picture or the music: it runs on, Escape ends it with status
# 0 and the usual output, and standard error names the file and the fault. The
# page sound, needed from the start: it is tried five times, then the failure
# report ends the program with status 1.
#   faults.sh PROGRAM EXPECTED_OUTPUT KIND FAULT
#   KIND: png (title_back.png), mp3 (ttttB.mp3), wav (PageA@22.wav)
#   FAULT: missing empty truncated garbage huge budget chunk hidden directory
#   fifo loop (huge: a picture claiming too many pixels, a sound too long to
#   hold decoded; budget: a picture as large as a texture may be, 1 GB
#   decoded; chunk: a sound with a chunk claiming 3.5 GB beyond its end;
#   hidden: a file that says it is empty and reads on, /proc/self/pagemap)
program=$1
expected=$2
kind=$3
fault=$4
source "$(dirname "$0")/harness.sh"

# A copy of the program beside a copy of its data, one file of it broken.
mkdir -p "$work/prog"
cp "$program" "$work/prog/"
cp -r "$(dirname "$program")/data" "$work/prog/"
case $kind in
png) file="$work/prog/data/img/title_back.png" ;;
mp3) file="$work/prog/data/bgm/ttttB.mp3" ;;
wav) file="$work/prog/data/snd/PageA@22.wav" ;;
*) fail "unknown kind $kind" ;;
esac
good=$(mktemp "$work/good.XXXXXX")
mv "$file" "$good"
case $fault in
missing) reason="unreadable: No such file or directory" ;;
empty) : >"$file"; reason="empty file" ;;
truncated) head -c $(($(stat -c %s "$good") / 2)) "$good" >"$file"; reason="damaged: " ;;
garbage) for _ in $(seq 200); do printf 'no picture, no sound '; done >"$file"; reason="not a PNG, BMP or JPEG image" ;;
huge)
    if [ "$kind" = wav ]; then
        # A good header over 300 MB of silence, sparse: two hours of sound.
        printf 'RIFF\044\0\300\022WAVEfmt \020\0\0\0\001\0\001\0\042\126\0\0\104\254\0\0\002\0\020\0data\0\0\300\022' >"$file"
        truncate -s $((44 + (300 << 20))) "$file"
        reason="too large: 7133 s of sound take 1200 MB, more than the "
    else
        # 312 bytes claiming 60000 x 60000 pixels.
        { printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\352\140\0\0\352\140\010\006\0\0\0\0\0\0\0'
          head -c $((312 - 33)) /dev/zero; } >"$file"
        reason="too large: 60000 x 60000 pixels"
    fi ;;
budget)
    # 312 bytes claiming 16384 x 16384 pixels.
    { printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\100\0\0\0\100\0\010\006\0\0\0\0\0\0\0'
      head -c $((312 - 33)) /dev/zero; } >"$file"
    reason="too large: 16384 x 16384 pixels take 1024 MB, more than the 128 MB left of the 128 MB images may hold" ;;
chunk)
    # A LIST chunk first, claiming 3.5 GB of the 56 bytes after it.
    printf 'RIFF\044\0\0\0WAVELIST\005\0\0\340abcdfmt \020\0\0\0\001\0\001\0\042\126\0\0\104\254\0\0\002\0\020\0data\004\0\0\0\0\0\0\0' >"$file"
    reason="damaged: its LIST chunk claims 3758096389 bytes, more than the" ;;
hidden)
    [ "$(head -c 8 /proc/self/pagemap 2>/dev/null | wc -c)" = 8 ] || { echo "skipped: no /proc/self/pagemap"; exit 77; }
    ln -s /proc/self/pagemap "$file"
    reason="its size is hidden, and it reads on past 128 MB" ;;
directory) mkdir "$file"; reason="not a regular file" ;;
fifo) mkfifo "$file"; reason="not a regular file" ;;
loop) ln -s "$file.other" "$file"; ln -s "$file" "$file.other"; reason="unreadable: Too many levels of symbolic links" ;;
*) fail "unknown fault $fault" ;;
esac
if [ "$kind" != png ]; then
    case $fault in
    empty | garbage) reason="not a WAV, OGG or MP3 sound" ;;
    truncated) reason="" ;;  # what is left of a sound still plays
    esac
fi
copy="$work/prog/$(basename "$program")"
shown=$(program_view "$file")

if [ "$kind" = wav ] && [ -n "$reason" ]; then
    # The report goes to standard error rather than to a box to click away.
    export TX_NO_MESSAGE_BOX=1
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$copy"
    program_pid=$launched
    # Five tries a second apart, then the report.
    wait_exit 30
    [ "$status" = 1 ] || fail "exit status $status, not the failure report's 1"
    [ "$(grep -c '^loding sound file error!:.*PageA@22\.wav$' "$work/stdout")" = 4 ] || fail "not four retries"
    grep -q '^file not found:.*PageA@22\.wav$' "$work/stdout" || fail "no report of the missing sound"
    grep -q '^error: file not found:.*PageA@22\.wav$' "$work/stderr" || fail "no error report on standard error"
    tail -n1 "$work/stdout" | grep -qE '^graph load:[0-9]+ delete:[0-9]+$' || fail "the shutdown did not run"
else
    start_program "$copy"
    line="tx: cannot load $([ "$kind" = png ] && echo image || echo sound) $shown: $reason"
    if [ -n "$reason" ]; then
        # The picture is loaded at the start, the music two seconds into the
        # intro: frames a loaded machine draws late make those seconds longer.
        end=$((SECONDS + 60))
        until grep -qF "$line" "$work/stderr" || [ "$SECONDS" -ge "$end" ]; do sleep 0.05; done
    else
        wait_until 3.0
    fi
    quit_with_escape
    diff -u "$expected" "$work/stdout" || fail "standard output differs"
fi
if [ -n "$reason" ]; then
    grep -qF "tx: cannot load $([ "$kind" = png ] && echo image || echo sound) $shown: $reason" "$work/stderr" ||
        fail "no line naming $file and \"$reason\" on standard error"
    # One line for each try.
    tries=$([ "$kind" = wav ] && echo 5 || echo 1)
    [ "$(grep -c '^tx: cannot load' "$work/stderr")" = "$tries" ] || fail "not one loader line for each of $tries tries"
else
    ! grep -qF "$shown" "$work/stderr" || fail "a line about $file though it loads"
fi
echo "ok: $kind $fault"
