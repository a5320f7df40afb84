#!/usr/bin/env bash
# A demo of the gallery recorded with --record while the mouse opens album 3,
# then played back with --replay and the mouse left alone: the same album
# opens, standard output is the same, and without the recorded press the
# album stays shut, so the press opens it in the update that recorded it.
program=$1
source "$(dirname "$0")/harness.sh"
# A copy of our own: the files go into $work/bin/replay, never beside the build.
copy=$(private_copy "$program")
name="demo-$$.rpy"
header_bytes=20

# quit RUN: Escape, the end of the program, its output kept as $work/RUN.stdout.
quit() {
    xdotool key Escape
    wait_exit 20
    [ "$status" = 0 ] || fail "$1: exit status $status"
    cp "$work/stdout" "$work/$1.stdout"
}

# Standard output without the lines that tell how long a run went on (the
# pool and the draw queue growing with the particles) and, with a second
# argument, without the four lines of a loaded replay's header.
comparable() {
    local skip=${2:-0}
    awk -v skip="$skip" '
        /^make cache:ptcl$/ { menu = 1 }
        skip && !header && /^seed:-?[0-9]+$/ { header = 1; left = 3; next }
        left > 0 { left--; next }
        menu && (/^createActors:/ || /^over drawing queue\. /) { next }
        { print }' "$1"
}

# The frames of a replay file, one unsigned word per line.
frames_of() { od -An -v -w4 -tu4 --endian=little -j "$header_bytes" "$1" | tr -d ' '; }

# Holds Space until LINE appears or SECONDS pass; the playback does not care.
fast_forward_until() {
    xdotool keydown space
    local t=0
    until has_line "$1" || [ "$t" -ge $(($2 * 20)) ]; do
        sleep 0.05
        t=$((t + 1))
    done
    xdotool keyup space
}

# --- Record: through the intro with Space, then album 3 with the mouse. ---
start_program "$copy" --record "$name"
xdotool mousemove --window "$window" 400 590
fast_forward_until "make cache:ptcl" 60
has_line "make cache:ptcl" || fail "the recording did not reach the gallery"
sleep 1
xdotool mousemove --window "$window" 56 456
sleep 0.5
xdotool click 1
wait_for_line "make cache:album03" 5
xdotool mousemove --window "$window" 700 456
sleep 1
quit record

saved="$work/bin/replay/$name"
[ -f "$work/bin/replay/new.rpy" ] || fail "no replay/new.rpy"
[ -f "$saved" ] || fail "no replay/$name"
cmp -s "$work/bin/replay/new.rpy" "$saved" || fail "new.rpy and $name differ"
[ ! -e "$(dirname "$program")/replay/$name" ] || fail "the recording went beside the build"
[ ! -e "$work/data-home" ] || fail "the user's folder was written although replay/ beside the program takes files"
! grep -q "recording" "$work/stderr" || fail "standard error spoke of the recording: $(cat "$work/stderr")"
size=$(stat -c %s "$saved")
[ $(((size - header_bytes) % 4)) = 0 ] || fail "$size bytes are no header and whole frames"
# Level, score, chain and the reserved word are 0; the seed was given at the start.
[ "$(od -An -v -tu1 -j 4 -N 16 "$saved" | tr -s ' \n' ' ')" = " $(printf '0 %.0s' $(seq 16))" ] ||
    fail "header beyond the seed: $(od -An -tx1 -N 20 "$saved")"

# The one press of the left button in the file, as the index of its frame.
mapfile -t words < <(frames_of "$saved")
press=-1
presses=0
for i in "${!words[@]}"; do
    left=$((words[i] & 1))
    before=$((i > 0 ? words[i - 1] & 1 : 0))
    if [ "$left" = 1 ] && [ "$before" = 0 ]; then
        presses=$((presses + 1))
        press=$i
    fi
done
[ "$presses" = 1 ] || fail "$presses presses recorded, expected 1"
x=$(((words[press] >> 2) & 1023))
y=$((words[press] >> 12))
[ "$x" = 56 ] && [ "$y" = 456 ] || fail "the press was recorded at ($x, $y)"

# --- Play back, with the mouse outside the window and never pressed. ---
xdotool mousemove 1020 760
started_at=$(date +%s.%N)
start_program "$copy" --replay "$saved"
fast_forward_until "make cache:album03" 60
took=$(calc "$(date +%s.%N) - $started_at")
wait_for_line "make cache:album03" 1
sleep 0.5
quit playback
grep -qxF "seed:$(od -An -tu4 --endian=little -N 4 "$saved" | tr -d ' ' | awk '{ print ($1 >= 2^31) ? $1 - 2^32 : $1 }')" \
    "$work/playback.stdout" || fail "the seed line is not the file's seed"
diff -u <(comparable "$work/record.stdout") <(comparable "$work/playback.stdout" header) ||
    fail "the playback's standard output differs from the recording's"

# --- Play back all but the press and what follows it: no album opens. ---
head -c $((header_bytes + 4 * press)) "$saved" >"$work/bin/replay/cut.rpy"
start_program "$copy" --replay "$work/bin/replay/cut.rpy"
# Three times as long as the whole playback took to open the album.
fast_forward_until "make cache:album03" "$(calc "int($took * 3 + 5)")"
sleep 1
quit cut
! grep -qxF "make cache:album03" "$work/cut.stdout" || fail "the album opened without the recorded press"

echo "ok: press in frame $((press + 1)) of ${#words[@]}; the playback opened album 3 after $took s"
