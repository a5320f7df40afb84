"""Gathers the figures of one `make bench` run: a table on the terminal and
the same figures in a JSON file."""
import json
import re
import sys

work, out_path, cores, load_before, load_after = sys.argv[1:6]

# key, goal text, check
GOALS = [
    ("engine_ns_per_sprite", "<= 25", lambda v: v <= 25),
    ("sdl_ratio_1k", "<= 1.02", lambda v: v <= 1.02),
    ("sdl_ratio_5k", "<= 1.02", lambda v: v <= 1.02),
    ("invisible_draws_per_frame", "0", lambda v: v == 0),
    ("pacing_median_ms", "21", lambda v: round(v) == 21),
    ("pacing_p99_ms", "<= 22", lambda v: v <= 22),
    ("wait_cpu_share", "<= 0.02", lambda v: v <= 0.02),
    ("fastforward_ratio_to_limit", ">= 0.8", lambda v: v >= 0.8),
    ("allocs_per_frame_menu", "0", lambda v: v == 0),
    ("allocs_per_frame_album", "0", lambda v: v == 0),
    ("allocs_per_frame_script", "0", lambda v: v == 0),
    ("queue_growth_ratio", "<= 2", lambda v: v <= 2),
    ("startup_ms", "<= 150", lambda v: v <= 150),
    ("peak_anon_mb", "<= 48", lambda v: v <= 48),
]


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
for name in ("gallery.txt", "startup.txt"):
    with open(f"{work}/{name}") as f:
        for text in f:
            m = line.match(text.strip())
            if m:
                extra[m.group(1)] = float(m.group(2))
keys = {k for k, _, _ in GOALS}
for k, v in extra.items():
    (figures if k in keys else figures.setdefault("details", {})).__setitem__(k, v)

missing = [k for k, _, _ in GOALS if k not in figures]
figures["cores"] = int(cores)
figures["load_average"] = [float(load_before), float(load_after)]

print(f"\n{'figure':<28} {'value':>10}  {'goal':<8}")
for key, goal, ok in GOALS:
    if key not in figures:
        print(f"{key:<28} {'missing':>10}  {goal:<8} MISS")
        continue
    v = figures[key]
    print(f"{key:<28} {v:>10.4g}  {goal:<8} {'ok' if ok(v) else 'MISS'}")
print(f"cores {cores}, load average {load_before} before, {load_after} after")

with open(out_path, "w") as f:
    json.dump(figures, f, indent=2, sort_keys=True)
    f.write("\n")
print(f"written to {out_path}")
sys.exit(1 if missing else 0)
