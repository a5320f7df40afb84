#!/usr/bin/env bash
# A game crowded with 100,000 sprites, each frame far longer than its slot:
# Escape still ends it within LIMIT seconds (2 where nothing slows the
# program itself down), as the door's 80 updates take about 1.7 s and the
# frame being drawn gives way instead of being finished.
program=$1
limit=$2
source "$(dirname "$0")/harness.sh"

start_program "$program" 100000
wait_for_line "crowd: 100000 sprites" 30
# A crowded frame shown before the request.
for _ in $(seq 60); do
    shot crowded
    drawn=$(mean_gray "$work/crowded.png")
    [ "$(calc "$drawn > 20")" = 1 ] && break
    sleep 0.5
done
expect_true "$drawn > 20" "the crowd is drawn, mean $drawn"

pressed_at=$(seconds_since_start)
xdotool key Escape
# Closer than wait_exit looks: the margin is a tenth of a second.
for _ in $(seq 1500); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.01
done
took=$(calc "$(seconds_since_start) - $pressed_at")
wait_exit 5
[ "$status" = 0 ] || fail "exit status $status"
expect_true "$took >= 1.6 && $took < $limit" "ended within $limit s of Escape"
echo "ok: ended $took s after Escape"
