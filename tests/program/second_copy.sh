#!/usr/bin/env bash
# One running copy per installed program. Started again, by its path or
# through a link to it, the program says that another copy runs and ends with
# status 0, leaving the first alone; a build in another folder starts beside
# it. The lock is the program's own choice here, in this run's runtime folder.
program=$1
source "$(dirname "$0")/harness.sh"
instance_lock=""

start_program "$program"
first_pid=$program_pid
first_window=$window

mkdir -p "$work/link"
ln -s "$program" "$work/link/gallery"
# Windows numbers its processes itself.
holder="process $first_pid"
[ -z "${TX_PROGRAM_RUNNER:-}" ] || holder="process [0-9]+"
for copy in "$program" "$work/link/gallery"; do
    launch "$work/second.stdout" "$work/second.stderr" "$work/second.raw" timeout 20 "$copy"
    wait_pid "$launched" 30
    [ "$status" = 0 ] || fail "the second copy ($copy) ended with status $status"
    grep -qxE "tx: another copy is running \($holder\)" "$work/second.stderr" ||
        fail "the second copy ($copy) did not say why it ended: $(cat "$work/second.stderr")"
    [ ! -s "$work/second.stdout" ] || fail "the second copy ($copy) wrote: $(cat "$work/second.stdout")"
done
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended"

# Another build: the same program in another folder, beside its own data.
mkdir -p "$work/other"
copy_program "$work/other/gallery"
ln -s "$(dirname "$program")/data" "$work/other/data"
launch "$work/other.stdout" "$work/other.stderr" "$work/other.raw" "$work/other/gallery"
other_pid=$launched
other_pids+=("$other_pid")
wait_window "$other_pid"
other_pid=$launched
other_window=$window

# Both end as usual.
sleep 1
focus "$other_window"
xdotool key Escape
wait_pid "$other_pid" 15
[ "$status" = 0 ] || fail "the other build ended with status $status"
focus "$first_window"
xdotool key Escape
wait_exit 15
[ "$status" = 0 ] || fail "exit status $status"
grep -q "another copy" "$work/stderr" "$work/other.stderr" && fail "a running copy was told of another"
echo "ok: the second copy was turned away, the other build ran beside the first"
