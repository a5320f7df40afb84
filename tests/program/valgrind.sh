#!/usr/bin/env bash
# The whole program under valgrind's memcheck in a real window: through the
# intro (Space held), an album opened with the mouse and closed with a right
# click, then Escape. No memory error anywhere, and no block lost for good
# that the project's code allocated (tests/valgrind.supp names the
# libraries' own).
program=$1
suppressions=$2
source "$(dirname "$0")/harness.sh"

# Every line of standard output may come late: valgrind makes it all slow.
wait_line() {
    local t=0
    until grep -qxF "$1" "$work/stdout"; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before \"$1\""
        sleep 0.2
        t=$((t + 1))
        [ "$t" -lt $(($2 * 5)) ] || fail "no line \"$1\" within $2 s"
    done
}

start_xvfb
# SDL's own renderer, showing frames without GL: under memcheck, GL's software
# driver alone would take many minutes. The program's code runs the same.
launch "$work/stdout" "$work/stderr" "$work/audio.raw" \
    env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --keep-debuginfo=yes --num-callers=40 --suppressions="$suppressions" --error-exitcode=99 \
    --log-file="$work/valgrind.%p.log" "$program"
program_pid=$launched
window=""
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^ $' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || relaunch_if_x_refused "$program_pid" ||
        fail "the program ended before its window opened"
    sleep 0.2
done
[ -n "$window" ] || fail "no window appeared"
give_focus "$window"

# The menu begins when the particles start falling.
xdotool keydown space
wait_line "make cache:ptcl" 600
xdotool keyup space
sleep 2
xdotool mousemove --window "$window" 56 280 click 1
wait_line "make cache:album01" 300
sleep 5
xdotool mousemove --window "$window" 400 300 click 3
sleep 5
xdotool key Escape
wait_exit 600

# One log for each process, the program's and any it forked: the program's
# is the one whose parent has no log.
log=""
for each in "$work"/valgrind.*.log; do
    parent=$(sed -n 's/^==[0-9]*== Parent PID: \([0-9]*\)$/\1/p' "$each")
    [ -f "$work/valgrind.$parent.log" ] || log=$each
done
[ -n "$log" ] || fail "no memcheck log of the program"
for each in "$work"/valgrind.*.log; do
    grep -q 'ERROR SUMMARY: 0 errors' "$each" || { cat "$each" >&2; fail "memcheck found errors"; }
done
[ "$status" = 0 ] || { cat "$log" >&2; fail "exit status $status"; }
tail -n1 "$work/stdout" | grep -qE '^graph load:[0-9]+ delete:[0-9]+$' || fail "the shutdown did not run to its end"
echo "ok: $(grep -E 'definitely lost:|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== *//' | tr '\n' ' ')"
