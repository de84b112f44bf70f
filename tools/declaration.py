# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""The package as packaging/package.toml declares it, for every kind: the
one reader of that file.

A File is one entry of it: where it comes from (source, kind_of_source
"checkout", "build" or "program"), its path under each kind's prefix
(paths), its mode, role ("doc", "licence" or "") and note. files(kind,
texts) lists what a kind of package holds, an entry of a folder of the
notices standing for each file that the notices hold (texts)."""

import tomllib
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DECLARATION = REPO / "packaging" / "package.toml"
KINDS = ("archive", "deb", "rpm", "zip")
# The kinds whose files lie under a top folder named like the package; the
# others' lie under /usr.
TOP_FOLDER = {"archive", "zip"}
FACTS = {"name": str, "summary": str, "description": str, "contact": str, "licence": str, "rpm_release": int}
FILE_KEYS = {"from", "mode", "role", "note", "template", *KINDS}
ROLES = {"", "doc", "licence"}


class DeclarationError(Exception):
    pass


@dataclass
class File:
    source: str
    origin: str
    paths: dict
    mode: int = 0o644
    role: str = ""
    note: str = ""
    template: bool = False

    @property
    def folder(self):
        """Whether it stands for a folder of the build's, each file of it."""
        return self.source.endswith("/")

    def compressed(self, kind):
        return self.paths[kind].endswith(".gz") and not self.source.endswith(".gz")

    def made(self, kind):
        """Whether the build writes the kind's copy: filled in, compressed, or
        with CR LF line endings for Windows."""
        return self.origin == "checkout" and (self.template or self.compressed(kind) or kind == "zip")


@dataclass
class Declaration:
    name: str
    summary: str
    description: str
    contact: str
    licence: str
    rpm_release: int
    entries: list = field(default_factory=list)

    @property
    def vendor(self):
        return self.contact.split(" <")[0]

    def program(self, kind):
        """The program's path under the kind's prefix."""
        return next(f.paths[kind] for f in self.entries if f.origin == "program")

    def files(self, kind, folder_files=()):
        """(path, File, name) for each file of the kind, in the declaration's
        order, path under the prefix; a folder's entry stands for each of
        folder_files (names in the folder, the texts that packaging/upstreams
        names after the others) or, given a file's path, for that file alone."""
        rows = []
        for f in self.entries:
            if kind not in f.paths:
                continue
            path = f.paths[kind]
            if not f.folder:
                rows.append((path, f, ""))
            elif path.endswith("/") or path == ".":
                under = "" if path == "." else path
                rows.extend((under + name, f, name) for name in folder_files)
            else:
                name = path.rsplit("/", 1)[-1]
                if name in folder_files:
                    rows.append((path, f, name))
        return rows


def load(path=DECLARATION):
    try:
        data = tomllib.loads(Path(path).read_text())
    except (OSError, tomllib.TOMLDecodeError) as error:
        raise DeclarationError(f"{path}: {error}") from None
    for key in data:
        if key not in FACTS and key != "files":
            raise DeclarationError(f"{path}: unknown key {key}")
    facts = {}
    for key, kind in FACTS.items():
        if not isinstance(data.get(key), kind) or data[key] in ("", 0):
            raise DeclarationError(f"{path}: {key} must be given, as a {kind.__name__}")
        facts[key] = data[key]
    facts["description"] = facts["description"].strip("\n")
    declaration = Declaration(**facts)
    seen = {}
    for number, entry in enumerate(data.get("files", []), 1):
        where = f"{path}: files entry {number}"
        unknown = set(entry) - FILE_KEYS
        if unknown:
            raise DeclarationError(f"{where}: unknown key {', '.join(sorted(unknown))}")
        source = entry.get("from", "")
        paths = {k: entry[k] for k in KINDS if k in entry}
        if not source or not paths:
            raise DeclarationError(f"{where}: needs a \"from\" and the path of at least one kind")
        origin = "program" if source == "program" else "build" if source.startswith("build:") else "checkout"
        f = File(source.removeprefix("build:"), origin, paths, entry.get("mode", 0o644), entry.get("role", ""),
                 entry.get("note", ""), entry.get("template", False))
        if f.role not in ROLES:
            raise DeclarationError(f"{where}: role {f.role}, not one of doc, licence")
        if f.origin == "checkout" and not (REPO / f.source).is_file():
            raise DeclarationError(f"{where}: {f.source} is not a file of the checkout")
        if f.folder and f.origin != "build":
            raise DeclarationError(f"{where}: only a folder of the build's may stand for its files")
        for kind, dest in paths.items():
            if dest in seen.get(kind, {}) and not dest.endswith("/"):
                raise DeclarationError(f"{where}: {kind} has {dest} already, from {seen[kind][dest]}")
            seen.setdefault(kind, {})[dest] = f.source
        declaration.entries.append(f)
    programs = [f for f in declaration.entries if f.origin == "program"]
    if len(programs) != 1:
        raise DeclarationError(f"{path}: {len(programs)} entries of the program, not one")
    return declaration
