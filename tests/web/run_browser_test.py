#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what it did.

Serves the build folder on 127.0.0.1, opens the game's page with an automation script in its
address, waits for the page to report the game's end, and checks the script's result (its `expect`
lines) and the screenshots it took. Each case is one page visit; the visits share one browser
profile, so a later visit finds what an earlier one saved (IndexedDB), as a reload would. The
browser is driven over its DevTools pipe, which also lets a case touch the page where its script
printed a widget's centre.

    run_browser_test.py BUILD_DIR [--keep DIR]

--keep copies the screenshots and the page's output to DIR for looking at.
"""

import argparse
import fcntl
import functools
import http.server
import json
import os
import queue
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
# The page's size in CSS pixels, the smallest the screenshot check takes: software WebGL pays for
# every pixel.
VIEWPORT = (640, 360)
# The lightest look from the first frame, not after the renderer has measured its way down to it;
# and game time in fixed frames of 1/20 s, so a visit plays the same game at 5 frames a second as at
# 60, only slower. A race in 1/20 s frames is step for step the one in 1/60 s frames, drawn in a
# third of the pictures: with frames paced at 60 a second, a third of the wait.
GAME_ARGS = "--quality 4 --frame-time 0.05"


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


def chromium_command(chromium, profile):
    command = [chromium, "--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", "--disable-default-apps", "--mute-audio",
               "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
               # No name resolves but the page's own server: the browser's sign-in and update
               # services would look names up and call out even with their switches off.
               "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
               f"--user-data-dir={profile}", "--window-size=1280,720", "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium will not start as root without it
    return command


class DevTools:
    """Chromium's DevTools protocol over the pipe pair it reads on fd 3 and writes on fd 4.

    A pipe needs no port and no websocket: each message is one JSON object ended by a NUL byte.
    Events arrive on a queue; `call` waits for the answer to its own command.
    """

    def __init__(self, chromium, profile):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        # Chromium's ends move above 3 and 4 first, so putting them there cannot overwrite either.
        to_browser_read, from_browser_write = (self._above_four(end) for end in (to_browser_read, from_browser_write))
        # bash (which takes fd numbers above 9) puts the two ends where Chromium looks for them and
        # becomes Chromium.
        wiring = f'exec "$@" 3<&{to_browser_read} 4>&{from_browser_write} {to_browser_read}<&- {from_browser_write}>&-'
        self.process = subprocess.Popen(["bash", "-c", wiring, "bash", *chromium_command(chromium, profile)],
                                        pass_fds=(to_browser_read, from_browser_write),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.events = queue.Queue()
        self.answers = {}
        self.answered = threading.Condition()
        self.next_id = 0
        self.session = None
        threading.Thread(target=self._read, daemon=True).start()

    @staticmethod
    def _above_four(end):
        moved = fcntl.fcntl(end, fcntl.F_DUPFD, 10)
        os.close(end)
        return moved

    def _read(self):
        pending = b""
        while True:
            data = os.read(self.from_browser, 65536)
            if not data:
                break
            pending += data
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    with self.answered:
                        self.answers[message["id"]] = message
                        self.answered.notify_all()
                else:
                    self.events.put(message)
        self.events.put(None)  # the browser is gone
        with self.answered:
            self.answered.notify_all()

    def call(self, method, timeout=30, **params):
        """Sends a command to the page (once attached) and returns its result."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith(("Target.", "Browser.")):
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.answered:
            while self.next_id not in self.answers:
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise RuntimeError(f"the browser did not answer {method}")
                self.answered.wait(min(left, 0.5))
            answer = self.answers.pop(self.next_id)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def open(self, url):
        """Attaches to the browser's page, listens to its console and goes to `url`."""
        page = next(target for target in self.call("Target.getTargets")["targetInfos"] if target["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Runtime.enable")
        # The viewport itself, whatever room the headless window's own frame takes.
        self.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1], deviceScaleFactor=1,
                  mobile=False)
        self.call("Page.navigate", url=url)

    def console_lines(self):
        """Yields each line the page logs, as it comes; None every half second without one."""
        while True:
            try:
                event = self.events.get(timeout=0.5)
            except queue.Empty:
                yield None
                continue
            if event is None:
                return
            if event.get("method") == "Runtime.consoleAPICalled":
                yield " ".join(str(arg.get("value", "")) for arg in event["params"]["args"])

    def touch(self, x, y):
        """A finger put down at (x, y) in the page's CSS pixels and lifted again."""
        point = {"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        time.sleep(0.1)  # a few frames of the game see the finger held
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        if self.process.poll() is None:
            try:
                self.call("Browser.close", timeout=10)
                self.process.wait(10)
            except (RuntimeError, OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        for end in (self.to_browser, self.from_browser):
            try:
                os.close(end)
            except OSError:
                pass


def touch_printed_centre(devtools, line):
    """Touches the widget whose centre the script printed ("centre X Y of W H", game pixels from the
    bottom left) where the page shows it: the canvas's place and size map game pixels to CSS pixels."""
    words = line.split()
    x, y, width, height = float(words[1]), float(words[2]), float(words[4]), float(words[5])
    box = devtools.call("Runtime.evaluate", returnByValue=True,
                        expression="(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                   " return [r.left, r.top, r.width, r.height]; })()")["result"]["value"]
    left, top, shown_width, shown_height = box
    devtools.touch(left + x / width * shown_width, top + (1 - y / height) * shown_height)


def visit(chromium, profile, port, script, touches):
    """Opens the page once with the script; returns (reports, wall seconds, touches made).

    With `touches`, each line the script prints as "centre X Y of W H" is answered with a touch there."""
    reports = Reports()
    server.RequestHandlerClass = functools.partial(Handler, directory=str(build_dir), reports=reports)
    query = urllib.parse.urlencode({"script": script, "args": GAME_ARGS, "timer": "1", "report": REPORT_PATH})
    url = f"http://127.0.0.1:{port}/hoverrace.html?{query}"
    start = time.monotonic()
    devtools = DevTools(chromium, profile)
    touched = 0
    try:
        devtools.open(url)
        for line in devtools.console_lines():
            if reports.arrived.is_set() or time.monotonic() - start > WALL_TIMEOUT_S:
                break
            if touches and line and line.startswith("centre "):
                touch_printed_centre(devtools, line)
                touched += 1
    except (RuntimeError, OSError, StopIteration) as error:
        print(f"  browser: {error}", flush=True)
    finally:
        reports.arrived.wait(5)  # the last report may still be on its way
        devtools.close()
    return reports, time.monotonic() - start, touched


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
    wanted_touches = checks.get("touches", 0)
    reports, wall, touched = visit(chromium, profile, port, script, wanted_touches > 0)
    failures = []
    if touched < wanted_touches:
        failures.append(f"{touched} of the {wanted_touches} touches were made (the script printed no widget's centre)")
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


# Each case: a script from tests/web, what its output must contain, the screenshots to check and
# how many touches the script asks for. The second visit opens the page again in the same profile,
# as a reload does, and presses a button with a finger.
CASES = [
    ("first-start", "first-start.txt", {"shots": ["race.png"], "prints": ["GamePlay_Region_1"]}),
    ("second-start", "second-start.txt", {"prints": ["MainMenu"], "touches": 1}),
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
