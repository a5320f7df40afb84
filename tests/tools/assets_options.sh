#!/usr/bin/env bash
# The asset tool's command line: --help prints the usage on standard output
# with status 0; an unknown option, a missing value or a missing folder print
# it on standard error with status 2 and write nothing; an argument that
# starts with "-" is never taken for the output folder, unless after "--".
# A link planted where a file goes is replaced by the file, never the file it
# points to written; a linked output folder is followed.
set -euo pipefail
tool=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tx-assets-options.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
usage="Usage: tx_assets [--set gallery|hello|stars] [--] OUTPUT_DIR"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
run() {
    rm -rf "$work/made" && mkdir "$work/made"
    set +e
    (cd "$work/made" && exec "$tool" "$@" >"$work/out" 2>"$work/err")
    status=$?
    set -e
}
made() { ls -A "$work/made"; }

run --help
[ "$status" = 0 ] || fail "--help: status $status"
[ "$(head -n1 "$work/out")" = "$usage" ] || fail "--help: no usage on standard output"
[ ! -s "$work/err" ] || fail "--help: $(cat "$work/err")"
[ -z "$(made)" ] || fail "--help wrote $(made)"
# Where the usage cannot be written, that is said, and it is a failure.
set +e
"$tool" --help >/dev/full 2>"$work/err"
status=$?
set -e
[ "$status" = 1 ] || fail "--help into a full device: status $status"
[ "$(cat "$work/err")" = "tx_assets: cannot write the usage: No space left on device" ] ||
    fail "--help into a full device: \"$(cat "$work/err")\""

# bad PROBLEM ARGUMENT...: status 2, the problem and the usage on standard error, nothing written.
bad() {
    local problem=$1
    shift
    run "$@"
    [ "$status" = 2 ] || fail "$*: status $status"
    [ ! -s "$work/out" ] || fail "$*: standard output is not empty"
    [ "$(head -n1 "$work/err")" = "tx_assets: $problem" ] || fail "$*: first line \"$(head -n1 "$work/err")\""
    grep -qxF "$usage" "$work/err" || fail "$*: no usage on standard error"
    [ -z "$(made)" ] || fail "$*: wrote $(made)"
}
bad "unknown option: --bogus" --bogus data
bad "unknown option: -h" -h
bad "--set needs a value" data --set
bad "--set needs a value" --set --help
bad "--set needs a value" --set= data
bad "unknown set: nope" --set nope data
bad "missing OUTPUT_DIR"
bad "unexpected argument: b" a b

# After "--" a folder may start with "-".
run --set hello -- -odd
[ "$status" = 0 ] || fail "-- -odd: status $status: $(cat "$work/err")"
[ -f "$work/made/-odd/img/ball.png" ] || fail "-- -odd: nothing written into -odd"
# Links: a picture and a sound pointing elsewhere, the output folder a link.
mkdir -p "$work/real/img" "$work/real/snd"
echo "someone else's" >"$work/elsewhere"
ln -s "$work/elsewhere" "$work/real/img/ball.png"
ln -s "$work/elsewhere" "$work/real/snd/click.wav"
rm -rf "$work/made" && mkdir "$work/made"
ln -s "$work/real" "$work/made/out"
(cd "$work/made" && "$tool" --set hello out >"$work/out" 2>"$work/err") || fail "links: status $?: $(cat "$work/err")"
[ "$(cat "$work/elsewhere")" = "someone else's" ] || fail "links: the file a link points to was written"
for file in img/ball.png snd/click.wav; do
    [ -f "$work/real/$file" ] && [ ! -L "$work/real/$file" ] && [ -s "$work/real/$file" ] ||
        fail "links: $file is not a file of its own"
done
[ -L "$work/made/out" ] && [ -f "$work/real/img/button.png" ] || fail "links: the linked output folder was not followed"
echo "ok: --help, misuses with status 2, an output folder only where one is meant, links replaced"
