#!/usr/bin/python3
"""A game's page, built with tx_add_game, played step by step in Debian's
headless Chromium over the DevTools protocol, as page_test.py plays the
project's own pages.

game_page.py FOLDER PAGE OUTPUT STEP...

FOLDER is served on 127.0.0.1 and PAGE (NAME.html) opened in it; FOLDER may
also be the address of a server already serving it (http://...). The
program's standard output goes to OUTPUT, a line a line. The steps, in order:
  line:TEXT                   that line on standard output within 60 s
  key:KEY                     KEY pressed and let go (Space, Right, Escape)
  hold:KEY:SECONDS            KEY held down that long
  down:KEY, up:KEY            KEY pressed, and let go (the steps between it held)
  canvas:WxH:REF:CROP:REFCROP within 10 s, the canvas, scaled to the game's
                              W x H screen, shows REF's part REFCROP at CROP
                              (a difference under 0.1)
  ended                       the "ended" overlay within 15 s, saying "ended"
  last:PATTERN                the newest line on standard output matches PATTERN
                              (a regular expression, the whole line)
Whatever the steps, the page throws nothing, logs no error and opens no dialog.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from page_test import Browser, Failure, Page, check, report, rmse, serve

KEYS = {"Space": (" ", "Space", 32), "Right": ("ArrowRight", "ArrowRight", 39),
        "Escape": ("Escape", "Escape", 27)}


def press(page, name, kind):
    key, code, keycode = KEYS[name]
    page.key(key, code, keycode, kind)


def canvas_matches(page, work, size, reference, crop, reference_crop):
    shot = os.path.join(work, "canvas.png")
    screen = os.path.join(work, "screen.png")
    until = time.monotonic() + 10
    while True:
        page.pump(0.25)
        page.canvas_shot(shot)
        subprocess.run(["convert", shot, "-resize", size + "!", screen], check=True)
        difference = rmse(screen, reference, crop, reference_crop)
        if difference < 0.1 or time.monotonic() > until:
            return difference


def play(page, url, steps, work):
    page.open(url)
    for step in steps:
        kind, _, rest = step.partition(":")
        if kind == "line":
            at = page.wait_for_line(rest, 60)
            print("ok: \"%s\" %.1f s after loading" % (rest, at))
        elif kind == "key":
            press(page, rest, "keyDown")
            press(page, rest, "keyUp")
        elif kind in ("down", "up"):
            press(page, rest, "keyDown" if kind == "down" else "keyUp")
        elif kind == "hold":
            name, seconds = rest.split(":")
            press(page, name, "keyDown")
            page.pump(float(seconds))
            press(page, name, "keyUp")
        elif kind == "canvas":
            size, reference, crop, reference_crop = rest.split(":")
            difference = canvas_matches(page, work, size, reference, crop, reference_crop)
            check(difference < 0.1, "the canvas shows %s at %s, difference %.3f"
                  % (os.path.basename(reference), crop, difference))
        elif kind == "ended":
            page.wait_for("!document.getElementById('ended').hidden", 15, "no \"ended\" overlay")
            check(page.evaluate("document.getElementById('ended').textContent") == "ended", "it ended: \"ended\"")
            # What the page printed before it showed the overlay is still on its way.
            page.pump(0.5)
        elif kind == "last":
            output = page.output()
            last = output[-1] if output else ""
            check(re.fullmatch(rest, last), "the last line \"%s\" is \"%s\"" % (last, rest))
        else:
            raise Failure("no step " + step)
    check(not page.problems, "the page threw nothing: %s" % page.problems)


def main():
    folder, name, output = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    work = os.path.join(os.path.dirname(os.path.abspath(output)), "chromium")
    shutil.rmtree(work, ignore_errors=True)
    profile = os.path.join(work, "profile")
    os.makedirs(profile)
    server = None
    if sys.argv[1].startswith("http://"):
        base = sys.argv[1].rstrip("/")
    else:
        server = serve(folder)
        base = "http://127.0.0.1:%d" % server.server_address[1]
    browser = Browser(profile)
    page = None
    try:
        page = Page(browser)
        play(page, base + "/" + name, sys.argv[4:], work)
        return 0
    except Failure as failure:
        report(failure, page)
        return 1
    finally:
        if page:
            with open(output, "w") as out:
                out.writelines(line + "\n" for line in page.output())
        browser.close()
        if server:
            server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
