#!/usr/bin/env bash
# The script player's failures: a script that is missing or broken ends it
# through the failure report, on standard output and in the error box, with
# status 1; standard error names the script's line and the fault in words,
# and the box shows that line under the message.
# (Its command line is checked with the gallery's, in options.sh.)
program=$1
source "$(dirname "$0")/harness.sh"

# A copy of the program beside data of its own.
mkdir -p "$work/prog"
copy_program "$work/prog/$(basename "$program")"
cp -rL "$(dirname "$program")/data" "$work/prog/"
printf '%s\n' "# a picture, then a word the player does not know" \
    "new,1,title_back,400,300,255,0,0,1" "jump,1,2" >"$work/prog/data/dat/broken.txt"
# A sound named without its extension, beside the file that has one.
printf '%s\n' "se,doorlock2" >"$work/prog/data/dat/bare.txt"

# play NAME MESSAGE_PATTERN PROBLEM EXPECTED_START...: the report, then status 1,
# and a line on standard error that PROBLEM (a pattern) starts. The
# report reaches the user in the error box, or on standard error where the
# display cannot show a box (an X server without its core fonts).
play() {
    # It may fail before its window is up, so no waiting for the window.
    start_xvfb
    rm -f "$work/audio.raw"
    launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$work/prog/$(basename "$program")" "$1"
    program_pid=$launched
    local box="" t=0
    while kill -0 "$program_pid" 2>/dev/null && [ -z "$box" ]; do
        box=$(xdotool search --onlyvisible --name '^error$' 2>/dev/null | head -n1 || true)
        sleep 0.1
        t=$((t + 1))
        [ "$t" -lt 150 ] || fail "$1: neither an error box nor the end"
    done
    [ -n "$box" ] && { timeout 10 xdotool windowfocus --sync "$box" key Return || true; }
    wait_exit 15
    [ "$status" = 1 ] || fail "$1: exit status $status"
    mapfile -t lines <"$work/stdout"
    local start=(createActors:100 createActors:100 createActors:5 createActors:5 "${@:4}")
    local n=${#start[@]}
    [ "${lines[*]:0:$n}" = "${start[*]}" ] || fail "$1: start-up lines: ${lines[*]}"
    [ "${#lines[@]}" = $((n + 3)) ] || fail "$1: ${#lines[@]} lines"
    report=${lines[$n]}
    [[ "$report" =~ $2 ]] || fail "$1: report \"$report\""
    [ "${lines[$((n + 1))]}" = "${lines[$n]}" ] || fail "$1: the report is not written twice"
    [ -n "$box" ] || grep -qxF "error: ${lines[$n]}" "$work/stderr" || fail "$1: no error box and nothing on standard error"
    [[ "${lines[$((n + 2))]}" =~ ^graph\ load:([0-9]+)\ delete:([0-9]+)$ ]] &&
        [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "$1: last line ${lines[$((n + 2))]}"
    tr -d '\r' <"$work/stderr" | grep -q "^$3" || fail "$1: standard error does not say \"$3\""
}

play broken '^unknown command: tx\.Scripter\([0-9]+\)$' 'broken.txt:3: error: unknown command "jump"' \
    "make cache:title_back"
play nosuch '^cannot read:nosuch$' 'nosuch\.txt:1: error: cannot read the script: .*nosuch\.txt: unreadable: .'

# The box's own text, written where no box can be shown: the message, then
# the script's line under it.
export TX_NO_MESSAGE_BOX=1
play broken '^unknown command: tx\.Scripter\([0-9]+\)$' 'broken.txt:3: error: unknown command "jump"' \
    "make cache:title_back"
box_text=$(tr -d '\r' <"$work/stderr" | grep -A1 -xF "error: $report")
[ "$box_text" = "error: $report"$'\n''broken.txt:3: error: unknown command "jump"' ] ||
    fail "the box does not show the script's line under the message: $box_text"

# A sound named without its extension: retried as ever, the same four lines
# on standard output, and standard error names the file at its first failure.
launch "$work/stdout" "$work/stderr" "$work/audio.raw" "$work/prog/$(basename "$program")" bare
program_pid=$launched
wait_exit 30
[ "$status" = 1 ] || fail "bare: exit status $status"
[ "$(grep -c '^loding sound file error!:.*doorlock2$' "$work/stdout")" = 4 ] || fail "bare: not four retries"
grep -qxF 'no sound file doorlock2: did you mean doorlock2.wav?' "$work/stderr" || fail "bare: no hint at the file"
echo "ok: missing and broken scripts reported, and a sound without its extension named"
