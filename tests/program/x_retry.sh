#!/usr/bin/env bash
# The harness itself: a copy that could not open the X display at start-up is
# started once more, and the check goes on with the second copy. Here the
# first start fails as the program does when its X connection fails.
program=$1
source "$(dirname "$0")/harness.sh"

starter="$work/flaky-start"
cat >"$starter" <<SCRIPT
#!/bin/sh
if [ ! -e "$work/tried" ]; then
    : >"$work/tried"
    echo "tx: cannot open the X display \$DISPLAY: it opens on a second try; the first connection failed" >&2
    exit 1
fi
exec "$program" "\$@"
SCRIPT
chmod +x "$starter"
start_program "$starter" 2> >(tee "$work/harness.stderr" >&2)
grep -q "^note: the X connection failed at start-up; starting once more" "$work/harness.stderr" ||
    fail "no note of the second start"
quit_with_escape
echo "ok: started once more"
