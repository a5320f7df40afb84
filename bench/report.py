"""Gathers the figures of one `make bench` run: a table on the terminal and
the same figures in a JSON file. Ends with status 1 when a figure misses its
goal or is missing, once the whole table is printed."""
import json
import re
import sys

work, out_path, cores, load_before, load_after = sys.argv[1:6]
uptimes = sys.argv[6:9]

# key, goal text, check (None: reported, no goal)
GOALS = [
    ("engine_ns_per_sprite", "<= 25", lambda v: v <= 25),
    ("sdl_ratio_1k", "<= 1.02", lambda v: v <= 1.02),
    ("sdl_ratio_5k", "<= 1.02", lambda v: v <= 1.02),
    ("invisible_draws_per_frame", "0", lambda v: v == 0),
    ("pacing_median_ms", "21", lambda v: round(v) == 21),
    ("pacing_p99_ms", "<= 22", lambda v: v <= 22),
    ("wait_cpu_share", "<= 0.02", lambda v: v <= 0.02),
    ("wait_cpu_share_loaded", "<= 0.02", lambda v: v <= 0.02),
    ("pacing_p99_loaded_ms", "report", None),
    ("fastforward_ratio_to_limit", ">= 0.8", lambda v: v >= 0.8),
    ("allocs_per_frame_menu", "0", lambda v: v == 0),
    ("allocs_per_frame_album", "0", lambda v: v == 0),
    ("allocs_per_frame_script", "0", lambda v: v == 0),
    ("queue_growth_ratio", "<= 2", lambda v: v <= 2),
    ("startup_ms", "<= 150", lambda v: v <= 150),
    ("peak_anon_mb", "<= 48", lambda v: v <= 48),
    ("window_cpu_cores_gallery", "<= 0.20", lambda v: v <= 0.20),
    ("window_cpu_cores_album", "<= 0.02", lambda v: v <= 0.02),
    ("window_cpu_ratio_to_native_fb", "<= 1.3", lambda v: v <= 1.3),
    ("present_p99_ms", "<= 23", lambda v: v <= 23),
    ("present_p99_half_loaded_ms", "<= 23", lambda v: v <= 23),
    ("present_p99_loaded_ms", "report", None),
    ("page_cpu_cores_gallery", "<= 0.30", lambda v: v <= 0.30),
    ("page_cpu_cores_album", "<= 0.20", lambda v: v <= 0.20),
]
# Measured only where the browser build can be made.
PAGE_KEYS = {"page_cpu_cores_gallery", "page_cpu_cores_album"}


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}


def find(runs, prefix):
    for name, run in runs.items():
        if name.startswith(prefix):
            return run
    raise KeyError(prefix)


def to_ns(run):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
    return run["real_time"] * scale


figures = {}
engine = medians(f"{work}/engine.json")
figures["engine_ns_per_sprite"] = to_ns(find(engine, "BM_EngineSprites/10000")) / 10000
figures["queue_growth_ratio"] = to_ns(find(engine, "BM_QueueFirstFrame")) / to_ns(find(engine, "BM_QueueSteadyFrame"))
sdl = medians(f"{work}/sdl.json")
figures["sdl_ratio_1k"] = find(sdl, "BM_EngineOverPlainSdl/1000")["ratio"]
figures["sdl_ratio_5k"] = find(sdl, "BM_EngineOverPlainSdl/5000")["ratio"]

line = re.compile(r"^([a-z0-9_]+) (-?[0-9.]+)$")
extra = {}
for name in ("gallery.txt", "startup.txt", "loaded.txt", "window.txt", "native.txt", "presents_half_loaded.txt",
             "presents_loaded.txt", "page.txt"):
    try:
        with open(f"{work}/{name}") as f:
            for text in f:
                m = line.match(text.strip())
                if m:
                    extra[m.group(1)] = float(m.group(2))
    except FileNotFoundError:
        pass
if "window_cpu_cores_gallery" in extra and extra.get("native_fb_window_cpu_cores_gallery"):
    extra["window_cpu_ratio_to_native_fb"] = (
        extra["window_cpu_cores_gallery"] / extra["native_fb_window_cpu_cores_gallery"])
keys = {k for k, _, _ in GOALS}
for k, v in extra.items():
    (figures if k in keys else figures.setdefault("details", {})).__setitem__(k, v)

figures["cores"] = int(cores)
figures["load_average"] = [float(load_before), float(load_after)]
figures["uptime"] = {"before": uptimes[0], "loaded": uptimes[1], "after": uptimes[2]}

failed = []
print(f"\n{'figure':<30} {'value':>10}  {'goal':<8}")
for key, goal, ok in GOALS:
    if key not in figures and key in PAGE_KEYS and figures.get("details", {}).get("page_skipped"):
        print(f"{key:<30} {'skipped':>10}  {goal:<8} (no browser build)")
        continue
    if key not in figures:
        print(f"{key:<30} {'missing':>10}  {goal:<8} MISS")
        failed.append(key)
        continue
    v = figures[key]
    verdict = "" if ok is None else "ok" if ok(v) else "MISS"
    if verdict == "MISS":
        failed.append(key)
    print(f"{key:<30} {v:>10.4g}  {goal:<8} {verdict}")
print(f"cores {cores}, load average {load_before} before, {load_after} after")
for when, text in zip(("before", "loaded", "after"), uptimes):
    print(f"uptime {when}: {text.strip()}")

with open(out_path, "w") as f:
    json.dump(figures, f, indent=2, sort_keys=True)
    f.write("\n")
print(f"written to {out_path}")
if failed:
    print(f"missed: {', '.join(failed)}")
sys.exit(1 if failed else 0)
