#!/usr/bin/env bash
# Every line ctest prints for a test must fit 120 columns and say which case
# it is: no parameter bytes, no bare case index.
# ctest pads every name to the longest one, so the widest line is
#   "NNN/NNN Test #NNN: " + longest name + " ..." + "   Passed   12.34 sec".
set -euo pipefail
build=$1

mapfile -t names < <(ctest --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: //p')
[ "${#names[@]}" -gt 0 ] || { echo "ctest lists no tests in $build"; exit 1; }

digits=${#names[@]}
digits=${#digits}
longest_allowed=$((120 - 2 * digits - 38))
bad=0
for name in "${names[@]}"; do
    if [ "${#name}" -gt "$longest_allowed" ]; then
        echo "longer than $longest_allowed characters (${#name}): $name"
        bad=1
    fi
    if [[ $name == *"byte object"* || $name == *"GetParam()"* || $name =~ /[0-9]+$ ]]; then
        echo "does not name its case: $name"
        bad=1
    fi
done
exit "$bad"
