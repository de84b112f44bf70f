# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""What the release checks share: a status for "skipped" that CTest can be
told of, a time limit for the whole check, a web server on loopback for the
clients, and the one-byte change that every refusal is tested with."""

import functools
import http.server
import os
import shutil
import signal
import subprocess
import sys
import threading
from pathlib import Path

# CTest's SKIP_RETURN_CODE for these checks.
SKIPPED = 77
REPO = Path(__file__).resolve().parent.parent
EXPECTED_REPORT = REPO / "tests" / "expected-report.txt"


class Failed(Exception):
    """A check that did not hold."""


def skip(reason):
    print(f"skipped: {reason}", flush=True)
    sys.exit(SKIPPED)


def need(tools, root=False):
    """Skips unless each tool is on PATH (and the check runs as root)."""
    if root and os.geteuid() != 0:
        skip("needs root")
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        skip(f"not installed: {' '.join(missing)}")


def time_limit(seconds):
    """Ends the check with an exception after so many seconds, so that its
    clean-up still runs; 0 takes the limit off."""
    def expired(signum, frame):
        raise Failed(f"not done in {seconds} s")
    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)


def say(message):
    print(message, flush=True)


def run(*command, timeout=300, env=None, check=True, cwd=None):
    """A command's result, with its output kept; fails with that output.
    The command runs in a process group of its own, all killed if it
    overruns or the check's time is up: mmdebstrap's and dnf's children
    must not outlive the scratch root."""
    process = subprocess.Popen([str(c) for c in command], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, errors="replace", env=env, cwd=cwd, start_new_session=True)
    try:
        stdout, stderr = process.communicate(timeout=timeout)
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise
    result = subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr)
    if check and result.returncode != 0:
        raise Failed(f"{' '.join(str(c) for c in command)}: exit {result.returncode}\n"
                     f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
    return result


def refused(result, *messages):
    """Checks that a command failed, and said one of the messages; the
    line that says the first of them, for the log."""
    output = result.stdout + result.stderr
    if result.returncode == 0:
        raise Failed(f"exit 0 where a refusal was expected:\n{output[-3000:]}")
    # The first message that is said, in the order given: the most telling first.
    lines = [line for m in messages for line in output.splitlines() if m in line]
    if not lines:
        raise Failed(f"exit {result.returncode} but none of {messages} said:\n{output[-3000:]}")
    return f"exit {result.returncode}: {lines[0].strip()}"


def flip_byte(path, offset=None):
    """Changes one byte of a file, in its middle unless told where."""
    data = bytearray(Path(path).read_bytes())
    at = len(data) // 2 if offset is None else offset
    data[at] ^= 0x01
    Path(path).write_bytes(bytes(data))


class Server:
    """A static web server on 127.0.0.1 and a port of the system's choice,
    serving one folder, in a thread; stopped on leaving the with block."""

    def __init__(self, folder, log):
        self.log = open(log, "a")

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(handler, format, *args):
                self.log.write(f"{handler.address_string()} {format % args}\n")
                self.log.flush()

        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(10)
        self.log.close()


def mounts_under(path):
    """The mount points at or under path, deepest first."""
    path = os.path.realpath(path)
    points = []
    with open("/proc/self/mountinfo") as f:
        for line in f:
            point = line.split()[4].encode().decode("unicode_escape")
            if point == path or point.startswith(path + "/"):
                points.append(point)
    return sorted(points, key=len, reverse=True)


def remove_tree(path):
    """Removes a scratch folder, after unmounting whatever a failed run
    left mounted in it: removing files through a mount of the host's /dev
    or /proc would harm the host."""
    if not os.path.lexists(path):
        return
    for point in mounts_under(path):
        subprocess.run(["umount", "--lazy", point], capture_output=True, timeout=60)
    left = mounts_under(path)
    if left:
        raise Failed(f"still mounted, not removed: {' '.join(left)}")
    shutil.rmtree(path)
