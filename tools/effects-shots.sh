#!/usr/bin/env bash
# Remakes docs/burst.png and docs/afterimage.png: the engine's own frame loop
# on the SDL backend under its headless drivers (tools/effects-shot/).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = --no-build ] || make build
lock_dir=$(mktemp -d /tmp/tx-effects-shots.XXXXXX)
trap 'rm -rf "$lock_dir"' EXIT
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy TX_INSTANCE_LOCK="$lock_dir/lock" \
    build/bin/effects_shot docs >/dev/null
