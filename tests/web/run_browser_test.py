#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what it did.

Serves the build folder on 127.0.0.1, opens the game's page with an automation script in its
address, waits for the page to report the game's end, and checks the script's result (its `expect`
lines) and the screenshots it took. Each case is one page visit; the visits share one browser
profile, so a later visit finds what an earlier one saved (IndexedDB), as a reload would.

    run_browser_test.py BUILD_DIR [--keep DIR]

--keep copies the screenshots and the page's output to DIR for looking at.
"""

import argparse
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The page runs in real time (Chromium's virtual time does not wait for the game's start-up), so a
# visit lasts as long as its script's game time, plus what a slow machine loses; this bounds it.
WALL_TIMEOUT_S = 20 * 60
REPORT_PATH = "/report"
MAX_REPORT_BYTES = 64 * 1024 * 1024


class Reports:
    """What the page posts back: its result and the files its script wrote."""

    def __init__(self):
        self.result = None
        self.files = {}
        self.arrived = threading.Event()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def __init__(self, *args, reports, **kwargs):
        self.reports = reports
        super().__init__(*args, **kwargs)

    def log_message(self, format, *args):
        pass

    def do_POST(self):
        path = urllib.parse.urlparse(self.path).path
        length = int(self.headers.get("Content-Length") or 0)
        if not path.startswith(REPORT_PATH + "/") or length > MAX_REPORT_BYTES:
            self.send_error(404)
            return
        body = self.rfile.read(length)
        what = path[len(REPORT_PATH) + 1:]
        if what == "result":
            self.reports.result = json.loads(body)
            self.reports.arrived.set()
        elif what.startswith("files/"):
            name = os.path.basename(urllib.parse.unquote(what[len("files/"):]))
            if not re.fullmatch(r"[A-Za-z0-9._-]+", name):
                self.send_error(400)
                return
            self.reports.files[name] = body
        else:
            self.send_error(404)
            return
        self.send_response(204)
        self.end_headers()


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    sys.exit("run_browser_test: no chromium on PATH (set CHROMIUM to its path)")


def chromium_command(chromium, profile, url):
    command = [chromium, "--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", "--disable-default-apps", "--mute-audio",
               "--autoplay-policy=no-user-gesture-required",
               f"--user-data-dir={profile}", "--window-size=1280,720", url]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium will not start as root without it
    return command


def visit(chromium, profile, port, script):
    """Opens the page once with the script; returns (reports, wall seconds)."""
    reports = Reports()
    server.RequestHandlerClass = functools.partial(Handler, directory=str(build_dir), reports=reports)
    query = urllib.parse.urlencode({"script": script, "timer": "1", "report": REPORT_PATH})
    url = f"http://127.0.0.1:{port}/hoverrace.html?{query}"
    start = time.monotonic()
    browser = subprocess.Popen(chromium_command(chromium, profile, url), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        while not reports.arrived.wait(0.5):
            if browser.poll() is not None:
                break
            if time.monotonic() - start > WALL_TIMEOUT_S:
                break
    finally:
        if browser.poll() is None:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
    return reports, time.monotonic() - start


def png_pixels(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, as the game writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    offset, chunks, header = 8, [], None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        offset += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour != 6:
        raise ValueError("not 8-bit RGBA")
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def picture_problems(data):
    """Why a screenshot does not look like a race being drawn (empty list when it does)."""
    try:
        width, height, rows = png_pixels(data)
    except (ValueError, zlib.error, struct.error, TypeError) as error:
        return [f"unreadable PNG ({error})"]
    problems = []
    if width < 640 or height < 360:
        problems.append(f"only {width}x{height}")
    colours, bright, lit = set(), 0, 0
    samples = 0
    for row in rows[::4]:
        for x in range(0, len(row), 16):
            r, g, b = row[x], row[x + 1], row[x + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            lit += max(r, g, b) > 40
            bright += max(r, g, b) > 200
            samples += 1
    # A track with neon edges, ships and a HUD: many colours, much of the screen lit, bright spots.
    if len(colours) < 200:
        problems.append(f"only {len(colours)} colours")
    if lit < samples // 5:
        problems.append(f"mostly black ({100 * lit // samples}% lit)")
    if bright < samples // 500:
        problems.append("nothing bright (no neon, no HUD text)")
    return problems


def run_case(name, script, checks, chromium, profile, port, keep):
    print(f"--- {name}", flush=True)
    reports, wall = visit(chromium, profile, port, script)
    failures = []
    result = reports.result
    if result is None:
        failures.append("the page reported no result (it did not load, crashed or ran out of time)")
    else:
        frames = result.get("frames", 0)
        print(f"{name}: exit {result.get('exitCode')}, {frames} frames in {wall:.1f} s wall "
              f"({frames / wall if wall else 0:.1f} frames a second)", flush=True)
        if result.get("exitCode") != 0:
            failures.append(f"exit status {result.get('exitCode')} ({result.get('why')})")
        output = result.get("output", [])
        for line in output:
            if "error" in line.lower() or "does not compile" in line or "not complete" in line:
                print(f"  page: {line}")
        for expected in checks.get("prints", []):
            if not any(expected in line for line in output):
                failures.append(f"the output has no line with {expected!r}")
    for shot in checks.get("shots", []):
        data = reports.files.get(shot)
        if data is None:
            failures.append(f"no screenshot {shot}")
            continue
        failures += [f"{shot}: {problem}" for problem in picture_problems(data)]
    if keep:
        keep.mkdir(parents=True, exist_ok=True)
        for file, data in reports.files.items():
            (keep / file).write_bytes(data)
        (keep / f"{name}.json").write_text(json.dumps(result, indent=1))
    for failure in failures:
        print(f"{name}: FAILED: {failure}", flush=True)
    return not failures


# Each case: a script from tests/web, what its output must contain, and the screenshots to check.
# The second visit opens the page again in the same profile, as a reload does.
CASES = [
    ("first-start", "first-start.txt", {"shots": ["race.png"], "prints": ["GamePlay_Region_1"]}),
    ("second-start", "second-start.txt", {"prints": ["MainMenu"]}),
]


def main():
    global server, build_dir
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("--keep", type=Path, help="folder for the screenshots and the page's output")
    parser.add_argument("--only", help="run only the case of this name")
    arguments = parser.parse_args()
    build_dir = arguments.build_dir.resolve()
    if not (build_dir / "hoverrace.html").is_file():
        sys.exit(f"run_browser_test: no hoverrace.html in {build_dir} (make web builds it)")
    chromium = find_chromium()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="hoverrace-browser-") as profile:
        for name, script_file, checks in CASES:
            if arguments.only and name != arguments.only:
                continue
            script = (HERE / script_file).read_text()
            if run_case(name, script, checks, chromium, profile, port, arguments.keep):
                passed += 1
            else:
                failed += 1
    server.shutdown()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
