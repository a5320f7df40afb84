#!/usr/bin/env bash
# Full screen and back, under a window manager, as F11 and Alt+Enter do it: on
# a wide screen the 800 x 600 picture fills its height between black bars left
# and right, a click lands where the scaled button is, and back in the window
# the screen shows unscaled again. With RENDERER_LINE given, the program names
# its renderer so on standard error.
program=$1
renderer_line=${2:-}
xvfb_screen=1280x720x24
source "$(dirname "$0")/harness.sh"
img="$(dirname "$program")/data/img"

window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

start_xvfb
# The cursor font is the one the server always has.
evilwm -fn cursor >"$work/wm.log" 2>&1 &
other_pids+=($!)
start_program "$program"

# Into the gallery, fast.
xdotool keydown space
wait_for_line "make cache:ptcl" 30
xdotool keyup space
sleep 1

# --- Full screen: 960 x 720 in the middle, bars of 160 beside it. ---
xdotool key F11
for _ in $(seq 50); do [ "$(window_size)" = 1280x720 ] && break; sleep 0.1; done
[ "$(window_size)" = 1280x720 ] || fail "the window is $(window_size) in full screen, not 1280 x 720"
sleep 1
shot full
left=$(mean_gray "$work/full.png" 160x720+0+0)
right=$(mean_gray "$work/full.png" 160x720+1120+0)
expect_true "$left < 1 && $right < 1" "black bars left and right, brightness $left and $right"
convert "$work/full.png" -alpha off -crop 960x720+160+0 +repage -resize 800x600! "$work/full-screen.png"
button=$(rmse "$work/full-screen.png" "$img/s_album01.png" "$(button_crop 56 280)" "$(picture_crop "$img/s_album01.png")")
expect_true "$button < 0.08" "album 1's button where the full screen has it, difference $button"

# A click on album 6's button, (232, 544) on the screen: 160 + 232 * 1.2, 544 * 1.2.
xdotool mousemove --window "$window" 438 653 click 1
wait_for_line "make cache:title06" 5
sleep 6
shot full_album6
convert "$work/full_album6.png" -alpha off -crop 960x720+160+0 +repage -resize 800x600! "$work/full-album6.png"
centre=$(rmse "$work/full-album6.png" "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")")
expect_true "$centre < 0.1" "album 6's picture at (407, 303) on the full screen, difference $centre"

# --- Alt+Enter: back in the window, unscaled. ---
xdotool key alt+Return
for _ in $(seq 50); do [ "$(window_size)" = 800x600 ] && break; sleep 0.1; done
[ "$(window_size)" = 800x600 ] || fail "the window is $(window_size) after full screen, not 800 x 600"
sleep 1
shot windowed
windowed=$(rmse "$work/windowed.png" "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")")
expect_true "$windowed < 0.08" "album 6's picture at (407, 303) in the window again, difference $windowed"

quit_with_escape
expect_error_line "$renderer_line"
echo "ok: bars $left/$right; button $button; album $centre on the full screen, $windowed in the window"
