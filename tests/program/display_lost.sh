#!/usr/bin/env bash
# The X server goes away under the running program: instead of Xlib ending
# the process on the spot, the program says so on standard error and shuts
# down in order (the counters' line comes last), with status 0.
program=$1
source "$(dirname "$0")/harness.sh"

start_program "$program"
wait_until 1.5
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_exit 15
[ "$status" = 0 ] || fail "exit status $status"
grep -qxF "tx: the connection to the display is lost; shutting down" "$work/stderr" ||
    fail "no word of the lost display on standard error"
tail -n1 "$work/stdout" | grep -qE '^graph load:[0-9]+ delete:[0-9]+$' || fail "the shutdown did not run to its end"
echo "ok: the lost display was reported and the program shut down"
