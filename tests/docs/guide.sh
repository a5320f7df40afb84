#!/usr/bin/env bash
# The guide's code is compiled code: every C++, CMake or shell block in
# docs/engine.md is introduced by a line <!-- code: FILE NAME --> and must be,
# line for line, the part of FILE between "guide: NAME" and "guide: end"
# (less its common indentation). FILE is compiled or run by the build or the
# tests. With --update the blocks are rewritten from the sources instead.
set -euo pipefail
root=$1
update=${2:-}
doc=$root/docs/engine.md

# region FILE NAME: the marked part of FILE, dedented; fails unless marked once.
region() {
    awk -v name="$2" '
        !inside && index($0, "guide: " name) && $0 ~ ("guide: " name "[[:space:]]*$") { inside = 1; found++; next }
        inside && $0 ~ /guide: end[[:space:]]*$/ { inside = 0; next }
        inside { lines[n++] = $0 }
        END {
            if (found != 1 || inside) exit 3
            min = -1
            for (i = 0; i < n; i++) if (lines[i] ~ /[^ ]/) { match(lines[i], /^ */); if (min < 0 || RLENGTH < min) min = RLENGTH }
            for (i = 0; i < n; i++) print substr(lines[i], min + 1)
        }' "$1"
}

mapfile -t lines <"$doc"
out=()
bad=0
blocks=0
i=0
while [ "$i" -lt "${#lines[@]}" ]; do
    line=${lines[$i]}
    if [[ $line =~ ^\<!--\ code:\ ([^ ]+)\ ([^ ]+)\ --\>$ ]]; then
        file=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        fence=${lines[$((i + 1))]:-}
        if [[ ! $fence =~ ^\`\`\`[a-z]+$ ]]; then
            echo "docs/engine.md:$((i + 1)): $file $name: no code block follows"
            bad=1
            out+=("$line")
            i=$((i + 1))
            continue
        fi
        j=$((i + 2))
        shown=()
        while [ "$j" -lt "${#lines[@]}" ] && [ "${lines[$j]}" != '```' ]; do
            shown+=("${lines[$j]}")
            j=$((j + 1))
        done
        blocks=$((blocks + 1))
        if ! code=$(region "$root/$file" "$name"); then
            echo "docs/engine.md:$((i + 1)): $file has no single part marked \"guide: $name\""
            bad=1
            code=$(printf '%s\n' "${shown[@]}")
        fi
        if [ "$(printf '%s\n' "${shown[@]}")" != "$code" ]; then
            if [ "$update" = --update ]; then
                echo "updated: $file $name"
            else
                echo "docs/engine.md:$((i + 3)): the block differs from $file ($name):"
                diff <(printf '%s\n' "${shown[@]}") <(printf '%s\n' "$code") | sed 's/^/    /' || true
                bad=1
            fi
        fi
        out+=("$line" "$fence")
        mapfile -t -O "${#out[@]}" out <<<"$code"
        out+=('```')
        i=$((j + 1))
        continue
    fi
    if [[ $line =~ ^\`\`\`(cpp|cmake|sh)$ ]]; then
        echo "docs/engine.md:$((i + 1)): a ${BASH_REMATCH[1]} block without <!-- code: FILE NAME -->"
        bad=1
    fi
    out+=("$line")
    i=$((i + 1))
done
[ "$blocks" -gt 0 ] || { echo "docs/engine.md: no checked code blocks"; bad=1; }
if [ "$update" = --update ]; then
    printf '%s\n' "${out[@]}" >"$doc"
fi
exit "$bad"
