# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""The licences of the code linked into prime, as packaging/upstreams gives
them, and their texts as Debian keeps them on the build machine: for
tools/sbom and tools/notices."""

import fnmatch
import os
import re
import subprocess
import sys
import textwrap
from pathlib import Path

UPSTREAMS = Path(__file__).resolve().parent.parent / "packaging" / "upstreams"


def fail(message):
    raise SystemExit(f"{Path(sys.argv[0]).name}: {message}")


def paragraphs(text):
    """The deb822 paragraphs of a text as dicts; a continued value keeps its
    lines, and comment lines are left out."""
    found, current, field = [], {}, None
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                found.append(current)
            current = {}
        elif line[0] in " \t" and field:
            current[field] += "\n" + line
        else:
            field, _, value = line.partition(":")
            current[field] = value.strip()
    return found


class Upstreams:
    def __init__(self, path=UPSTREAMS):
        self.path = path
        found = paragraphs(Path(path).read_text())
        self.projects = [p for p in found if "Upstream" in p]
        self.licences = {p["License"]: p for p in found if "License" in p}
        self.texts = {p["Text"]: p for p in found if "Text" in p}
        for project in self.projects:
            project["rules"] = []
            for line in project["Members"].splitlines()[1:]:
                patterns, _, names = line.strip().partition(": ")
                names = names.split(" and ")
                for name in names:
                    if name not in self.licences:
                        fail(f"{path}: {project['Upstream']} names the licence {name}, which has no License paragraph")
                project["rules"].append((patterns.split(), names))
        for licence in self.licences.values():
            for text in licence["Texts"].split():
                if text not in self.texts:
                    fail(f"{path}: the licence {licence['License']} names the text {text}, which has no Text paragraph")

    def project_of(self, package):
        matches = [u for u in self.projects if any(fnmatch.fnmatchcase(package, p) for p in u["Packages"].split())]
        if len(matches) != 1:
            fail(f"{len(matches)} upstream projects in {self.path} carry the package {package}")
        return matches[0]

    def licences_of(self, project, path, members):
        """The licence names of what was linked from the file at path: its
        members, or the whole file when members is empty."""
        name = os.path.basename(path)
        linked = [f"{name}({m})" for m in members] or [name]
        found = set()
        for entry in linked:
            rule = next((names for patterns, names in project["rules"]
                         if any(fnmatch.fnmatchcase(entry, p) for p in patterns)), None)
            if rule is None:
                fail(f"no Members rule of {project['Upstream']} in {self.path} covers {entry}, linked from {path}")
            found.update(rule)
        return self.ordered(found)

    def ordered(self, names):
        """Licence names in the order of their paragraphs, each once."""
        return [n for n in self.licences if n in names]

    def spdx(self, names):
        return " AND ".join(self.licences[n]["SPDX"] for n in self.ordered(names))

    def text_names(self, names):
        return [t for n in self.ordered(names) for t in self.licences[n]["Texts"].split()]


def copyright_file(root, package):
    """The copyright file of an installed or unpacked package, through the
    symbolic links that Debian's doc folders may be."""
    path = Path(root, "usr/share/doc", package, "copyright")
    return path if path.is_file() else None


def text(upstreams, name, copyright_path):
    """The text name, from its own file or from a copyright file, after the
    Head that packaging/upstreams gives it."""
    where = upstreams.texts[name]
    head = "".join(dep5_unfold(line) + "\n" for line in where["Head"].split("\n")[1:]) + "\n" \
        if "Head" in where else ""
    return head + found_text(upstreams, name, copyright_path, where)


def found_text(upstreams, name, copyright_path, where):
    if "From" in where:
        return Path(where["From"]).read_text()
    if copyright_path is None:
        fail(f"the text {name} is in a copyright file, and none was found")
    content = copyright_path.read_text()
    if "Paragraph" in where:
        for p in paragraphs(content):
            value = p.get("License", "")
            if value.split("\n")[0].strip() == where["Paragraph"] and "\n" in value:
                return "".join(dep5_unfold(line) + "\n" for line in value.split("\n")[1:])
        fail(f"{copyright_path} has no License paragraph {where['Paragraph']} with its text")
    lines = content.splitlines()
    starts = [i for i, line in enumerate(lines) if line.strip() == where["Start"]]
    ends = [i for i, line in enumerate(lines) if line.rstrip().endswith(where["End"])]
    if len(starts) != 1 or not [e for e in ends if e > starts[0]]:
        fail(f"{copyright_path} has no single text from \"{where['Start']}\" to \"{where['End']}\"")
    end = min(e for e in ends if e > starts[0])
    return "\n".join(line.rstrip() for line in lines[starts[0]:end + 1]) + "\n"


# A copyright file that DEP-5 tools can read starts with this Format.
DEP5 = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"
# Where a statement starts in a file that is not: on any line with the
# word, as "Copyright 1995 by ...", "(c) Copyright ...", "GCC is Copyright
# (C) ...". One too many is a line more in the notice; one too few, a
# holder's notice left out.
STATEMENT = re.compile(r"\bCopyright\b")


def copyright_statements(text):
    """Every copyright statement of a text, each on one line: one that ends
    in a year or a comma goes on into the next."""
    lines = [line.strip() for line in text.splitlines()] + [""]
    found, i = [], 0
    while i < len(lines):
        if STATEMENT.search(lines[i]):
            statement = lines[i]
            while re.search(r"[\d,]$", statement) and lines[i + 1]:
                i += 1
                statement += " " + lines[i]
            found.append(" ".join(statement.split()))
        i += 1
    return list(dict.fromkeys(found))


def dep5_matches(pattern, path):
    """Whether a Files pattern of DEP-5 matches a path of the source tree:
    * and ? match any characters, slashes too, and nothing else is special."""
    regex = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in pattern)
    return re.fullmatch(regex, path) is not None


def compile_units(path):
    """The source file of each object in an object or archive, as its
    debugging information names it, by member (an object's own is "")."""
    result = subprocess.run(["objdump", "--dwarf=info", "--dwarf-depth=1", path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"objdump could not read {path}: {result.stderr.strip()}")
    found, member, unit = {}, "", False
    for line in result.stdout.splitlines():
        if (header := re.match(r"^(\S.*):\s+file format \S+$", line)):
            member = "" if header.group(1) == path else header.group(1)
        elif "DW_TAG_compile_unit" in line:
            unit = True
        elif unit and (name := re.search(r"DW_AT_name\s*:\s*(?:\(.*\):\s*)?(\S.*?)\s*$", line)):
            found.setdefault(member, set()).add(re.sub(r"^(\./)+", "", name.group(1)))
            unit = False
    return found


def copyright_lines(upstreams, component):
    """What Debian's copyright file of a linked package says of who holds
    the copyright of the code linked, and of which part it says it: "files
    linked", or "whole package" where the file cannot tell them apart.

    In a DEP-5 file, a linked object's source, as its debugging information
    names it, takes the Copyright of each paragraph whose Files match it
    more closely than "*" (of "*" alone where none does): the file lists
    mingw_pformat.c both under Lucent's terms and, by a pattern, under
    Keith Marshall's, and each asks for its notice. An object that names no
    source, as the import stubs made of .def files, takes the paragraphs of
    its licences by its Members rule."""
    path = copyright_of(component)
    text = path.read_text()
    if not re.match(rf"Format: *{re.escape(DEP5)}/?\n", text):
        statements = copyright_statements(text)
        if not statements:
            fail(f"{path} says nothing of who holds the copyright of {component['package']}")
        return statements, "whole package"
    found = paragraphs(text)
    files = [p for p in found[1:] if "Files" in p and "Copyright" in p]
    project = upstreams.project_of(component["package"])
    chosen = set()
    for f in component["files"]:
        units = compile_units(os.path.join(component["root"], f["path"]))
        for member in f["members"] or [""]:
            names = upstreams.licences_of(project, f["path"], [member] if member else [])
            for source in units.get(member, ()):
                matching = [i for i, p in enumerate(files) if any(dep5_matches(g, source) for g in p["Files"].split())]
                closer = [i for i in matching if files[i]["Files"].split() != ["*"]] or matching
                # The Members rules were written from this file: they must
                # still say what it says.
                said = {n for i in closer for n in files[i]["License"].split("\n")[0].strip().split(" and ")}
                if said != set(names):
                    fail(f"{path} gives {source} ({os.path.basename(f['path'])}({member})) under"
                         f" {' and '.join(sorted(said))}, and {upstreams.path} under {' and '.join(names)}")
                chosen.update(closer)
            if not units.get(member):
                chosen.update(i for i, p in enumerate(files) if p["License"].split("\n")[0].strip() in names)
    lines = [line.strip() for i in sorted(chosen) for line in files[i]["Copyright"].split("\n")]
    if not lines:
        fail(f"{path} says nothing of who holds the copyright of what {component['package']} gave")
    return list(dict.fromkeys(lines)), "files linked"


def dep5_unfold(line):
    """A line of a DEP-5 License paragraph's text as plain text."""
    line = line[1:] if line[:1] in " \t" else line
    return "" if line.strip() == "." else line.rstrip()


def dep5_fold(text):
    """A plain text as the continuation lines of a DEP-5 field."""
    return "\n".join(f" {line}" if line.strip() else " ." for line in text.rstrip("\n").split("\n"))


def source_url(source, version):
    """Where Debian's source package of that version can be read."""
    return f"https://sources.debian.org/src/{source}/{version}/"


def upstream_version(version):
    """A Debian version less its epoch and its revision."""
    version = version.rpartition(":")[2]
    return version.rpartition("-")[0] or version


def deb822(paragraph):
    return "\n".join(f"{field}: {value}" if value else f"{field}:" for field, value in paragraph.items())


def linked_summary(c):
    if not c.get("debian", True):
        return (f"/{c['files'][0]['path']}, a library not from Debian with SHA-256"
                f" {c['files'][0]['hashes'][0]['content']}, that the program was relinked with in place of"
                f" {c['replaces']['path']} of {c['replaces']['package']} {c['replaces']['version']}: under the"
                f" licence of the library it replaces, {c['spdx']}")
    return (f"{c['package']} {c['version']} ({c['architecture']}), built from Debian's source package"
            f" {c['source']} {c['source-version']}: {c['description']} {c['upstream-version']}")


def deb_copyright(head, components, program, upstreams=None, tarball=None):
    """The .deb's copyright file: head's paragraphs, prime's own, then one
    that covers the program with what was linked into it, then a License
    paragraph for each licence named. A licence whose text head gives in
    its Files paragraph moves to a paragraph of its own, as the program's
    paragraph names it too."""
    upstreams = upstreams or Upstreams()
    header, *files = paragraphs(head)
    bodies = {}
    for p in files:
        name, _, body = p["License"].partition("\n")
        p["License"] = name.strip()
        if body:
            bodies[name.strip()] = body
    own = files[0]
    linked = upstreams.ordered({n for c in components for n in c["licenses"]})
    # Who holds the copyright of each linked package, as its own copyright
    # file says; a library not from Debian is named in the comment.
    holders = [own["Copyright"]] + [line for c in components if c.get("debian", True)
                                    for line in copyright_lines(upstreams, c)[0]]
    sources = "; ".join(f"{c['source']} {c['source-version']}" for c in components if c.get("debian", True))
    comment = ("The program is linked statically: beside prime's own code it holds code of "
               + "; of ".join(linked_summary(c) for c in components) + ". "
               + f"The sources are Debian's source packages of those versions ({sources}) and "
               + (f"{tarball}." if tarball else "prime's own source."))
    program_paragraph = {
        "Files": program,
        "Copyright": "\n ".join(dict.fromkeys(holders)),
        "License": " and ".join([own["License"]] + [n for n in linked if n != own["License"]]),
        "Comment": textwrap.fill(comment, 78, subsequent_indent=" ", break_on_hyphens=False,
                                 break_long_words=False),
    }
    licence_paragraphs = [{"License": f"{name}\n{body}"} for name, body in bodies.items()]
    for name in linked:
        roots = [c for c in components if name in c["licenses"]]
        body = upstreams.licences[name].get("Debian")
        if body is None:
            body = "\n".join(dep5_fold(text(upstreams, t, copyright_of(roots[0])))
                             for t in upstreams.licences[name]["Texts"].split())
        else:
            body = re.sub(r"^ \{text (\S+)\}$",
                          lambda m: dep5_fold(text(upstreams, m.group(1), copyright_of(roots[0]))),
                          body.partition("\n")[2], flags=re.M)
        licence_paragraphs.append({"License": f"{name}\n{body}"})
    return "\n\n".join(deb822(p) for p in [header, *files, program_paragraph, *licence_paragraphs]) + "\n"


def copyright_of(component):
    """The copyright file of a linked package: in the sysroot that it came
    from, or else the build machine's copy of the same source version. A
    library not from Debian has the copyright file of the one it replaces."""
    component = component.get("replaces", component)
    found = copyright_file(component["root"], component["package"])
    if found is None and component["root"] != "/":
        host = subprocess.run(["dpkg-query", "--show", "--showformat", "${source:Package} ${source:Version}\n",
                               component["package"]], capture_output=True, text=True).stdout.split("\n")
        if f"{component['source']} {component['source-version']}" in host:
            found = copyright_file("/", component["package"])
    if found is None:
        fail(f"no copyright file of {component['package']} from source {component['source']}"
             f" {component['source-version']}, in {component['root']} or on this machine")
    return found
