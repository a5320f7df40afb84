#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as
# arguments, skipping those already there; through sudo when not root.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libfontconfig-dev fonts-ipafont-gothic
    libgtest-dev libbenchmark-dev
    libmp3lame-dev
    xvfb xdotool x11-utils imagemagick evilwm
    # The Debian package: help2man writes its manual pages, dpkg-dev's
    # dpkg-shlibdeps its dependencies.
    help2man dpkg-dev
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Another install running at the same time is waited for, not failed on.
wait_lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${wait_lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
