#!/usr/bin/env bash
# Every piece of process state the engine's and the platform's libraries
# keep is listed in app/EngineState.h, by the file it lives in: each object
# in their writable data (.data, .bss) must be named there, under its file.
# Arguments: the list's header, then the libraries.
set -euo pipefail
list=$1
shift

# "FILE NAME" for each object a library writes to, FILE without its folder.
objects() {
    objdump -t -C "$1" | awk '
        /^[^ ]+\.o: +file format/ { file = $1; sub(/\.o:$/, "", file); next }
        $3 == "O" && $4 ~ /^\.(t?bss|t?data)(\.rel\.local)?$/ {
            name = $0
            sub(/^.*[0-9a-f]{16} +/, "", name)
            if (name ~ /^DW\.ref\.|^guard variable|^\./) next
            sub(/\[abi:[^]]*\]/, "", name)
            n = split(name, parts, "::")
            print file, parts[n]
        }'
}

# The names the list gives a file: its entry, "//   path/FILE: ...", and the
# lines indented under it.
listed() {
    awk -v file="$1" '
        /^\/\/   [^ ]+: / {
            path = $2; sub(/:$/, "", path)
            n = split(path, parts, "/")
            inside = parts[n] == file
            if (inside) print
            next
        }
        /^\/\/       / { if (inside) print; next }
        { inside = 0 }' "$list" | tr -c 'A-Za-z0-9_\n' ' '
}

found=0
bad=0
while read -r file name; do
    found=$((found + 1))
    if ! listed "$file" | grep -qw -- "$name"; then
        echo "$file: $name is state that app/EngineState.h does not list (and its reset may not know)" >&2
        bad=1
    fi
done < <(for library in "$@"; do objects "$library"; done | sort -u)
# The check reads what objdump says; saying nothing would pass it by default.
[ "$found" -gt 10 ] || { echo "only $found objects found: objdump's output is not what this reads" >&2; exit 1; }
exit $bad
