#!/usr/bin/env bash
# scriptplay --check SCRIPT...: each script beside the program read as the
# player reads it, every problem on standard error as NAME.txt:LINE: ...,
# status 1 when one has an error, 0 when none has, 2 for a bad command line.
# It opens no window, no sound device and no lock, so it needs no display and
# runs beside a copy that plays.
program=$1
source "$(dirname "$0")/harness.sh"

# A copy of the program beside data of its own, with broken scripts.
mkdir -p "$work/prog"
copy_program "$work/prog/$(basename "$program")"
cp -rL "$(dirname "$program")/data" "$work/prog/"
copy="$work/prog/$(basename "$program")"
dat="$work/prog/data/dat"

printf '%s\n' "# a typo, a tab before the comment, too few fields" "Sleep,10" "" \
    $'\t# a note, with a comma' "new,1,title_back,400,300,255,0,0" >"$dat/typos.txt"
printf '%s\r\n' "# warnings only, with Windows line ends" "se,PageA@22" "new,1,title_back.png,400,300,255,0,0,1" \
    "sleep,1.5" "music,missing,-1" >"$dat/warned.txt"
{ printf '\xEF\xBB\xBF# a byte-order mark\n'; printf 'text,1,0,0,caf\xC3\xA9,0\n'; head -c 1500 /dev/zero | tr '\0' 'a'
    printf ',1\nsleep,x\n'; } >"$dat/encoded.txt"

# check CASE STATUS SCRIPT...: runs the check with no display, its lock at
# $lock (its own unless a script names another); sets $problems to its
# standard error, which must be all it wrote.
check() {
    local case=$1 expected=$2 own_lock=${lock:-$work/check.lock}
    shift 2
    [ -n "${lock:-}" ] || rm -f "$own_lock"
    rm -f "$work/check.raw"
    mkdir -p "$work/cwd"
    set +e
    (cd "$work/cwd" && unset DISPLAY && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/check.raw" \
        TX_INSTANCE_LOCK="$own_lock" exec timeout 20 "$copy" --check "$@" >"$work/check.out" 2>"$work/check.err")
    status=$?
    set -e
    plain_line_ends "$work/check.out" "$work/check.err"
    problems=$(cat "$work/check.err")
    [ "$status" = "$expected" ] || fail "$case: exit status $status, expected $expected: $problems"
    [ ! -s "$work/check.out" ] || fail "$case: standard output is not empty"
    [ -n "${lock:-}" ] || [ ! -e "$own_lock" ] || fail "$case: the lock was taken"
    [ ! -e "$work/check.raw" ] || fail "$case: the sound device was opened"
}

# expect CASE LINE...: the problems, exactly, in order.
expect() {
    local case=$1
    shift
    local wanted
    wanted=$(printf '%s\n' "$@")
    [ "$problems" = "$wanted" ] || fail "$case: problems differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$problems"))"
}

check demo 0 demo
expect demo

check typos 1 typos
expect typos \
    'typos.txt:2: error: unknown command "Sleep": commands are lower case, as in "sleep"' \
    'typos.txt:4: error: unknown command "# a note": the line looks like a comment but is not one, for a tab comes before "#", where only spaces may' \
    'typos.txt:5: error: new needs 9 fields, this line has 8'

check warned 0 warned
expect warned \
    'warned.txt:2: warning: se "PageA@22" has no extension: a sound is named with its file'"'"'s, as in "PageA@22.wav"' \
    'warned.txt:2: warning: se: there is no sound data/snd/PageA@22' \
    'warned.txt:3: warning: new "title_back.png" is looked for as data/img/title_back.png.png: name the picture without its extension' \
    'warned.txt:3: warning: new: there is no picture data/img/title_back.png.png' \
    'warned.txt:4: warning: field 1 (frames) "1.5" is not a decimal integer: it is read as 1' \
    'warned.txt:5: warning: music: there is no track data/bgm/missing.mp3'

check encoded 1 encoded
expect encoded \
    'encoded.txt:1: warning: the file starts with a UTF-8 byte-order mark: scripts are Shift_JIS, without one' \
    'encoded.txt:1: warning: the line looks like a comment but is not one: a byte-order mark comes before "#", where only spaces may; it runs as a line that does nothing' \
    'encoded.txt:2: warning: the line is UTF-8 text: scripts are Shift_JIS, so it shows as other characters' \
    "encoded.txt:3: warning: the line is longer than the reader's 1,023 bytes: it is split, and each piece runs as a line of its own" \
    "encoded.txt:3: error: unknown command \"$(head -c 477 /dev/zero | tr '\0' 'a')\"" \
    'encoded.txt:4: warning: field 1 (frames) "x" is not a decimal integer: it is read as 0'

# A picture beside the program, named from the script: a warning, no error.
cp "$work/prog/data/img/logo.png" "$work/prog/up.png"
printf '%s\n' "new,1,../../up,400,300,255,0,0,1" >"$dat/outside.txt"
check outside 0 outside
expect outside \
    'outside.txt:1: warning: new "../../up" reaches outside the data folder: the picture is looked for as data/img/../../up.png'

# What plays silently otherwise than meant, each at its line, and the hints:
# a command within two letters, a file named in other letter case.
printf '%s\n' "new,1,title_back,400,300,-20,0,90,1" "sleep,-5" "delete,7" "text,2,10,10,Hello, world,0,24" \
    "text,3,10,10,big,0,400" "slep,10" "music,ttttb,0" "new,4,Title_Back,400,300,255,0,0,1" >"$dat/mistakes.txt"
mistakes=(
    ':1: warning: field 5 (alpha) -20 is outside 0 to 255: the picture is not seen'
    ':1: warning: field 7 (angle) 90 is beyond a whole turn (6.28) in radians: did you mean degrees?'
    ':2: warning: field 1 (frames) -5 is negative: the line waits no frame'
    ':3: warning: delete: no earlier line shows id 7, so nothing is removed'
    ':4: warning: fields cannot hold a comma: the text is cut after "Hello"'
    ':5: warning: field 6 (font size) 400 is beyond 200: a few letters that large fill the screen'
    ':6: error: unknown command "slep": did you mean "sleep"?')
# Windows finds a file in any letter case: there those names play as they are.
[ -n "${TX_PROGRAM_RUNNER:-}" ] || mistakes+=(
    ':7: warning: music: there is no track data/bgm/ttttb.mp3: did you mean "ttttB"?'
    ':8: warning: new: there is no picture data/img/Title_Back.png: did you mean "title_back"?')
# mistakes_of NAME: the lines above for the script named so.
mistakes_of() { printf "$1%s\n" "${mistakes[@]}"; }

# NAME.txt names the same script as NAME; a path names any file, whose
# pictures and tracks are still those of the data folder.
for given in mistakes mistakes.txt; do
    check "$given" 1 "$given"
    expect "$given" "$(mistakes_of mistakes.txt)"
done
mkdir -p "$work/elsewhere"
cp "$dat/mistakes.txt" "$work/elsewhere/draft.txt"
for given in "$(program_view "$work/elsewhere/draft.txt")" ../elsewhere/draft.txt; do
    check "path $given" 1 "$given"
    expect "path $given" "$(mistakes_of "$given")"
done

# Several scripts: each is checked, and one error is enough for status 1. A
# script that cannot be read says why.
check several 1 demo nosuch warned
[[ "$(head -n1 <<<"$problems")" =~ ^nosuch\.txt:1:\ error:\ cannot\ read\ the\ script:\ .*nosuch\.txt:\ unreadable:\ . ]] ||
    fail "several: $problems"
[ "$(grep -c '^warned\.txt:' <<<"$problems")" = 6 ] || fail "several: the last script was not checked"
mkdir -p "$dat/folder.txt"
check "a folder" 1 folder
[[ "$problems" =~ ^folder\.txt:1:\ error:\ cannot\ read\ the\ script:\ .*folder\.txt:\ not\ a\ regular\ file$ ]] ||
    fail "a folder: $problems"

# A script that says it is empty and reads on, a /proc file linked in: read
# as far as a script may go, then told as an error, and the check ends.
if [ -z "${TX_PROGRAM_RUNNER:-}" ] && [ "$(head -c 8 /proc/self/pagemap 2>/dev/null | wc -c)" = 8 ]; then
    ln -s /proc/self/pagemap "$dat/endless.txt"
    check endless 1 endless
    tail -n1 <<<"$problems" | grep -qE '^endless\.txt:[0-9]+: error: the script goes on past 16 MB, more than a script may hold: it is read no further$' ||
        fail "endless: $(tail -n1 <<<"$problems")"
fi

# A bad command line.
check "no script" 2
grep -qE ': missing SCRIPT$' <<<"$problems" || fail "no script: $problems"
check "with a recording" 2 demo --record x.rpy

# --help lists it.
"$copy" --help >"$work/help" 2>&1
plain_line_ends "$work/help"
grep -q '^  --check  ' "$work/help" || fail "--help does not list --check"

# Beside a copy that plays the demo, under the same lock.
start_program "$copy" demo
lock=$work/instance.lock check "beside a running copy" 0 demo
expect "beside a running copy"
quit_with_escape
echo "ok: --check names each problem's line, plays nothing and ends with 0, 1 or 2"
