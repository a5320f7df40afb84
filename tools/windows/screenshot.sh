#!/usr/bin/env bash
# The README's picture of the Windows build: gallery.exe under Wine in Xvfb,
# in the frame Wine draws, with album 1's button under the mouse. Builds the
# Windows program folder first (make windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
make windows
docs=$PWD/docs
export TX_PROGRAM_RUNNER=$PWD/tools/windows/wine-run.sh
export WINEPREFIX=$PWD/build/windows/wine-x11
program=$PWD/build/windows/bin/gallery.exe
source tests/program/harness.sh

start_program "$program"
xdotool keydown space
wait_for_line "make cache:ptcl" 30
xdotool keyup space
xdotool mousemove --window "$window" 56 280
sleep 1.5
import -window "${frame_of[$window]:-$window}" "$docs/windows-gallery.png"
xdotool key Escape
wait_exit 15
echo "docs/windows-gallery.png"
