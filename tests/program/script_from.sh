#!/usr/bin/env bash
# scriptplay --from LINE --trace in a real window: the demo's lines before 19
# run at once (its first picture replaced, its typewriter text already whole,
# its music playing), the script plays on from line 19, every line that runs
# is printed on standard error, and F5 starts at line 19 again.
program=$1
audio_level=$2
source "$(dirname "$0")/harness.sh"
img="$(dirname "$program")/data/img"

# As in scriptplay.sh: the right half of the demo's first typewriter line, and
# the middle of the picture at (400, 260) and of the picture's own file.
text_right=200x36+284+520
screen_middle=320x240+240+140
picture_middle=320x240+160+120
# The command of each line of the demo that runs, in order: line 19 is the
# first after its long pause.
commands="9 music|10 new|11 new|12 sleep|13 delete|14 se|15 new|16 sleep|17 text|18 sleep|19 move|20 se|21 new|22 text|23 sleep|25 music"
traced() {
    tr -d '\r' <"$work/stderr" | sed -nE 's/^demo\.txt:([0-9]+): ([a-z]+),.*/\1 \2/p' | paste -sd'|'
}

start_program "$program" --from 19 --trace demo
# Played from the start, the second picture comes 7.5 s in.
wait_for_line "make cache:album05" 4
shot_when early "$img/album05.png" "$screen_middle" "$picture_middle" "< 0.08" 5
expect_true "$difference < 0.08" "album 5 in the middle at once, difference $difference"
typed=$(rmse "$work/early.png" "$img/title_back.png" "$text_right" "$text_right")
expect_true "$typed > 0.1" "the typewriter text before line 19 whole at once, difference $typed"
music=$(loudest 0 "$(audio_seconds)")
expect_true "$music > 300" "the music of line 9 plays, loudness $music"

wait_for_line "demo.txt:25: music,,-1" 10 "$work/stderr"
[ "$(traced)" = "$commands" ] || fail "traced: $(traced)"

# F5 starts at line 19 again.
xdotool key F5
wait_for_line "demo.txt: reloaded" 5 "$work/stderr"
wait_for_lines "make cache:album05" 2 5
again="$commands|$(cut -d'|' -f1-15 <<<"$commands")"
for _ in $(seq 100); do
    [[ "$(traced)" == "$again"* ]] && break
    sleep 0.05
done
[[ "$(traced)" == "$again"* ]] || fail "traced after F5: $(traced)"
quit_with_escape
echo "ok: --from 19 stands as line 19 would at once and plays on; --trace told $(traced | tr '|' '\n' | wc -l) lines"
