#!/usr/bin/env bash
# The Linux build's packages plus what the Windows build needs: MinGW-w64 with
# POSIX threads, Wine to run the result, dpkg-dev to unpack Debian's sources
# of the libraries, GoogleTest's sources.
set -euo pipefail
exec bash "$(dirname "$0")/../install-deps.sh" \
    mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
    wine wine64 dpkg-dev xz-utils googletest
