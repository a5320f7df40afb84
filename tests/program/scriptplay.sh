#!/usr/bin/env bash
# The script player in a real window, playing the demo the build ships: the
# pictures and the typewriter text appear, the music plays and stops, the
# tableau stays, and Escape ends it with the door sound.
program=$1
audio_level=$2
source "$(dirname "$0")/harness.sh"
img="$(dirname "$program")/data/img"

# The demo's first typewriter line starts at (64, 524) in a 28-pixel font; the
# second, shown at once, at (64, 566).
text_left=200x36+64+520
text_right=200x36+284+520
second_line=280x28+64+562
# The middle of the picture at (400, 260), and of the picture's own file.
screen_middle=320x240+240+140
picture_middle=320x240+160+120

start_program "$program" demo

# --- The first picture; the typewriter has only begun. ---
wait_for_line "make cache:album03" 15
first_at=$(seconds_since_start)
wait_until "$(calc "$first_at + 0.9")"
shot early
picture=$(rmse "$work/early.png" "$img/album03.png" "$screen_middle" "$picture_middle")
expect_true "$picture < 0.08" "album 3 in the middle, difference $picture"
unrevealed=$(rmse "$work/early.png" "$img/title_back.png" "$text_right" "$text_right")
expect_true "$unrevealed < 0.03" "the end of the line not yet typed, difference $unrevealed"

# --- The second picture replaces the first; both lines are there. ---
wait_for_line "make cache:album05" 20
wait_until "$(calc "$(seconds_since_start) + 0.5")"
shot late
picture=$(rmse "$work/late.png" "$img/album05.png" "$screen_middle" "$picture_middle")
expect_true "$picture < 0.08" "album 5 in the middle, difference $picture"
for part in "$text_left" "$text_right" "$second_line"; do
    typed=$(rmse "$work/late.png" "$img/title_back.png" "$part" "$part")
    expect_true "$typed > 0.1" "text at $part, difference $typed"
done
bright=$(mean_gray "$work/late.png")
expect_true "$bright > 20" "the screen is not blank, mean $bright"
music=$(loudest 0 "$(audio_seconds)")
expect_true "$music > 300" "the music played, loudness $music"

# --- The script's last line stops the music; the tableau stays. ---
wait_for_quiet 0.5 15 "the music did not stop"
sleep 1
shot ended
stayed=$(rmse "$work/ended.png" "$work/late.png" 800x600+0+0 800x600+0+0)
expect_true "$stayed < 0.02" "the last screen stays after the script, difference $stayed"

# --- Escape: the door sound, and the end about 80 frames later. ---
pressed_at_audio=$(audio_seconds)
pressed_at=$(seconds_since_start)
xdotool key Escape
wait_exit 15
took=$(calc "$(seconds_since_start) - $pressed_at")
[ "$status" = 0 ] || fail "exit status $status"
expect_true "$took >= 1.6 && $took < 6" "80 frames after Escape"
door=$(loudest "$pressed_at_audio" "$(calc "$pressed_at_audio + 0.6")")
expect_true "$door > 300" "the door sound after Escape, loudness $door"

expected="createActors:100
createActors:100
createActors:5
createActors:5
make cache:title_back
make cache:logo
make cache:album03
make cache:album05
graph load:4 delete:4"
[ "$(cat "$work/stdout")" = "$expected" ] || fail "standard output differs"
echo "ok: picture $picture; untyped $unrevealed, typed $typed; music $music; ended $took s after Escape; door $door"
