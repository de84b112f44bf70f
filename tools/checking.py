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
import fnmatch
import functools
import hashlib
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


def nonempty(items, what):
    """items as a list, failing when there is none: a loop over nothing
    checks nothing, and passes."""
    items = list(items)
    if not items:
        raise Failure(f"no {what} to check")
    return items


def need_file(path, why):
    """path, failing unless it is a file: a check passed over for a file that
    is not there, or whose name is misspelt, checks nothing."""
    if not Path(path).is_file():
        raise Failure(f"{path} is missing: {why}")
    return Path(path)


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
    found in the sysroot's manifest or by dpkg, and the root it is in."""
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
            found.append(dict(manifest[relative], root=sysroot))
        else:
            found.append(dict(from_dpkg(f), root="/"))
    if not found:
        raise Failure(f"{build_dir}/prime.map names no file that gave code")
    return found


UPSTREAMS = REPO / "packaging" / "upstreams"
COMMON_LICENSES = "/usr/share/common-licenses/"


def copyright_path(facts):
    """A linked package's own copyright file: in its root, through the links
    there, or else the host's, when dpkg has the package from the very same
    source version."""
    root = facts["root"]
    path = os.path.realpath(os.path.join(root, "usr/share/doc", facts["package"], "copyright"))
    if (root == "/" or path.startswith(root + "/")) and os.path.isfile(path):
        return path
    host = run("dpkg-query", "-W", "-f", "${source:Package} ${source:Version}", facts["package"])
    if host != f"{facts['source']} {facts['source-version']}":
        raise Failure(f"no copyright file of {facts['package']} from {facts['source']} {facts['source-version']}:"
                      f" not in {root}, and this machine's is from {host}")
    return os.path.realpath(f"/usr/share/doc/{facts['package']}/copyright")


class LicenceSources:
    """packaging/upstreams as python-debian reads it, and the whole text of
    each licence of a build's linked code from where it says, found apart
    from tools/licensing.py: a file of its own, or the linked package's
    copyright file, a DEP-5 paragraph's text as python-debian unfolds it."""

    def __init__(self, build_dir):
        from debian import deb822
        with UPSTREAMS.open() as f:
            found = [dict(p) for p in deb822.Deb822.iter_paragraphs(f)]
        self.projects = [p for p in found if "Upstream" in p]
        self.licences = {p["License"]: p for p in found if "License" in p}
        self.texts = {p["Text"]: p for p in found if "Text" in p}
        self.facts = linked_facts(build_dir)
        self.found = {}

    def project_names(self, package):
        """Every licence name that the Members rules of the one project
        carrying a package give."""
        projects = [p for p in self.projects if any(fnmatch.fnmatchcase(package, pattern)
                                                    for pattern in p["Packages"].split())]
        if len(projects) != 1:
            raise Failure(f"{len(projects)} projects of {UPSTREAMS} carry {package}")
        return {n for line in projects[0]["Members"].splitlines() if ": " in line
                for n in line.partition(": ")[2].split(" and ")}

    def where(self, name):
        if name not in self.texts:
            raise Failure(f"{UPSTREAMS} says nowhere where the text {name} is")
        where = self.texts[name]
        if "From" in where:
            return [where["From"]]
        licences = {n for n, p in self.licences.items() if name in p.get("Texts", "").split()}
        paths = sorted({copyright_path(f) for f in self.facts if self.project_names(f["package"]) & licences})
        if not paths:
            raise Failure(f"the text {name} is in the copyright file of a linked package, and none of them has it")
        return paths

    def text(self, name):
        """The text, whole, as its source has it."""
        if name not in self.found:
            where = self.texts.get(name, {})
            texts = {Path(p).read_text() if "From" in where else from_copyright(where, p) for p in self.where(name)}
            if len(texts) != 1:
                raise Failure(f"the linked packages' copyright files {self.where(name)} give {len(texts)} texts {name}")
            # The licence's opening, where the copy lacks it, goes first.
            head = "".join(("" if line.strip() == "." else line[1:]) + "\n"
                           for line in where["Head"].split("\n")[1:]) + "\n" if "Head" in where else ""
            self.found[name] = head + texts.pop()
        return self.found[name]


def from_copyright(where, path):
    """A text in a copyright file: the text of its one License field of a
    name, or its lines from the one that is Start to the first after it
    that ends with End, as they are."""
    content = Path(path).read_text()
    if "Paragraph" in where:
        from debian import copyright as dep5
        parsed = dep5.Copyright(content.splitlines(keepends=True), strict=False)
        texts = [p.license.text for p in [*parsed.all_files_paragraphs(), *parsed.all_license_paragraphs()]
                 if p.license and p.license.synopsis == where["Paragraph"] and p.license.text.strip()]
        if len(texts) != 1:
            raise Failure(f"{path} has {len(texts)} License fields {where['Paragraph']} with a text, not one")
        return texts[0] + "\n"
    lines = content.split("\n")
    starts = [i for i, line in enumerate(lines) if line == where["Start"]]
    ends = [i for i, line in enumerate(lines) if starts and i > starts[0] and line.endswith(where["End"])]
    if len(starts) != 1 or not ends:
        raise Failure(f"{path} has no one text from the line {where['Start']!r} to one ending {where['End']!r}")
    return "\n".join(lines[starts[0]:ends[0] + 1]) + "\n"


def difference(got, want):
    """Where a text first differs from the one it should be."""
    got_lines, want_lines = got.splitlines(), want.splitlines()
    for number, (g, w) in enumerate(zip(got_lines, want_lines), 1):
        if g != w:
            return f"line {number} is {g!r}, not {w!r}"
    if len(got_lines) < len(want_lines):
        return f"it ends after line {len(got_lines)} of the whole text's {len(want_lines)}"
    if len(got_lines) > len(want_lines):
        return f"it goes on after the whole text's {len(want_lines)} lines"
    return "its lines are the text's, but not its line ends"


# How much of diffoscope's account a failure shows.
DIFFOSCOPE_LINES = 60


def first_differing(first, second):
    """The first file, by path, that differs between two trees (or is in
    one only), relative to them; None if they hold the same bytes."""
    names = sorted({p.relative_to(root) for root in (first, second) for p in Path(root).rglob("*")
                    if p.is_file() or p.is_symlink()})
    for name in names:
        a, b = Path(first, name), Path(second, name)
        if not (a.is_file() and b.is_file()) or a.read_bytes() != b.read_bytes():
            return name
    return None


def how_they_differ(first, second, lines=DIFFOSCOPE_LINES):
    """diffoscope's account of how two files differ, its first lines."""
    missing = [str(p) for p in (first, second) if not Path(p).is_file()]
    if missing:
        return f"missing: {', '.join(missing)}"
    if not shutil.which("diffoscope"):
        return "diffoscope, which would say how they differ, is not installed"
    result = subprocess.run(["diffoscope", "--no-progress", "--text-color=never", "--text", "-", str(first),
                             str(second)], capture_output=True, text=True, errors="replace", timeout=900)
    # It exits 1 when they differ.
    if result.returncode != 1:
        return f"diffoscope exited with status {result.returncode}:\n{result.stdout}{result.stderr}".rstrip()
    text = result.stdout.splitlines()
    shown = "\n".join(text[:lines])
    if len(text) > lines:
        shown += f"\n[... {len(text) - lines} more lines of diffoscope's]"
    return f"diffoscope {first} {second}:\n{shown}"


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


def refused(result, *messages, others=()):
    """Checks that a command failed, and said one of the messages and none
    of others (what it says when it refuses for another reason too); each
    a string found in a line, or a compiled regular expression searched in
    each. The line that says the first of the messages, for the log."""
    output = result.stdout + result.stderr
    if result.returncode == 0:
        raise Failure(f"exit 0 where a refusal was expected:\n{output[-3000:]}")

    def saying(m):
        return [line for line in output.splitlines() if (m.search(line) if isinstance(m, re.Pattern) else m in line)]
    also = [line for m in others for line in saying(m)]
    if also:
        raise Failure(f"refused, but for another reason too: {also[0].strip()}\n{output[-3000:]}")
    # The first message that is said, in the order given: the most telling first.
    lines = [line for m in messages for line in saying(m)]
    if not lines:
        raise Failure(f"exit {result.returncode} but none of {messages} said:\n{output[-3000:]}")
    return f"exit {result.returncode}: {lines[0].strip()}"


def fails_with(what, call, message):
    """Runs call, a check given what has a planted fault, which must raise a
    Failure that says message: a control that fails for another reason, a
    missing file say, would pass the very fault it plants. The failure's
    line that says it, for the log."""
    try:
        call()
    except Failure as failure:
        if message not in str(failure):
            raise Failure(f"{what} failed the check, but not for its fault: not saying {message!r}:\n{failure}")
        return next(line for line in str(failure).splitlines() if message in line)
    raise Failure(f"{what} passed the check")


def signers(keyring, *signed, env=None):
    """The primary keys' fingerprints of a signed file's signatures, one
    for each, verified by gpgv with keyring (signed: a clear-signed file, or
    a detached signature and its file): every signature must be good."""
    result = run_result("gpgv", "--status-fd", "1", "--keyring", keyring, *signed, env=env, check=False)
    lines = result.stdout.splitlines()
    made = sum(line.startswith("[GNUPG:] NEWSIG") for line in lines)
    good = [line.split()[-1] for line in lines if line.startswith("[GNUPG:] VALIDSIG ")]
    if result.returncode != 0 or not made or len(good) != made:
        raise Failure(f"gpgv {' '.join(map(str, signed))}: {len(good)} of {made} signatures good, "
                      f"exit {result.returncode}\n{result.stdout}{result.stderr}")
    return good


def signed_by_only(keyring, fingerprints, *signed, env=None):
    """Fails unless the signatures of a signed file are one by each key
    named and no other (keyring holds others too, so that one by a key not
    named is seen as such)."""
    found = signers(keyring, *signed, env=env)
    if sorted(found) != sorted(fingerprints):
        raise Failure(f"{Path(signed[0]).name} is signed by {found}, not by {list(fingerprints)} alone")
    return found


def keyring_fingerprints(path):
    """The fingerprints of the primary keys in a keyring file, binary or
    armored, sorted."""
    with tempfile.TemporaryDirectory(prefix="prime-keyring.") as home:
        shown = run_result("gpg", "--homedir", home, "--batch", "--with-colons", "--show-keys", path).stdout
        subprocess.run(["gpgconf", "--homedir", home, "--kill", "all"], capture_output=True, timeout=60)
    lines = shown.splitlines()
    return sorted(lines[i + 1].split(":")[9] for i, line in enumerate(lines)
                  if line.startswith("pub:") and i + 1 < len(lines) and lines[i + 1].startswith("fpr:"))


# What apt-ftparchive may list in a Release, in its field names.
HASH_KINDS = {"MD5Sum": "md5", "SHA1": "sha1", "SHA256": "sha256", "SHA512": "sha512"}


def release_hashes(dist, kinds=("SHA256", "SHA512")):
    """Checks that an apt suite's Release lists every index under it by
    each hash kind named and by no other, with its size and hash, and that
    its by-hash copies are there when it says so; the indexes."""
    dist = Path(dist)
    fields, name = {}, None
    for line in (dist / "Release").read_text().splitlines():
        if line.startswith(" ") and name:
            fields[name].append(line.split())
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip() or []
    listed = sorted(k for k in HASH_KINDS if k in fields)
    if listed != sorted(kinds):
        raise Failure(f"{dist}/Release lists hashes {listed or 'none'}, not {sorted(kinds)}")
    indexes = sorted(str(p.relative_to(dist)) for p in dist.rglob("*")
                     if p.is_file() and p.parent != dist and "by-hash" not in p.relative_to(dist).parts)
    if not indexes:
        raise Failure(f"{dist}: no index")
    for kind in kinds:
        entries = {path: (int(size), digest) for digest, size, path in fields[kind]}
        if sorted(entries) != indexes:
            raise Failure(f"{dist}/Release's {kind} lists {sorted(entries)}, not the indexes {indexes}")
        for path, (size, digest) in entries.items():
            data = (dist / path).read_bytes()
            if (len(data), hashlib.new(HASH_KINDS[kind], data).hexdigest()) != (size, digest):
                raise Failure(f"{dist}/Release's {kind} does not match {path}")
            copy = (dist / path).parent / "by-hash" / kind / digest
            if fields.get("Acquire-By-Hash") == "yes" and (not copy.is_file() or copy.read_bytes() != data):
                raise Failure(f"{dist}: no by-hash copy of {path} under its {kind}")
    return indexes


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
