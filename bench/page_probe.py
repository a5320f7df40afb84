#!/usr/bin/python3
"""The page's cost in headless Chromium without a GPU: the processor time of
the whole browser process tree over wall time, in the steady gallery and in
album 1's view, the program started as a person would (Space held through
the intro, a click on the button). Prints "key value" lines, as the other
probes do.

page_probe.py PAGE_DIR WORK_DIR
"""

import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import page_test  # noqa: E402

# Seconds each figure is measured over.
SPAN = 20.0
TICK = os.sysconf("SC_CLK_TCK")


def tree_seconds(root):
    """Processor seconds of `root` and all below it, the children it has
    reaped included: a helper that ends meanwhile still counts."""
    parents, times = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = sum(int(v) for v in fields[11:15])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += times.get(pid, 0)
        todo += [child for child, parent in parents.items() if parent == pid]
    return total / TICK


def cores(browser):
    start_cpu, start = tree_seconds(browser.process.pid), time.monotonic()
    time.sleep(SPAN)
    return (tree_seconds(browser.process.pid) - start_cpu) / (time.monotonic() - start)


# Each frame shown on the 2D canvas is one putImageData: when they came.
COUNT_FRAMES = """
    window.txShown = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.txShown.push(performance.now());
        return put.apply(this, args);
    };
"""


def frame_gaps(page):
    """The periods between the frames shown since the last call, in ms."""
    shown = page.evaluate("window.txShown.splice(0)")
    return sorted(b - a for a, b in zip(shown, shown[1:]))


def main():
    page_dir, work = sys.argv[1:3]
    profile = os.path.join(work, "page-profile")
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    server = page_test.serve(page_dir)
    browser = page_test.Browser(profile)
    try:
        page = page_test.Page(browser)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_FRAMES)
        page.open("http://127.0.0.1:%d/index.html" % server.server_address[1])
        page.wait_for_line("make cache:s_album07_on", 30)
        renderer = [text for _, text, _ in page.lines if text.startswith("tx: renderer: ")]
        print("page_renderer_is_software", 1 if renderer and renderer[0].startswith("tx: renderer: software") else 0)
        page.hold_key_until(" ", "Space", 32, "make cache:ptcl", 15)
        page.pump(2.0)
        frame_gaps(page)
        print("page_cpu_cores_gallery %.4f" % cores(browser))
        gaps = frame_gaps(page)
        if gaps:
            print("page_gallery_frame_median_ms %.2f" % gaps[len(gaps) // 2])
            print("page_gallery_frame_p99_ms %.2f" % gaps[int(len(gaps) * 0.99)])
            print("page_gallery_frames_per_s %.2f" % (1000.0 / (sum(gaps) / len(gaps))))
        page.click(56, 280)
        page.wait_for_line("make cache:album01", 5)
        # The title and the belts fade out first.
        page.pump(8.0)
        frame_gaps(page)
        print("page_cpu_cores_album %.4f" % cores(browser))
        print("page_album_frames_shown_per_s %.2f" % (len(frame_gaps(page)) / SPAN))
        if page.problems:
            print("page problems:", page.problems, file=sys.stderr)
            return 1
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
