#!/usr/bin/env bash
# Inputs beyond the data files, in a real window; the program neither hangs
# nor crashes.
#   odd_inputs.sh GALLERY SCRIPTPLAY EXPECTED_OUTPUT CASE
# no_audio_device: no sound device to open; the gallery runs silent on SDL's
#   dummy driver, says so on standard error, and Escape ends it as usual.
# invalid_shift_jis: the script player types a text of bytes that are no
#   Shift_JIS; what can be shown is, and the script goes on to its next line.
# long_script_line: a 10 MB line; each read of the 1024-byte buffer counts as
#   a line of its own (nothing is kept of it), then the next line runs.
# started_through_a_link: the gallery started by the path of a link to it, in
#   a folder without data: the data beside the program itself is used, and
#   the run is as usual.
# lock_folder_missing: XDG_RUNTIME_DIR names a folder that is not there; the
#   single-copy lock lies in the temporary folder instead, and a second copy
#   is turned away as usual.
# lock_is_a_folder: a folder where the lock file goes; the gallery says why it
#   cannot check for another copy, and runs.
# address_space_limited: the gallery under `ulimit -v` of 400 MB, where
#   OpenGL on Mesa's software rasteriser crashes while its context is made;
#   without a GPU the program draws without OpenGL and runs as usual.
# stdout_closed: a recording gallery whose standard output goes into `head -n1`,
#   which leaves after the first line; the gallery runs on, Escape ends it
#   with status 0 and the recording is saved.
gallery=$1
scriptplay=$2
expected=$3
case_name=$4
source "$(dirname "$0")/harness.sh"
gallery=$(as_program "$gallery")
scriptplay=$(as_program "$scriptplay")

# script NAME: a copy of the script player beside a copy of the data, with
# the script read from standard input as data/dat/NAME.txt; prints its path.
script() {
    mkdir -p "$work/prog"
    cp "$scriptplay" "$work/prog/"
    [ -d "$work/prog/data" ] || cp -r "$(dirname "$scriptplay")/data" "$work/prog/"
    cat >"$work/prog/data/dat/$1.txt"
    echo "$work/prog/$(basename "$scriptplay")"
}

case $case_name in
no_audio_device)
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" env SDL_AUDIODRIVER=no-such-device "$gallery"
    program_pid=$launched
    wait_window "$program_pid"
    started=$(date +%s.%N)
    wait_until 1.0
    quit_with_escape 20
    diff -u "$expected" "$work/stdout" || fail "standard output differs"
    grep -q '^tx: audio: no output device .*using the dummy driver$' "$work/stderr" || fail "no word of the missing device"
    ;;
invalid_shift_jis)
    copy=$(printf 'text,1,64,520,\x83\x65\xff\x81\x20\x80\xfd \x83\x58\x83\x67,0,28\nsleep,10\nnew,2,title_back,400,300,255,0,0,1\nsleep,1000\n' | script odd)
    start_program "$copy" odd
    wait_for_line "make cache:title_back" 15
    quit_with_escape 20
    ;;
long_script_line)
    copy=$({ head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' 'a'; printf '\nnew,2,title_back,400,300,255,0,0,1\nsleep,1000\n'; } | script long)
    start_program "$copy" long
    # About ten thousand frames of one read each: Space runs them unpaced.
    xdotool keydown space
    wait_for_line "make cache:title_back" 120
    xdotool keyup space
    quit_with_escape 20
    ;;
started_through_a_link)
    mkdir -p "$work/home/bin"
    ln -s "$(realpath "$gallery")" "$work/home/bin/gallery"
    start_program "$work/home/bin/gallery"
    wait_until 3.0
    quit_with_escape
    diff -u "$expected" "$work/stdout" || fail "standard output differs"
    ! grep -q "^tx: cannot load" "$work/stderr" || fail "data looked up beside the link"
    ;;
lock_folder_missing)
    mkdir -p "$work/tmp"
    instance_lock=""
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" \
        env XDG_RUNTIME_DIR=/nonexistent TMPDIR="$work/tmp" "$gallery"
    program_pid=$launched
    wait_window "$program_pid"
    started=$(date +%s.%N)
    compgen -G "$work/tmp/tx-gallery-*.lock" >/dev/null || fail "no lock file in the temporary folder"
    launch "$work/second.stdout" "$work/second.stderr" "$work/second.raw" \
        env XDG_RUNTIME_DIR=/nonexistent TMPDIR="$work/tmp" timeout 20 "$gallery"
    wait_pid "$launched" 30
    [ "$status" = 0 ] && grep -q "^tx: another copy is running" "$work/second.stderr" ||
        fail "the second copy was not turned away (status $status)"
    quit_with_escape
    ! grep -q "cannot use the lock file" "$work/stderr" || fail "the lock was not used"
    ;;
lock_is_a_folder)
    mkdir "$work/lock-folder"
    instance_lock="$work/lock-folder"
    start_program "$gallery"
    quit_with_escape
    grep -qxF "tx: cannot use the lock file $work/lock-folder: Is a directory; not checking for another copy" \
        "$work/stderr" || fail "no reason for the unusable lock"
    ;;
stdout_closed)
    copy=$(private_copy "$gallery")
    mkfifo "$work/out.fifo"
    head -n1 "$work/out.fifo" >"$work/head" &
    reader=$!
    start_xvfb
    launch "$work/out.fifo" "$work/stderr" "$work/audio.raw" "$copy" --record take.rpy
    program_pid=$launched
    wait_window "$program_pid"
    wait "$reader"
    # Every line from here on meets a closed pipe; the shutdown's last one too.
    sleep 1
    quit_with_escape 20
    plain_line_ends "$work/head"
    head -n1 "$expected" | diff -u - "$work/head" || fail "head did not get the first line"
    [ -s "$work/bin/replay/take.rpy" ] && [ -s "$work/bin/replay/new.rpy" ] || fail "the recording was lost"
    ;;
address_space_limited)
    start_xvfb
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" bash -c 'ulimit -v 400000 && exec "$0"' "$gallery"
    program_pid=$launched
    wait_window "$program_pid"
    started=$(date +%s.%N)
    wait_until 3.0
    quit_with_escape
    diff -u "$expected" "$work/stdout" || fail "standard output differs"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
