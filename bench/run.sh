#!/usr/bin/env bash
# `make bench`: builds in Release (build-release/), runs the engine's
# benchmarks and the probes of the real program and platform layer, prints a
# short table and writes the figures to build/bench.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release
bin=$root/build-release/bin
work=$(mktemp -d /tmp/tx-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Headless, on SDL's software renderer, with a single-copy lock of its own so
# that a running copy of the program is left alone.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export TX_INSTANCE_LOCK=$work/lock

load_before=$(cut -d' ' -f1 /proc/loadavg)
echo "engine benchmarks..."
"$bin/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/engine.json" --benchmark_out_format=json >/dev/null
echo "engine against plain SDL..."
"$bin/sdl_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/sdl.json" --benchmark_out_format=json >/dev/null
echo "the gallery, paced, fast-forwarded, albums and a script (about a minute)..."
(cd "$work" && "$bin/gallery_probe" gallery >"$work/gallery.txt")
echo "start-up..."
(cd "$work" && "$bin/gallery_probe" startup 15 >"$work/startup.txt")
load_after=$(cut -d' ' -f1 /proc/loadavg)

mkdir -p build
python3 bench/report.py "$work" build/bench.json "$(nproc)" "$load_before" "$load_after"
