#!/usr/bin/env bash
# The whole program driven as a person would: watch the intro, hold Space to
# fast-forward it, hover and click album buttons, right-click, Escape.
# With SHOTS_DIR set, the intro, gallery and album screenshots are kept there.
# With RENDERER_LINE given, the program names its renderer so on standard error.
program=$1
audio_level=$2
renderer_line=${3:-}
source "$(dirname "$0")/harness.sh"
img="$(dirname "$program")/data/img"

start_program "$program"

# --- The intro: white, and the music from about the 100th frame (2 s). ---
wait_until 3.5
shot intro
white=$(mean_gray "$work/intro.png")
expect_true "$white > 250" "the intro is white, mean $white"
before_music=$(loudest 0 1.6)
music=$(loudest 1.6 3.4)
expect_true "$before_music < 30" "silence before the music, loudness $before_music"
expect_true "$music > 300" "the music from about frame 100, loudness $music"

# --- The logo fades in over the white from about frame 300 (6 s). ---
wait_until 8.5
shot intro_logo
logo_mean=$(mean_gray "$work/intro_logo.png" 400x200+200+200)
expect_true "$logo_mean < 240" "the logo shows on the white, mean $logo_mean"

# --- Fast-forward the intro with Space; the gallery's first particle marks the menu. ---
xdotool keydown space
wait_for_line "make cache:ptcl" 30
xdotool keyup space
sleep 1.5
shot gallery
dimmed=$(mean_gray "$work/gallery.png" 400x500+400+50)
back_part=$(mean_gray "$img/title_back.png" 400x500+400+50)
expect_true "$dimmed < $back_part * 0.5" "the gallery is dimmed: $dimmed against $back_part"

# --- Hover: album 1's button shows its hover picture. ---
xdotool mousemove --window "$window" 56 280
sleep 0.3
shot hover
hover_diff=$(rmse "$work/hover.png" "$img/s_album01_on.png" "$(button_crop 56 280)" "$(picture_crop "$img/s_album01_on.png")")
normal_diff=$(rmse "$work/gallery.png" "$img/s_album01.png" "$(button_crop 56 280)" "$(picture_crop "$img/s_album01.png")")
expect_true "$hover_diff < 0.08" "album 1 hovered shows s_album01_on, difference $hover_diff"
expect_true "$normal_diff < 0.08" "album 1 shows s_album01 when not hovered, difference $normal_diff"

# --- Let the music end, so that the page sound is heard on its own. ---
wait_for_quiet 1 70 "the music did not end"

# --- Click album 1: the page sound, then the picture flies to the centre. ---
clicked_at=$(audio_seconds)
xdotool click 1
wait_for_line "make cache:album01" 5
sleep 3
shot album_titled
page=$(loudest "$clicked_at" "$(calc "$clicked_at + 0.6")")
expect_true "$page > 300" "the page sound on the click, loudness $page"
# Belts along the top and bottom edges.
belt_top=$(rmse "$work/album_titled.png" "$work/gallery.png" 800x30+0+5 800x30+0+5)
belt_bottom=$(rmse "$work/album_titled.png" "$work/gallery.png" 300x30+450+565 300x30+450+565)
expect_true "$belt_top > 0.1 && $belt_bottom > 0.1" "belts at the edges, differences $belt_top and $belt_bottom"
# The title and belts have faded out again after about 260 frames, and album 1
# rests one velocity step past the centre: (400 + 344/24, 303).
read -r aw ah < <(identify -format '%w %h\n' "$img/album01.png")
shot_when album "$img/album01.png" 200x150+314+228 "200x150+$((aw / 2 - 100))+$((ah / 2 - 75))" "< 0.08" 20
centre=$difference
# The title had drifted over the picture's middle, about 75 px right of the centre.
title=$(rmse "$work/album_titled.png" "$work/album.png" 300x80+325+260 300x80+325+260)
expect_true "$title > 0.05" "the album title over the picture, difference $title"
expect_true "$centre < 0.08" "album 1's picture in the centre, difference $centre"
gallery_centre=$(rmse "$work/gallery.png" "$img/album01.png" 200x150+314+228 "200x150+$((aw / 2 - 100))+$((ah / 2 - 75))")
expect_true "$gallery_centre > 0.1" "the gallery had no picture there, difference $gallery_centre"

# --- Right-click closes the view with the page sound; album 6 opens next. ---
closed_at=$(audio_seconds)
xdotool click 3
shot_when closed "$img/album01.png" 200x150+314+228 "200x150+$((aw / 2 - 100))+$((ah / 2 - 75))" "> 0.1" 20
closed_centre=$difference
closing=$(loudest "$closed_at" "$(calc "$closed_at + 0.6")")
expect_true "$closing > 300" "the page sound on closing, loudness $closing"
expect_true "$closed_centre > 0.1" "the picture has faded out, difference $closed_centre"
xdotool mousemove --window "$window" 232 544 click 1
wait_for_line "make cache:title06" 5
read -r bw bh < <(identify -format '%w %h\n' "$img/album06.png")
shot_when album6 "$img/album06.png" 200x150+307+228 "200x150+$((bw / 2 - 100))+$((bh / 2 - 75))" "< 0.08" 20
centre6=$difference
expect_true "$centre6 < 0.08" "album 6's picture at (407, 303), difference $centre6"
xdotool click 3
sleep 0.5

# --- Escape ends it. ---
quit_with_escape
expect_error_line "$renderer_line"

# --- Standard output, line by line. ---
expected_start=(createActors:100 createActors:100 createActors:5 createActors:5
    make\ cache:title_back make\ cache:logo make\ cache:title01 make\ cache:belt01)
for n in 1 2 3 4 5 6 7; do
    expected_start+=("make cache:s_album0$n" "make cache:s_album0${n}_on")
    # The sixth button grows the button pool from 5 to 10.
    [ "$n" = 5 ] && expected_start+=(createActors:5 createActors:10)
done
expected_rest=("make cache:ptcl" "make cache:album01" "make cache:album06" "make cache:belt06" "make cache:title06")
mapfile -t lines <"$work/stdout"
for i in "${!expected_start[@]}"; do
    [ "${lines[$i]}" = "${expected_start[$i]}" ] || fail "line $((i + 1)): \"${lines[$i]}\", expected \"${expected_start[$i]}\""
done
rest=()
growth=()
queue_growth=()
for line in "${lines[@]:${#expected_start[@]}}"; do
    case "$line" in
        createActors:*) growth+=("$line") ;;
        "over drawing queue. "*) queue_growth+=("${line#over drawing queue. }") ;;
        "graph load:"*) last="$line" ;;
        *) rest+=("$line") ;;
    esac
done
[ "${rest[*]}" = "${expected_rest[*]}" ] || fail "lines after start-up: ${rest[*]}"
# The sprite pool grows by 100 at a time as particles pile up: pairs of lines.
for ((i = 0; i < ${#growth[@]}; i += 2)); do
    [ "${growth[$i]}" = createActors:100 ] && [ "${growth[$((i + 1))]}" = "createActors:$((200 + i * 50))" ] ||
        fail "pool growth lines: ${growth[*]}"
done
# The particles' layer outgrows its records as they pile up: 100, 300, 500, ...
for ((i = 0; i < ${#queue_growth[@]}; i++)); do
    [ "${queue_growth[$i]}" = $((100 + i * 200)) ] || fail "draw queue growth lines: ${queue_growth[*]}"
done
[ "${lines[-1]}" = "$last" ] || fail "the counter line is not last"
[[ "$last" =~ ^graph\ load:([0-9]+)\ delete:([0-9]+)$ ]] || fail "counter line: $last"
[ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "unbalanced image counts: $last"
[ "${BASH_REMATCH[1]}" = 23 ] || fail "23 images expected: $last"

if [ -n "${SHOTS_DIR:-}" ]; then
    mkdir -p "$SHOTS_DIR"
    cp "$work/intro_logo.png" "$SHOTS_DIR/intro.png"
    cp "$work/gallery.png" "$SHOTS_DIR/gallery.png"
    cp "$work/album_titled.png" "$SHOTS_DIR/album.png"
fi
echo "ok: white $white; music $music; dimmed $dimmed of $back_part; page $page; centre $centre"
