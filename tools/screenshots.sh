#!/usr/bin/env bash
# Remakes the README's screenshots in docs/ from a real run of the program,
# driven by the whole-program gallery check under Xvfb, and the pictures of
# the sprite effects (tools/effects-shots.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
make build
bash tools/effects-shots.sh --no-build
SHOTS_DIR="$PWD/docs" bash tests/program/gallery.sh "$PWD/build/bin/gallery" "$PWD/build/bin/audio_level"
