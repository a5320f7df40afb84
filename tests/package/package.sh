# Shared by the package checks: what each package is expected to hold and do
# comes from its facts file (tx-gallery.facts, stars.facts), and the game's
# run from its start to Escape is checked the same way for every package.
#   source package.sh FACTS PACKAGE
# fails unless PACKAGE is there, brings in the harness and sets the facts.
[ -f "$2" ] || { echo "FAIL: no $2: make package first" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../program/harness.sh"

# The whole-program checks' folder, which facts may name files of.
program_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")/../program" && pwd)
# shellcheck source=/dev/null
source "$1"
for fact in id commands data data_files user_folder windows_files web_files web_pages; do
    [ -n "$(declare -p "$fact" 2>/dev/null)" ] || fail "$1 does not say $fact"
done

# started_and_ended: the running program's start-up as the facts have it
# (the exact lines of start_expected, or each of start_lines in time), then
# Escape ends it in order: the last line counts the pictures loaded and let go.
started_and_ended() {
    if [ -n "${start_expected:-}" ]; then
        wait_until 1.0
        quit_with_escape 30
        diff -u "$start_expected" "$work/stdout" || fail "the start-up lines differ"
        return 0
    fi
    local line
    for line in "${start_lines[@]}"; do wait_for_line "$line" 30; done
    quit_with_escape 30
    [[ $(tail -n1 "$work/stdout") =~ ^graph\ load:[0-9]+\ delete:[0-9]+$ ]] ||
        fail "no orderly shutdown: $(tail -n1 "$work/stdout")"
}
