#!/usr/bin/env bash
# The command line: --help and --version answer on standard output with
# status 0 (1, saying so, where it cannot be written); an unknown option, a
# missing value or a recording's name that is a path prints the usage on
# standard error with status 2. None of them starts the platform or opens a
# window.
# With OPERAND (the script player's SCRIPT) the program needs that one argument;
# the options after it are the program's own, as its usage shows them ("--from
# LINE").
program=$1
version=$2
operand=${3:-}
own=("${@:4}")
source "$(dirname "$0")/harness.sh"
name=$program_name
usage="Usage: $name [--record NAME | --replay PATH]"
for option in "${own[@]}"; do usage+=" [$option]"; done
usage+="${operand:+ $operand}"

start_xvfb
mkdir -p "$work/cwd"

# answer CASE ARGUMENT...: runs the program to its end; sets $status.
answer() {
    local case=$1
    shift
    rm -f "$work/instance.lock" "$work/audio.raw"
    set +e
    (cd "$work/cwd" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
        TX_INSTANCE_LOCK="$work/instance.lock" exec timeout 20 "$program" "$@" >"$work/stdout" 2>"$work/stderr")
    status=$?
    set -e
    plain_line_ends "$work/stdout" "$work/stderr"
    # The platform takes its lock and opens the sound device before any window.
    [ ! -e "$work/instance.lock" ] || fail "$case: the platform was started"
    [ ! -e "$work/audio.raw" ] || fail "$case: the sound device was opened"
}

answer help --help
[ "$status" = 0 ] || fail "--help: exit status $status"
head -n1 "$work/stdout" | grep -qxF "$usage" || fail "--help: no usage on standard output"
for option in ${operand:+"$operand"} "${own[@]}" "--record NAME" "--replay PATH" --help --version; do
    grep -qF -- "  $option " "$work/stdout" || fail "--help: the usage does not list $option"
done
[ ! -s "$work/stderr" ] || fail "--help: standard error is not empty"

answer version --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(cat "$work/stdout")" = "$name $version" ] || fail "--version: \"$(cat "$work/stdout")\", expected \"$name $version\""
[ ! -s "$work/stderr" ] || fail "--version: standard error is not empty"

# Into a full device: the answer is lost, and that is said, with status 1.
# (Wine has no such device.)
if [ -z "${TX_PROGRAM_RUNNER:-}" ]; then
    for option in --help --version; do
        what=$([ "$option" = --help ] && echo usage || echo version)
        set +e
        (cd "$work/cwd" && TX_INSTANCE_LOCK="$work/instance.lock" exec timeout 20 "$program" "$option" >/dev/full 2>"$work/stderr")
        status=$?
        set -e
        [ "$status" = 1 ] || fail "$option into a full device: exit status $status"
        [ "$(cat "$work/stderr")" = "$name: cannot write the $what: No space left on device" ] ||
            fail "$option into a full device: \"$(cat "$work/stderr")\""
    done
fi

# bad CASE PROBLEM ARGUMENT...: status 2, the problem and the usage on standard error only.
bad() {
    local case=$1 problem=$2
    shift 2
    answer "$case" "$@"
    [ "$status" = 2 ] || fail "$case: exit status $status"
    [ ! -s "$work/stdout" ] || fail "$case: standard output is not empty"
    [ "$(head -n1 "$work/stderr")" = "$name: $problem" ] || fail "$case: first line \"$(head -n1 "$work/stderr")\""
    grep -qxF "$usage" "$work/stderr" || fail "$case: no usage on standard error"
}
bad "unknown option" "unknown option: --bogus" --bogus
bad "missing value" "--record needs a value" --record
bad "missing value before an option" "--replay needs a value" --replay --record x
# A recording goes inside replay/ beside the program, nowhere else.
for given in ../up.rpy /tmp/x.rpy 'sub\x.rpy' ..; do
    bad "the recording's name $given" "--record takes a file name inside replay/, not a path: $given" --record "$given"
    grep -qF "is a file name inside replay/" "$work/stderr" || fail "$given: the usage does not say what NAME is"
done
if [ -n "$operand" ]; then
    bad "no operand" "missing $operand"
    bad "two operands" "unexpected argument: b" a b
else
    bad "an operand" "unexpected argument: a" a
fi

echo "ok: --help, --version, an unknown option, missing values and operands"
