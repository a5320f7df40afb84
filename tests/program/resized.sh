#!/usr/bin/env bash
# The window made larger: the 800 x 600 screen shows scaled to fit, centred
# between black bars, pixel-exact at twice its size, and a click on a scaled
# button opens its album; a right click on a bar is off the screen. With
# RENDERER_LINE given, the program names its renderer so on standard error.
program=$1
renderer_line=${2:-}
xvfb_screen=1920x1440x24
source "$(dirname "$0")/harness.sh"
img="$(dirname "$program")/data/img"

start_program "$program"
xdotool windowmove --sync "$window" 0 0

# Into the gallery, fast.
xdotool keydown space
wait_for_line "make cache:ptcl" 30
xdotool keyup space

# --- Twice the size: every screen pixel a 2 x 2 square of its colour. ---
xdotool windowsize --sync "$window" 1600 1200
sleep 1.5
shot double
[ "$(identify -format '%wx%h' "$work/double.png")" = 1600x1200 ] || fail "the window is not 1600 x 1200"
convert "$work/double.png" -alpha off -sample 50% "$work/double-screen.png"
convert "$work/double-screen.png" -sample 200% "$work/double-again.png"
exact=$(rmse "$work/double.png" "$work/double-again.png" 1600x1200+0+0 1600x1200+0+0)
expect_true "$exact < 0.0001" "the picture is pixel-exact at twice the size, difference $exact"
# Album 1's button, at (56, 280) on the screen.
button=$(rmse "$work/double-screen.png" "$img/s_album01.png" "$(button_crop 56 280)" "$(picture_crop "$img/s_album01.png")")
expect_true "$button < 0.08" "album 1's button where the scaled screen has it, difference $button"

# --- A click on album 6's scaled button, (232, 544) on the screen, opens it. ---
xdotool mousemove --window "$window" 464 1088 click 1
wait_for_line "make cache:title06" 5
# The screen of a shot of the doubled window, and of the window of 1000 x 900.
halved() { convert "$1" -alpha off -sample 50% "$2"; }
fitted_screen() { convert "$1" -alpha off -crop 1000x750+0+75 +repage -resize 800x600! "$2"; }
shot_when album6 "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")" "< 0.08" 20 halved
centre=$difference
expect_true "$centre < 0.08" "album 6's picture at (407, 303) on the scaled screen, difference $centre"

# --- Another shape: 1000 x 900 shows the screen at 1000 x 750 between bars. ---
xdotool windowsize --sync "$window" 1000 900
sleep 1
shot bars
[ "$(identify -format '%wx%h' "$work/bars.png")" = 1000x900 ] || fail "the window is not 1000 x 900"
top=$(mean_gray "$work/bars.png" 1000x75+0+0)
bottom=$(mean_gray "$work/bars.png" 1000x75+0+825)
expect_true "$top < 1 && $bottom < 1" "black bars above and below, brightness $top and $bottom"
convert "$work/bars.png" -alpha off -crop 1000x750+0+75 +repage -resize 800x600! "$work/bars-screen.png"
fitted=$(rmse "$work/bars-screen.png" "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")")
expect_true "$fitted < 0.1" "album 6's picture on the fitted screen, difference $fitted"

# A right click on a bar is off the screen, even just below the picture's
# last row: the album stays open. The pointer is first seen on the picture,
# where a press would count.
xdotool mousemove --window "$window" 500 450
sleep 0.3
xdotool mousemove --window "$window" 500 825
sleep 0.3
xdotool click 3
sleep 2
shot bar_click
convert "$work/bar_click.png" -alpha off -crop 1000x750+0+75 +repage -resize 800x600! "$work/bar-click-screen.png"
still=$(rmse "$work/bar-click-screen.png" "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")")
expect_true "$still < 0.1" "a right click on the bar left the album open, difference $still"
# On the picture it closes the album (a press counts once the pointer has
# been seen on the screen).
xdotool mousemove --window "$window" 500 450
sleep 0.3
xdotool click 3
shot_when closed "$img/album06.png" 200x150+307+228 "$(album_middle "$img/album06.png")" "> 0.1" 20 fitted_screen
gone=$difference
expect_true "$gone > 0.1" "a right click on the picture closed the album, difference $gone"

quit_with_escape
expect_error_line "$renderer_line"
echo "ok: exact at 2x ($exact); button $button; album $centre; bars $top/$bottom; fitted $fitted"
