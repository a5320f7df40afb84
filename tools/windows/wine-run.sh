#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh [NAME=VALUE...] PROGRAM [ARGS...]
# The assignments go into the program's environment; WINEPREFIX must be one of
# them or already set (Wine would otherwise fill ~/.wine). The prefix is made
# on first use, and a Wine server is kept running for it, so that each program
# starts in a fraction of a second and Wine's own helper processes never hold
# a program's output open after it has ended. With --prepare in place of the
# program it only makes the prefix, and leaves no server behind.
set -euo pipefail

while [ $# -gt 0 ] && [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    export "$1"
    shift
done
[ $# -gt 0 ] || { echo "usage: wine-run.sh [NAME=VALUE...] PROGRAM [ARGS...]" >&2; exit 2; }
[ -n "${WINEPREFIX:-}" ] || { echo "wine-run.sh: WINEPREFIX is not set" >&2; exit 2; }

export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer, no menu entries on the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# A server lingers this many seconds after its last program.
linger=${TX_WINE_LINGER:-120}

# Nothing started here keeps the lock or anyone's output.
quietly() { "$@" </dev/null >/dev/null 2>&1 8>&-; }

mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.lock"
flock 8
if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    quietly wineboot -i
    # Unmanaged windows close at once; managed ones wait for a window manager.
    quietly wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
    quietly wineserver -w
    touch "$WINEPREFIX/.ready"
fi
[ "$1" != --prepare ] || exit 0
# Exit status 0 means a new server: start Wine's services beside it.
if quietly wineserver "-p$linger"; then
    quietly wineboot
fi
exec 8>&-

# Now and then a randomised address space leaves no room where Wine maps its
# shared data ("failed to map the shared user data"); without randomisation
# the layout leaves that room free.
exec setarch "$(uname -m)" -R wine "$@"
