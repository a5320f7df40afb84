#!/usr/bin/env bash
# The native programs' frames the page's are held against: the gallery with
# album 1 open after the intro was fast-forwarded, and the script player's
# demo once its tableau stands. Under Xvfb, as the whole-program checks run.
#
# native_frames.sh BIN_DIR OUT_DIR
bin=$1
out=$2
program=$bin/gallery
source "$(dirname "$0")/../program/harness.sh"
mkdir -p "$out"

start_program "$bin/gallery"
xdotool keydown space
wait_for_line "make cache:ptcl" 30
xdotool keyup space
sleep 1.5
xdotool mousemove --window "$window" 56 280 click 1
wait_for_line "make cache:album01" 5
# The title and belts have faded out by then.
sleep 6
shot album
quit_with_escape
cp "$work/album.png" "$out/album.png"

start_program "$bin/scriptplay" demo
wait_for_line "make cache:album05" 20
sleep 1
shot demo
quit_with_escape
cp "$work/demo.png" "$out/demo.png"
