# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""What the checks in tools/ share: how they fail, run commands, find the
build trees they check and take packages apart; for the signing and
repository checks also a status for "skipped" that CTest can be told of, a
time limit for the whole check, a web server on loopback for the clients,
and the one-byte change that every refusal is tested with. Facts come from
machines.py, never from here."""

import csv
import difflib
import functools
import http.server
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

import machines

REPO = machines.REPO


class Failure(Exception):
    """A check that did not pass; its message says which and why."""


def main(function):
    """Runs a check's main(), printing a failure as "tool: message" and
    exiting 1 with it; 0 only when it returned."""
    tool = Path(sys.argv[0]).name
    try:
        function()
    except Failure as failure:
        print(f"{tool}: {failure}", file=sys.stderr)
        sys.exit(1)
    except subprocess.CalledProcessError as error:
        print(f"{tool}: {error}", file=sys.stderr)
        for stream in (error.stdout, error.stderr):
            if stream:
                sys.stderr.write(stream if isinstance(stream, str) else stream.decode(errors="replace"))
        sys.exit(1)


def run(*command, **options):
    """A command's standard output as text; a failure raises Failure with
    what it printed."""
    options.setdefault("capture_output", True)
    options.setdefault("text", True)
    result = subprocess.run([str(c) for c in command], check=False, **options)
    if result.returncode != 0:
        output = ""
        for stream in (result.stdout, result.stderr) if options["capture_output"] else ():
            output += stream.decode(errors="replace") if isinstance(stream, bytes) else stream or ""
        raise Failure(f"{' '.join(map(str, command))} exited with status {result.returncode}\n{output}")
    return result.stdout


def release_commands(preset, *options):
    """What makes a preset's release files without its tests: configure
    (with options), build, package."""
    return [["cmake", "--preset", preset, "-DBUILD_TESTING=OFF", *options], ["cmake", "--build", "--preset", preset],
            ["cpack", "--preset", preset]]


def scratch(prefix):
    """A scratch folder that goes when the with block ends."""
    return tempfile.TemporaryDirectory(prefix=prefix + ".")


def package_presets():
    """The package presets, which must be those of the machines, one each:
    a machine without one would go unchecked."""
    presets = machines.presets("package")
    if not presets:
        raise Failure("CMakePresets.json offers no package preset")
    offered = {m["preset"] for m in machines.machines().values()}
    if set(presets) != offered:
        raise Failure(f"machines without a package preset: {sorted(offered - set(presets)) or '-'};"
                      f" package presets of no machine: {sorted(set(presets) - offered) or '-'}")
    return presets


def build_dirs(names, systems=None):
    """The build trees that the arguments name, each a folder or a preset's
    name; with none, build/PRESET of every package preset, or of those whose
    machine's system is in systems. A preset that is offered but not built
    fails: checking fewer trees than the presets name is checking less."""
    if names:
        dirs = [Path(n) if os.sep in n or Path(n).is_dir() else REPO / "build" / n for n in names]
    else:
        presets = package_presets()
        if systems is not None:
            by_preset = {m["preset"]: m for m in machines.machines().values()}
            presets = [p for p in presets if by_preset[p]["system"] in systems]
        dirs = [REPO / "build" / p for p in presets]
    for d in dirs:
        if not (d / "machine.json").is_file():
            raise Failure(f"{d} is not a configured build tree (no machine.json): run its workflow")
    return [d.resolve() for d in dirs]


def listed_packages(build_dir):
    """The packages that CPack listed in a build tree's packages/*.txt, in
    that order; a tree that lists none fails."""
    lists = sorted((build_dir / "packages").glob("*.txt"))
    names = [line for f in lists for line in f.read_text().split()]
    if not names:
        raise Failure(f"{build_dir}/packages lists no package: run its workflow")
    return names


def unpack(package, into):
    """Unpacks a package with its own format's tool into a new folder."""
    into = Path(into)
    into.mkdir(parents=True)
    name = Path(package).name
    if name.endswith(".deb"):
        run("dpkg-deb", "--extract", package, into)
    elif name.endswith(".rpm"):
        cpio = subprocess.run(["rpm2cpio", str(package)], capture_output=True, check=True).stdout
        subprocess.run(["cpio", "--quiet", "-idm"], input=cpio, cwd=into, check=True)
    else:
        run("cmake", "-E", "tar", "xf", Path(package).resolve(), cwd=into)
    return into


def tree(root, leave_out=()):
    """Everything in a folder but its folders, as sorted relative paths;
    leave_out names top-level entries to pass over."""
    root = Path(root)
    found = []
    for path, dirs, files in os.walk(root):
        relative = Path(path).relative_to(root)
        if relative == Path("."):
            dirs[:] = [d for d in dirs if d not in leave_out]
            files = [f for f in files if f not in leave_out]
        found += [str(relative / f) for f in files]
        found += [str(relative / d) for d in dirs if (Path(path) / d).is_symlink()]
    return sorted(found)


def found_release_files(folder):
    """A release folder's release files as they lie in it, by name, found
    without releases.release_files, so that a file which that rule forgets
    shows: in a build tree, every file at its top named for the package's
    version (prime-VERSION... or prime_VERSION...); in any other folder,
    every file. The .sha256 beside each, SHA256SUMS and its signature are
    not release files."""
    folder = Path(folder)
    names = {p.name for p in folder.iterdir() if p.is_file() and not p.name.endswith(".sha256")}
    if (folder / "machine.json").is_file():
        version = re.escape(machines.build(folder)["version"])
        names = {n for n in names if re.match(rf"prime[-_]{version}[-_.]", n)}
    return sorted(names - {"SHA256SUMS", "SHA256SUMS.asc"})


def same_lines(what, got, want):
    """Fails unless two lists of lines are the same, showing how they
    differ."""
    if list(got) != list(want):
        diff = "\n".join(difflib.unified_diff(list(want), list(got), "expected", "found", lineterm=""))
        raise Failure(f"{what} differ:\n{diff}")


def have(*tools):
    """Fails unless every tool named is on PATH."""
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        raise Failure(f"not installed: {', '.join(missing)}")


MEMBERS = "Archive member included to satisfy reference by file (symbol)"


def linked_files(build_dir):
    """The files outside the build tree that gave code to the program, from
    its link map: archives that gave members, and objects, which are linked
    whole; not archives that gave none, nor linker scripts (text)."""
    lines = (build_dir / "prime.map").read_text().splitlines()
    found = set()
    if MEMBERS in lines:
        for line in lines[lines.index(MEMBERS) + 2:]:
            if not line:
                break
            member = re.fullmatch(r"(.*?)\([^()]*\)(?:[ \t].*)?", line)
            if member and not line[0].isspace():
                found.add(member.group(1))
    for line in lines:
        if line.startswith("LOAD /"):
            data = Path(line[5:]).read_bytes()
            if not data.startswith(b"!<arch>") and b"\0" in data:
                found.add(line[5:])
    return sorted({os.path.realpath(f) for f in found if f.startswith("/")})


def host_distro():
    release = dict(line.split("=", 1) for line in Path("/etc/os-release").read_text().splitlines() if "=" in line)
    return f"{release['ID']}-{release['VERSION_ID'].strip(chr(34))}"


def from_dpkg(path):
    """The facts of the one installed package that holds path."""
    owners = [line.split(": ", 1)[0] for line in run("dpkg", "-S", path).splitlines()
              if line.endswith(": " + path) and not line.startswith("diversion")]
    if len(owners) != 1 or ", " in owners[0]:
        raise Failure(f"dpkg knows no one package that holds {path}: {owners}")
    fields = run("dpkg-query", "-W", "-f",
                 "${Package}\t${Version}\t${Architecture}\t${source:Package}\t${source:Version}",
                 owners[0]).split("\t")
    return dict(zip(["package", "version", "architecture", "source", "source-version"], fields),
                path=path.lstrip("/"), distro=host_distro())


def linked_facts(build_dir):
    """The facts of each file that gave the program code, from the link map:
    its package, version, architecture, source package and its version,
    found in the sysroot's manifest or by dpkg."""
    build_dir = Path(build_dir)
    sysroot = os.path.realpath(build_dir / "sysroot")
    manifest = {}
    if os.path.isfile(os.path.join(sysroot, "manifest.tsv")):
        with open(os.path.join(sysroot, "manifest.tsv"), newline="") as f:
            manifest = {row["path"]: row for row in csv.DictReader(f, delimiter="\t")}
    found = []
    for f in linked_files(build_dir):
        if f.startswith(sysroot + "/"):
            relative = os.path.relpath(f, sysroot)
            if relative not in manifest:
                raise Failure(f"the sysroot's manifest does not name {f}")
            found.append(manifest[relative])
        else:
            found.append(from_dpkg(f))
    if not found:
        raise Failure(f"{build_dir}/prime.map names no file that gave code")
    return found


# CTest's SKIP_RETURN_CODE for these checks.
SKIPPED = 77
EXPECTED_REPORT = REPO / "tests" / "expected-report.txt"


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
        raise Failure(f"not done in {seconds} s")
    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)


def say(message):
    print(message, flush=True)


def run_result(*command, timeout=300, env=None, check=True, cwd=None):
    """A command's result, with its output kept; fails with that output,
    unless check is false.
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
        raise Failure(f"{' '.join(str(c) for c in command)}: exit {result.returncode}\n"
                     f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
    return result


def refused(result, *messages):
    """Checks that a command failed, and said one of the messages; the
    line that says the first of them, for the log."""
    output = result.stdout + result.stderr
    if result.returncode == 0:
        raise Failure(f"exit 0 where a refusal was expected:\n{output[-3000:]}")
    # The first message that is said, in the order given: the most telling first.
    lines = [line for m in messages for line in output.splitlines() if m in line]
    if not lines:
        raise Failure(f"exit {result.returncode} but none of {messages} said:\n{output[-3000:]}")
    return f"exit {result.returncode}: {lines[0].strip()}"


def flip_byte(path, offset=None):
    """Changes one byte of a file, in its middle unless told where."""
    data = bytearray(Path(path).read_bytes())
    at = len(data) // 2 if offset is None else offset
    data[at] ^= 0x01
    Path(path).write_bytes(bytes(data))


class LoopbackServer:
    """A web server on 127.0.0.1 and a port of the system's choice, with
    the request handler given, in a thread; stopped on leaving the with
    block."""

    def __init__(self, handler):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(10)


class Server(LoopbackServer):
    """A static web server on loopback, serving one folder, each request
    logged."""

    def __init__(self, folder, log):
        self.log = open(log, "a")

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(handler, format, *args):
                self.log.write(f"{handler.address_string()} {format % args}\n")
                self.log.flush()

        super().__init__(functools.partial(Handler, directory=str(folder)))

    def __exit__(self, *exc):
        super().__exit__(*exc)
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
        raise Failure(f"still mounted, not removed: {' '.join(left)}")
    shutil.rmtree(path)
