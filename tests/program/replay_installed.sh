#!/usr/bin/env bash
# A copy whose replay/ beside it takes no files, as an installed one's:
#   replay_installed.sh PROGRAM CASE
# with no replay/ beside the program (no_folder), or one on a read-only mount
# (read_only), a recording made in a real window goes into the user's own
# replay folder ($XDG_DATA_HOME/tx/replay/, under Wine its prefix's
# %APPDATA%\tx\replay\), the two files whole and alike, standard error says
# where, the run ends with status 0; and --replay with the bare name, from a
# working directory without it, plays that file.
program=$1
case_name=$2
source "$(dirname "$0")/harness.sh"
copy=$(private_copy "$program")
name="take-$$.rpy"
run=("$copy")

case $case_name in
no_folder) rmdir "$work/bin/replay" ;;
read_only)
    unshare -r -m true 2>/dev/null || { echo "skipped: no mount namespace here"; exit 77; }
    run=(unshare -r -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' \
        "$work/bin/replay" "$copy")
    ;;
*) fail "unknown case $case_name" ;;
esac

start_program "${run[@]}" --record "$name"
wait_until 1.0
xdotool mousemove --window "$window" 400 300 click 1
xdotool key Escape
wait_exit 30
[ "$status" = 0 ] || fail "recording: exit status $status"
said=$(sed -n "s/^$program_name: replay\/ beside the program cannot be written, so the recording goes to //p" "$work/stderr")
[ -n "$said" ] || fail "not said where the recording went"
if [ -n "${TX_PROGRAM_RUNNER:-}" ]; then
    [[ $said == 'C:\users\'*'\AppData\Roaming\tx\replay\' ]] || fail "not the prefix's roaming folder: $said"
    folder=$(echo "$said" | sed -e 's#^C:#'"$WINEPREFIX"'/drive_c#' -e 's#\\#/#g')
else
    folder=$work/data-home/tx/replay/
    [ "$said" = "$folder" ] || fail "said $said, not the user's replay folder"
fi
trap 'rm -f "$folder/$name"; cleanup' EXIT
[ -s "$folder/$name" ] || fail "no $name in $folder"
cmp -s "$folder/$name" "$folder/new.rpy" || fail "new.rpy and $name differ"
size=$(stat -c %s "$folder/$name")
[ "$size" -ge 20 ] && [ $(((size - 20) % 4)) = 0 ] || fail "$size bytes are no header and whole frames"
[ -z "$(ls -A "$work/bin/replay" 2>/dev/null)" ] || fail "something was written beside the program"
! grep -q "not saved" "$work/stderr" || fail "a file was not saved"

seed=$(od -An -td4 --endian=little -N 4 "$folder/$name" | tr -d ' ')
start_program "$copy" --replay "$name"
wait_for_line "seed:$seed" 10
[ "$(window_title "$window")" = "score:0 chain:0 level:0" ] || fail "the window does not show the replay's header"
quit_with_escape 30
echo "ok: $case_name: recorded into $said, played back by its name"
