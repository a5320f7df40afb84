#!/usr/bin/python3
"""The browser page played as a person would, in Debian's headless Chromium
driven over the DevTools protocol, in real time (the frame wait runs the
clock itself: virtual time would never move on).

page_test.py PAGE_DIR HOST_BIN_DIR

The gallery: its start-up lines in order, SDL's software renderer chosen on
SwiftShader, Space fast-forwards the intro, a click opens album 1 (the
canvas against the native frame), Escape ends it under the "ended" overlay.
On a phone (390 x 844 at a device pixel ratio of 3, touch): a backing store
of three pixels per CSS pixel, sound from the first tap, swipes
fast-forwarding, a tap opening album 1 and a long press closing it. The
script player: the demo's Japanese text against the native frame, a script
opened through the file input played, a failing one shown in the page's
dialog with its line. A data download that fails: the message and Retry.
None throws or opens a browser dialog. Screenshots (page.png: the whole
page, for the README) and the native frames stay in PAGE_DIR/../web-test/.
"""

import base64
import functools
import gzip
import http.server
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
# The whole download, gzipped as a server would send it.
DOWNLOAD_LIMIT = 10 * 1000 * 1000
# The page's bar under the canvas (page.css): the canvas is then 800 x 600.
LOG_BAR = 28


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


def report(failure, page):
    """The failure on standard error, with what the page said until then."""
    print("FAIL:", failure, file=sys.stderr)
    for at, text, kind in page.lines if page else []:
        print("  %6.2f %-7s %s" % (at, kind, text), file=sys.stderr)


# --- A static server on 127.0.0.1 -------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- Chromium over the DevTools protocol ------------------------------------------

class Browser:
    def __init__(self, profile):
        args = ["chromium", "--headless", "--remote-debugging-port=0", "--user-data-dir=" + profile,
                "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--window-size=800,628",
                "about:blank"]
        # Chromium's sandbox refuses to start as root; as anyone else it stays on.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(profile, "..", "chromium.log"), "w")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and len(open(port_file).read().split()) == 2:
                break
            if self.process.poll() is not None:
                raise Failure("chromium ended at start (see chromium.log)")
            time.sleep(0.1)
        else:
            raise Failure("chromium gave no DevTools port")
        port, path = open(port_file).read().split()
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path), timeout=None)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()
            else:
                self.events.put(message)

    def send(self, method, session=None, **params):
        with self.lock:
            self.next_id += 1
            ask = self.next_id
        message = {"id": ask, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        with self.lock:
            if not self.lock.wait_for(lambda: ask in self.replies, timeout=60):
                raise Failure("no answer to " + method)
            reply = self.replies.pop(ask)
        if "error" in reply:
            raise Failure("%s: %s" % (method, reply["error"]))
        return reply.get("result", {})

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


class Page:
    """One tab: what the program prints, what the page throws, and input."""

    def __init__(self, browser):
        self.browser = browser
        target = browser.send("Target.createTarget", url="about:blank")["targetId"]
        self.session = browser.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.lines = []      # (seconds since navigation, text, "log" | "warning" | ...)
        self.problems = []   # uncaught exceptions, console errors, dialogs
        self.failing = None  # a URL ending that the network fails, while set
        self.started = time.monotonic()
        for domain in ("Runtime", "Page", "Log", "DOM"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride", width=800, height=600 + LOG_BAR, deviceScaleFactor=1,
                  mobile=False)

    def call(self, method, **params):
        return self.browser.send(method, self.session, **params)

    def pump(self, seconds=0.0):
        """Takes in what the page said, for `seconds` at least."""
        until = time.monotonic() + seconds
        while True:
            left = until - time.monotonic()
            try:
                event = self.browser.events.get(timeout=max(left, 0.0) if left > 0 else 0.0)
            except queue.Empty:
                return
            self.take(event)

    def take(self, event):
        if event.get("sessionId") != self.session:
            return
        method, params = event["method"], event.get("params", {})
        now = time.monotonic() - self.started
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
            self.lines.append((now, text, params["type"]))
            if params["type"] == "error":
                self.problems.append("console error: " + text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.problems.append("uncaught: " + details.get("exception", {}).get("description", details["text"]))
        elif method == "Log.entryAdded" and self.failing and self.failing in params["entry"].get("url", ""):
            pass
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.problems.append("log: " + params["entry"]["text"] + " " + params["entry"].get("url", ""))
        elif method == "Fetch.requestPaused":
            if self.failing and params["request"]["url"].endswith(self.failing):
                self.call("Fetch.failRequest", requestId=params["requestId"], errorReason="ConnectionFailed")
            else:
                self.call("Fetch.continueRequest", requestId=params["requestId"])
        elif method == "Page.javascriptDialogOpening":
            self.problems.append("dialog: " + params["message"])
            self.call("Page.handleJavaScriptDialog", accept=True)

    def open(self, url):
        self.lines, self.problems = [], []
        self.started = time.monotonic()
        self.call("Page.navigate", url=url)

    def output(self):
        """The program's standard output so far, line by line."""
        return [text for _, text, kind in self.lines if kind == "log"]

    def wait_for_line(self, text, timeout):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            for at, line, kind in self.lines:
                if kind == "log" and line == text:
                    return at
            self.pump(0.05)
        raise Failure('no line "%s" within %g s; the output: %s' % (text, timeout, self.output()))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("page: " + expression + ": " + result["exceptionDetails"]["text"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            if self.evaluate(expression):
                return
            self.pump(0.1)
        raise Failure(what + " within %g s" % timeout)

    def key(self, key, code, keycode, kind):
        self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode,
                  nativeVirtualKeyCode=keycode, text=key if kind == "keyDown" and len(key) == 1 else "")

    def hold_key_until(self, key, code, keycode, text, timeout):
        """Holds a key down until the program has said `text`, for `timeout` s at most, then lets it go;
        returns when the line came, as wait_for_line does."""
        self.key(key, code, keycode, "keyDown")
        until = time.monotonic() + timeout
        while text not in self.output() and time.monotonic() < until:
            self.pump(0.05)
        self.key(key, code, keycode, "keyUp")
        return self.wait_for_line(text, 1)

    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.pump(0.3)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            self.pump(0.05)

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y, hold=0.05):
        self.touch("touchStart", x, y)
        self.pump(hold)
        self.touch("touchEnd")

    def swipe(self, x, y_from, y_to, steps=10):
        self.touch("touchStart", x, y_from)
        for i in range(1, steps + 1):
            self.pump(0.02)
            self.touch("touchMove", x, y_from + (y_to - y_from) * i / steps)
        self.touch("touchEnd")

    def canvas_shot(self, path, height=600):
        """The canvas, or with a larger height the page with its bar."""
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": 0, "y": 0, "width": 800, "height": height, "scale": 1})
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))


# --- Pictures ----------------------------------------------------------------------

def rmse(a, b, crop_a="800x600+0+0", crop_b=None):
    """How far two picture parts differ, 0..1, as the whole-program checks measure it."""
    parts = []
    for picture, crop in ((a, crop_a), (b, crop_b or crop_a)):
        handle, part = tempfile.mkstemp(suffix=".png")
        os.close(handle)
        subprocess.run(["convert", picture, "-alpha", "off", "-crop", crop, "+repage", part], check=True)
        parts.append(part)
    result = subprocess.run(["compare", "-metric", "RMSE", parts[0], parts[1], "null:"],
                            capture_output=True, text=True)
    for part in parts:
        os.remove(part)
    return float(result.stderr.split("(")[1].split(")")[0])


def mean_gray(picture):
    out = subprocess.run(["convert", picture, "-colorspace", "gray", "-format", "%[fx:mean*255]", "info:"],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)


def size_of(picture):
    out = subprocess.run(["identify", "-format", "%w %h", picture], capture_output=True, text=True, check=True)
    return tuple(int(n) for n in out.stdout.split())


# --- The checks ----------------------------------------------------------------------

def download_size(page_dir):
    total = 0
    for name in sorted(os.listdir(page_dir)):
        with open(os.path.join(page_dir, name), "rb") as f:
            packed = len(gzip.compress(f.read(), 9))
        print("     %-16s %9d bytes gzipped" % (name, packed))
        total += packed
    check(total < DOWNLOAD_LIMIT, "the whole download is %.2f MB gzipped, under %.0f MB"
          % (total / 1e6, DOWNLOAD_LIMIT / 1e6))


def expected_start():
    lines = ["createActors:100", "createActors:100", "createActors:5", "createActors:5",
             "make cache:title_back", "make cache:logo", "make cache:title01", "make cache:belt01"]
    for n in range(1, 8):
        lines += ["make cache:s_album0%d" % n, "make cache:s_album0%d_on" % n]
        # The sixth button grows the button pool from 5 to 10.
        if n == 5:
            lines += ["createActors:5", "createActors:10"]
    return lines


def gallery(page, base, img, shots, native):
    page.open(base + "/index.html")
    start = expected_start()
    page.wait_for_line(start[-1], 20)
    first = next(at for at, line, kind in page.lines if kind == "log")
    check(page.output()[:len(start)] == start, "the start-up lines in order, the first %.1f s after loading" % first)
    rect = page.evaluate("JSON.stringify(document.getElementById('canvas').getBoundingClientRect())")
    rect = json.loads(rect)
    check((rect["x"], rect["y"], rect["width"], rect["height"]) == (0, 0, 800, 600),
          "the canvas is 800 x 600 on an 800 x %d page (%s)" % (600 + LOG_BAR, rect))
    renderer = next((text for _, text, _ in page.lines if text.startswith("tx: renderer: ")), "")
    check(renderer.startswith("tx: renderer: software, shown on a 2D canvas, as WebGL here is ")
          and "SwiftShader" in renderer, "SDL's software renderer where WebGL is SwiftShader: " + renderer)
    check(page.evaluate("document.getElementById('loading').hidden"), "the progress bar is gone once all is there")
    shown = page.evaluate("performance.getEntriesByType('resource').map((r) => r.name.split('/').pop())")
    check("tx-font.data" not in shown, "the gallery does not download the font (%s)" % ", ".join(shown))

    # Before any key the browser keeps the sound suspended; the note says so,
    # and the music is pulled on meanwhile.
    page.pump(2.0)
    state = page.evaluate("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
    check(state == "suspended", "the sound is held back before the first key (%s)" % state)
    check(page.evaluate("!document.getElementById('sound-note').hidden"), "the page says sound starts with a click or key")
    pulled = page.evaluate("txSound.pulled")
    check(pulled > 44100, "the mixer goes on meanwhile (%d frames pulled)" % pulled)

    # Space held fast-forwards the intro; the gallery's first particle marks the menu.
    pressed = time.monotonic() - page.started
    menu = page.hold_key_until(" ", "Space", 32, "make cache:ptcl", 10)
    # The intro alone lasts about 15.9 s.
    check(menu - pressed < 8 and menu < 12, "Space fast-forwards the intro: the menu %.1f s after the key" % (menu - pressed))
    page.wait_for("Module.SDL2.audioContext.state === 'running'", 3, "the sound did not start with the key")
    check(page.evaluate("document.getElementById('sound-note').hidden"), "the sound plays after the key; the note is gone")

    # A click on album 1's button opens it.
    page.pump(1.5)
    page.click(56, 280)
    page.wait_for_line("make cache:album01", 5)
    # The picture flies to the centre under its title, which then fades: in
    # real time, however fast the page runs here.
    shot = os.path.join(shots, "album.png")
    aw, ah = size_of(os.path.join(img, "album01.png"))
    until = time.monotonic() + 20
    while True:
        page.pump(0.5)
        page.canvas_shot(shot)
        centre = rmse(shot, os.path.join(img, "album01.png"), "200x150+314+228",
                      "200x150+%d+%d" % (aw // 2 - 100, ah // 2 - 75))
        if centre < 0.08 or time.monotonic() > until:
            break
    check(centre < 0.08, "album 1's picture in the centre of the canvas, difference %.3f" % centre)
    whole = rmse(shot, os.path.join(native, "album.png"))
    check(whole < 0.08, "the canvas as the native frame, difference %.3f" % whole)
    # The README's picture of the page.
    page.canvas_shot(os.path.join(shots, "page.png"), 600 + LOG_BAR)

    # Escape: the door sound's wait, the last lines, the overlay.
    page.key("Escape", "Escape", 27, "keyDown")
    page.key("Escape", "Escape", 27, "keyUp")
    page.wait_for("!document.getElementById('ended').hidden", 15, "no \"ended\" overlay after Escape")
    check(page.evaluate("document.getElementById('ended').textContent") == "ended", "Escape ends it: \"ended\"")
    # What the page printed before it showed the overlay is still on its way.
    page.pump(0.5)
    last = page.output()[-1]
    counts = re.fullmatch(r"graph load:(\d+) delete:(\d+)", last)
    check(counts and counts[1] == counts[2], "the last line counts every image back: " + last)
    ended = os.path.join(shots, "ended.png")
    page.canvas_shot(ended)
    # The overlay darkens the last frame to 45 %.
    kept, before = mean_gray(ended), mean_gray(shot)
    check(kept > 0.3 * before, "the last frame stays under the overlay, brightness %.0f of %.0f" % (kept, before))
    check(not page.problems, "the gallery threw nothing: %s" % page.problems)


def script_player(page, base, img, shots, native):
    page.open(base + "/scriptplay.html?script=demo")
    page.wait_for_line("make cache:album05", 30)
    page.pump(1.5)
    shot = os.path.join(shots, "demo.png")
    page.canvas_shot(shot)
    # The typewriter line and the line shown at once, in the Japanese font.
    for part in ("200x36+64+520", "200x36+284+520", "280x28+64+562"):
        typed = rmse(shot, os.path.join(img, "title_back.png"), part)
        check(typed > 0.1, "text at %s, difference %.3f from the empty background" % (part, typed))
        same = rmse(shot, os.path.join(native, "demo.png"), part)
        check(same < 0.05, "the text at %s as the native frame draws it, difference %.3f" % (part, same))
    page.key("Escape", "Escape", 27, "keyDown")
    page.key("Escape", "Escape", 27, "keyUp")
    page.wait_for("!document.getElementById('ended').hidden", 15, "no \"ended\" overlay after Escape")
    check(page.evaluate("document.getElementById('ended').textContent") == "ended", "Escape ends it: \"ended\"")
    page.pump(0.5)
    expected = ["createActors:100", "createActors:100", "createActors:5", "createActors:5", "make cache:title_back",
                "make cache:logo", "make cache:album03", "make cache:album05", "graph load:4 delete:4"]
    check(page.output() == expected, "the script player's output as natively")
    check(not page.problems, "the script player threw nothing: %s" % page.problems)


# The phone: 390 x 844 CSS pixels at a device pixel ratio of 3, touch only.
PHONE = (390, 844, 3)


def phone_picture(page, path):
    """The canvas's 800 x 600 picture, as the phone shows it, scaled back."""
    width, height, ratio = PHONE
    canvas_h = height - LOG_BAR
    picture_h = width * 600 / 800
    top = (canvas_h - picture_h) / 2
    shot = page.call("Page.captureScreenshot", format="png",
                     clip={"x": 0, "y": top, "width": width, "height": picture_h, "scale": 1})
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))
    subprocess.run(["convert", path, "-resize", "800x600!", path], check=True)
    return top, width / 800


def phone(page, base, img, shots):
    width, height, ratio = PHONE
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio, mobile=True)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        page.open(base + "/index.html")
        page.wait_for_line("make cache:s_album07_on", 30)
        page.pump(1.0)
        store = json.loads(page.evaluate(
            "JSON.stringify([canvas.width, canvas.height, canvas.getBoundingClientRect().width,"
            " canvas.getBoundingClientRect().height])"))
        check(store[0] >= store[2] * ratio and store[1] >= store[3] * ratio,
              "the canvas's backing store %d x %d for %g x %g CSS pixels at ratio %d" % (*store, ratio))
        note = page.evaluate("document.getElementById('sound-note').textContent")
        check("tap" in note, "the hint speaks of a tap: " + note)
        state = page.evaluate("Module.SDL2.audioContext.state")
        check(state == "suspended", "no sound before the first touch (%s)" % state)
        # On the bar above the picture: nothing there to click.
        page.tap(width / 2, 20)
        page.wait_for("Module.SDL2.audioContext.state === 'running'", 3, "the sound did not start with the first tap")
        print("ok: the sound runs after the first tap")
        # Swipes turn the wheel, which fast-forwards the intro.
        started = time.monotonic()
        while "make cache:ptcl" not in page.output() and time.monotonic() - started < 12:
            page.swipe(width / 2, 600, 300)
            page.pump(0.1)
        menu = page.wait_for_line("make cache:ptcl", 1)
        check(time.monotonic() - started < 10, "swipes fast-forward the intro: the menu at %.1f s" % menu)
        page.pump(1.5)
        top, scale = phone_picture(page, os.path.join(shots, "phone-menu.png"))
        page.tap(56 * scale, top + 280 * scale)
        page.wait_for_line("make cache:album01", 5)
        shot = os.path.join(shots, "phone-album.png")
        aw, ah = size_of(os.path.join(img, "album01.png"))
        album_centre = "200x150+%d+%d" % (aw // 2 - 100, ah // 2 - 75)
        until = time.monotonic() + 20
        while True:
            page.pump(0.5)
            phone_picture(page, shot)
            centre = rmse(shot, os.path.join(img, "album01.png"), "200x150+314+228", album_centre)
            if centre < 0.1 or time.monotonic() > until:
                break
        check(centre < 0.1, "a tap on its button opens album 1: difference %.3f" % centre)
        page.tap(width / 2, top + 300 * scale, hold=0.8)
        closed = os.path.join(shots, "phone-closed.png")
        until = time.monotonic() + 10
        while True:
            page.pump(0.5)
            phone_picture(page, closed)
            gone = rmse(closed, os.path.join(img, "album01.png"), "200x150+314+228", album_centre)
            if gone > 0.15 or time.monotonic() > until:
                break
        check(gone > 0.15, "a long press closes it: the centre %.3f from the album's picture" % gone)
        check(not page.problems, "the phone's page threw nothing: %s" % page.problems)
    finally:
        page.call("Emulation.setTouchEmulationEnabled", enabled=False)
        page.call("Emulation.setDeviceMetricsOverride", width=800, height=600 + LOG_BAR, deviceScaleFactor=1,
                  mobile=False)


def open_files(page, paths):
    """Hands files to the "Open script…" input, as a person choosing them would."""
    document = page.call("DOM.getDocument")["root"]["nodeId"]
    node = page.call("DOM.querySelector", nodeId=document, selector="#open-script")["nodeId"]
    page.call("DOM.setFileInputFiles", nodeId=node, files=paths)


def own_script(page, base, shots):
    folder = os.path.join(shots, "own")
    os.makedirs(folder)
    dot = os.path.join(folder, "dot.png")
    subprocess.run(["convert", "-size", "100x100", "xc:#ff0000", "PNG32:" + dot], check=True)
    mine = os.path.join(folder, "mine.txt")
    with open(mine, "w") as out:
        out.write("# a picture in the middle\nnew,1,dot,400,300,255,0,0,1\nsleep,500\n")
    page.open(base + "/scriptplay.html")
    page.wait_for_line("make cache:logo", 30)
    open_files(page, [mine, dot])
    page.wait_for_line("make cache:dot", 30)
    check(page.evaluate("document.getElementById('log-lines').textContent.includes('checking mine.txt')"),
          "the log says the script is checked before it plays")
    page.pump(1.0)
    shot = os.path.join(shots, "own.png")
    page.canvas_shot(shot)
    red = subprocess.run(["convert", shot, "-crop", "60x60+370+270", "+repage", "-format",
                          "%[fx:mean.r*255] %[fx:mean.g*255]", "info:"], capture_output=True, text=True, check=True)
    r, g = (float(v) for v in red.stdout.split())
    check(r > 200 and g < 40, "the opened script's picture is in the middle (red %.0f, green %.0f)" % (r, g))
    check(not page.problems, "the opened script threw nothing: %s" % page.problems)

    bad = os.path.join(folder, "bad.txt")
    with open(bad, "w") as out:
        out.write("sleep,5\nbogus,1\n")
    page.lines = []
    open_files(page, [bad])
    page.wait_for("!document.getElementById('failure').hidden", 30, "no failure dialog for the failing script")
    said = [text for _, text, _ in page.lines]
    check(said and said[0].startswith("bad.txt:2: error:"),
          "--check tells the error before the player starts: " + (said[0] if said else "nothing"))
    caption = page.evaluate("document.getElementById('failure-caption').textContent")
    message = page.evaluate("document.getElementById('failure-message').textContent")
    lines = page.evaluate("document.getElementById('failure-lines').textContent")
    check(caption == "error" and "unknown command" in message, "the dialog: %s: %s" % (caption, message))
    check("bad.txt:2: error:" in lines, "the dialog shows the script's line: " + lines.replace("\n", " | "))
    check(page.evaluate("document.getElementById('ended').hidden"), "the overlay waits for the dialog")
    page.evaluate("document.getElementById('failure-ok').click()")
    page.wait_for("!document.getElementById('ended').hidden", 5, "no overlay after the dialog")
    text = page.evaluate("document.getElementById('ended').textContent")
    check(text == "ended (status 1)", "then the overlay: " + text)
    check(not [p for p in page.problems if p.startswith("dialog")], "no browser dialog: %s" % page.problems)


def failed_download(page, base):
    page.call("Fetch.enable", patterns=[{"urlPattern": "*tx.data"}])
    page.failing = "tx.data"
    try:
        page.open(base + "/index.html")
        page.wait_for("!document.getElementById('loading-error').hidden", 20, "no message for the failed download")
        message = page.evaluate("document.getElementById('loading-message').textContent")
        check("tx.data" in message and "retry" in message, "a failed download says so: " + message)
        check(page.evaluate("!document.getElementById('retry').hidden"), "with a Retry button")
        page.failing = None
        page.evaluate("document.getElementById('retry').click()")
        page.wait_for_line("make cache:logo", 30)
        print("ok: Retry downloads what was missing and the program starts")
    finally:
        page.failing = None
        page.call("Fetch.disable")
    check(not [p for p in page.problems if "tx.data" not in p], "nothing else went wrong: %s" % page.problems)


def main():
    page_dir, bin_dir = (os.path.abspath(p) for p in sys.argv[1:3])
    shots = os.path.join(os.path.dirname(page_dir), "web-test")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    img = os.path.join(bin_dir, "data", "img")
    started = time.monotonic()

    download_size(page_dir)
    native = os.path.join(shots, "native")
    subprocess.run(["bash", os.path.join(HERE, "native_frames.sh"), bin_dir, native], check=True)

    server = serve(page_dir)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    profile = os.path.join(shots, "profile")
    os.makedirs(profile)
    browser = Browser(profile)
    page = None
    try:
        page = Page(browser)
        gallery(page, base, img, shots, native)
        script_player(page, base, img, shots, native)
        phone(page, base, img, shots)
        own_script(page, base, shots)
        failed_download(page, base)
    except Failure as failure:
        report(failure, page)
        return 1
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("ok: the page in Chromium, %.0f s in all; pictures in %s" % (time.monotonic() - started, shots))
    return 0


if __name__ == "__main__":
    sys.exit(main())
