#!/usr/bin/env bash
# Live reload in a real window: F5, and saving the script file, play it again
# from its first line ("NAME.txt: reloaded" on standard error); a reloaded
# script is checked first, and one with an error plays nothing: the error is
# told, and shown in the window over the last picture, dimmed; Escape still
# quits with status 0.
program=$1
source "$(dirname "$0")/harness.sh"

mkdir -p "$work/prog"
copy_program "$work/prog/$(basename "$program")"
cp -rL "$(dirname "$program")/data" "$work/prog/"
img="$work/prog/data/img"
script="$work/prog/data/dat/live.txt"
# The middle of a picture shown at (400, 300), and of the picture's own file.
screen_middle=320x240+240+180
picture_middle=320x240+160+120

# save TEXT: the script saved as editors save, whole at once.
save() {
    printf "$1" >"$script.new"
    mv "$script.new" "$script"
}
shows() { save "new,1,$1,400,300,255,0,0,1\nsleep,100000\n"; }

reloads() { tr -d '\r' <"$work/stderr" | grep -cxF "live.txt: reloaded" || true; }
# picture_is NAME SHOT: the picture in the middle of the window.
picture_is() {
    local difference
    difference=$(rmse "$work/$2.png" "$img/$1.png" "$screen_middle" "$picture_middle")
    expect_true "$difference < 0.08" "$1 in the middle of $2, difference $difference"
}

shows album03
start_program "$work/prog/$(basename "$program")" live
wait_for_line "make cache:album03" 15
sleep 0.5
shot first
picture_is album03 first

# F5: the script again from its first line, its picture loaded afresh.
xdotool key F5
wait_for_line "live.txt: reloaded" 5 "$work/stderr"
wait_for_lines "make cache:album03" 2 5

# Saved: within about a second the new script plays.
shows album05
saved_at=$(seconds_since_start)
wait_for_line "make cache:album05" 5
took=$(calc "$(seconds_since_start) - $saved_at")
expect_true "$took < 3" "the saved script played $took s after the save"
[ "$(reloads)" = 2 ] || fail "$(reloads) reloads, expected 2"
sleep 0.5
shot saved
picture_is album05 saved

# Saved with an error: nothing of it plays; the error is told with its line,
# and shown at the top of the window, white over black, above the last
# picture, which stays dimmed.
save 'new,1,album03,400,300,255,0,0,1\njump,1\n'
wait_for_line 'live.txt:2: error: unknown command "jump"' 5 "$work/stderr"
sleep 0.5
shot broken
[ "$(grep -c '^make cache:album03' "$work/stdout")" = 2 ] || fail "the broken script played"
lit=$(mean_gray "$work/saved.png" "$screen_middle")
dimmed=$(mean_gray "$work/broken.png" "$screen_middle")
expect_true "$dimmed < 0.45 * $lit && $dimmed > 0.1 * $lit" "the picture dimmed under the error, mean $dimmed of $lit"
panel=700x36+16+16
blank=$(mean_gray "$work/saved.png" "$panel")
written=$(mean_gray "$work/broken.png" "$panel")
expect_true "$blank < 3 && $written > 12" "the error written at the top, mean $written where it was $blank"
kill -0 "$program_pid" 2>/dev/null || fail "the error ended the program"
[ -z "$(xdotool search --onlyvisible --name '^error$' 2>/dev/null || true)" ] || fail "an error box appeared"

# Mended: it plays again; then Escape ends the program as usual.
shows album05
for _ in $(seq 50); do
    [ "$(reloads)" -ge 4 ] && break
    sleep 0.1
done
[ "$(reloads)" = 4 ] || fail "$(reloads) reloads, expected 4"
sleep 1
shot mended
picture_is album05 mended
quit_with_escape
if grep -q 'tx\.Scripter' "$work/stdout"; then fail "a failure report on standard output"; fi
echo "ok: F5 and saving reload the script; an error plays nothing and is shown over the dimmed picture; Escape quits"
