#!/usr/bin/python3
"""The web zip as a game host takes it: unpacked, served as it is from
127.0.0.1 and played in headless Chromium (the page test's browser): the
gallery prints its start-up lines, Space fast-forwards it into the gallery,
Escape ends it under the "ended" overlay; the script player plays its demo;
nothing throws. The folder holds README.txt, COPYRIGHT.txt and
THIRD-PARTY-NOTICES.txt, which name the font and the libraries inside.

web_zip.py ZIP
"""

import os
import shutil
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from page_test import Browser, Failure, Page, check, serve  # noqa: E402


def ended(page):
    page.key("Escape", "Escape", 27, "keyDown")
    page.key("Escape", "Escape", 27, "keyUp")
    page.wait_for("!document.getElementById('ended').hidden", 15, "no \"ended\" overlay after Escape")
    page.pump(0.5)


def main():
    archive = os.path.abspath(sys.argv[1])
    if not os.path.exists(archive):
        print("FAIL: no %s: make package first" % archive, file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="tx-web-zip.")
    browser = server = page = None
    try:
        with zipfile.ZipFile(archive) as z:
            z.extractall(work)
        folder = os.path.join(work, os.path.basename(archive)[:-len(".zip")])
        check(os.path.isdir(folder), "the zip unpacks into " + os.path.basename(folder))
        for name in ("index.html", "scriptplay.html", "tx.data", "gallery.wasm", "README.txt", "COPYRIGHT.txt",
                     "THIRD-PARTY-NOTICES.txt"):
            check(os.path.isfile(os.path.join(folder, name)), name + " in the folder")
        notices = open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8").read()
        for part in ("IPA Font License Agreement", "Debian's libsdl2-2.0-0", "Debian's libfreetype6",
                     "Debian's emscripten"):
            check(part in notices, "the notices name " + part)

        server = serve(folder)
        base = "http://127.0.0.1:%d" % server.server_address[1]
        profile = os.path.join(work, "profile")
        os.makedirs(profile)
        browser = Browser(profile)
        page = Page(browser)

        page.open(base + "/index.html")
        for line in ("createActors:100", "make cache:title_back", "make cache:s_album07_on"):
            page.wait_for_line(line, 30)
        page.key(" ", "Space", 32, "keyDown")
        page.wait_for_line("make cache:ptcl", 60)
        page.key(" ", "Space", 32, "keyUp")
        ended(page)
        last = page.output()[-1]
        check(last.startswith("graph load:"), "the gallery ended in order: " + last)
        check(not page.problems, "the gallery threw nothing: %s" % page.problems)

        page.open(base + "/scriptplay.html?script=demo")
        page.wait_for_line("make cache:album05", 30)
        ended(page)
        check(page.output()[-1] == "graph load:4 delete:4", "the demo ended in order")
        check(not page.problems, "the script player threw nothing: %s" % page.problems)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        for at, text, kind in page.lines if page else []:
            print("  %6.2f %-7s %s" % (at, kind, text), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print("ok: the unpacked web zip played in Chromium")
    return 0


if __name__ == "__main__":
    sys.exit(main())
