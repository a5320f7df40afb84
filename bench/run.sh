#!/usr/bin/env bash
# `make bench`: builds in Release (build-release/), runs the engine's
# benchmarks and the probes of the real program and platform layer, prints a
# short table and writes the figures to build/bench.json. Ends with status 1
# when a figure misses its goal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release
bin=$root/build-release/bin
work=$(mktemp -d /tmp/tx-bench.XXXXXX)
xvfb_pid=""
busy_pids=()
stop_busy() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    busy_pids=()
}
start_busy() {
    for _ in $(seq "$1"); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
}
cleanup() {
    stop_busy
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Headless, on SDL's software renderer, with a single-copy lock of its own so
# that a running copy of the program is left alone.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export TX_INSTANCE_LOCK=$work/lock

# The layer's renderer line comes at every start of a probe; the window
# probes' own are kept.
quiet() { grep -v '^tx: renderer: ' >&2 || true; }

uptime_before=$(uptime)
load_before=$(cut -d' ' -f1 /proc/loadavg)
echo "engine benchmarks..."
"$bin/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/engine.json" --benchmark_out_format=json >/dev/null
echo "engine against plain SDL..."
"$bin/sdl_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/sdl.json" --benchmark_out_format=json >/dev/null 2> >(quiet)
echo "the gallery, paced, fast-forwarded, albums and a script (about a minute)..."
(cd "$work" && "$bin/gallery_probe" gallery >"$work/gallery.txt" 2> >(quiet))
echo "start-up..."
(cd "$work" && "$bin/gallery_probe" startup 15 >"$work/startup.txt" 2> >(quiet))

# One busy process per core beside the paced gallery.
echo "the paced gallery beside $(nproc) busy processes (about 30 s)..."
start_busy "$(nproc)"
(cd "$work" && "$bin/gallery_probe" paced loaded >"$work/loaded.txt" 2> >(quiet))
uptime_loaded=$(uptime)
stop_busy

# A real window on a display of the bench's own: the program with the
# renderer the layer chooses, then the same run forced to the software
# renderer on the X server's own framebuffer. One at a time: two copies at
# once make each other's flips wait on their X servers (a p99 of 6 ms against
# 2.7 for a flip alone).
echo "the gallery and an album in a real window, two ways (about two minutes)..."
source tests/program/xvfb.sh
xvfb_start "$work" 1024x768x24 || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
mkdir -p "$work/window"
# A command on that display with the renderer left to the layer, unless the
# command names one itself (through env).
in_window() {
    (
        unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
        cd "$work/window"
        "$@"
    )
}
in_window "$bin/gallery_probe" window >"$work/window.txt"
in_window env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$bin/gallery_probe" window native_fb_ \
    >"$work/native.txt"
# The page in headless Chromium without a GPU, the whole browser's
# processor time: when the browser build is there or can be made.
echo "the page in headless Chromium (about a minute)..."
if (unset SDL_VIDEODRIVER SDL_AUDIODRIVER SDL_RENDER_DRIVER; make -s web) >"$work/web.log" 2>&1; then
    /usr/bin/python3 bench/page_probe.py build/web "$work" >"$work/page.txt" || echo "the page probe failed" >&2
else
    echo "no browser build (make web, $work/web.log): the page's figures are left out" >&2
    echo "page_skipped 1" >"$work/page.txt"
fi
load_after=$(cut -d' ' -f1 /proc/loadavg)
uptime_after=$(uptime)
# The window's flips beside one busy process per two cores, then per core:
# with every core taken the X server itself waits for one.
echo "the gallery's flips beside $(( $(nproc) / 2 )), then $(nproc) busy processes (about a minute)..."
start_busy $(( $(nproc) / 2 ))
in_window "$bin/gallery_probe" presents half_loaded >"$work/presents_half_loaded.txt"
stop_busy
start_busy "$(nproc)"
in_window "$bin/gallery_probe" presents loaded >"$work/presents_loaded.txt"
stop_busy

mkdir -p build
python3 bench/report.py "$work" build/bench.json "$(nproc)" "$load_before" "$load_after" \
    "$uptime_before" "$uptime_loaded" "$uptime_after"
