#!/usr/bin/env bash
# The Linux build's packages plus what the browser build needs: Emscripten,
# dpkg-dev and xz-utils to unpack Debian's sources of the libraries,
# fontconfig's fc-match to find the font the page carries; and for its test,
# Chromium driven over the DevTools protocol from Python.
set -euo pipefail
exec bash "$(dirname "$0")/../install-deps.sh" \
    emscripten dpkg-dev xz-utils fontconfig chromium python3-websocket
