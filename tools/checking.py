# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""What the checks in tools/ share: how they fail, run commands, find the
build trees they check and take packages apart. Facts come from
machines.py, never from here."""

import csv
import difflib
import re
import os
import shutil
import subprocess
import sys
import tempfile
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
