# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""The host's apt sources for Debian 12, whichever form they are written
in: deb822 `.sources` files, or one-line `sources.list` entries (as
mmdebstrap and many installs write them). The tools that make a chroot or
fetch Debian's packages take their mirror from here, as one deb822 file.

    python3 tools/aptsources.py [--source]   prints that file (--source: with deb-src)"""

import re
import sys
from pathlib import Path

# The one-line options whose deb822 names are not theirs capitalised.
OPTION_NAMES = {"arch": "Architectures", "lang": "Languages", "target": "Targets"}
# Debian 12's suites; the host may list other vendors' sources too, which a
# Debian 12 chroot has no use for.
DEBIAN_12 = re.compile(r"bookworm(-[a-z]+)?$")


class Entry(dict):
    """One source: its types, URIs, suites and components (lists), and its
    options (Signed-By, Architectures, ...) by their deb822 names."""


def _one_line(line):
    """An entry of a one-line sources.list, or None for a blank or comment."""
    line = line.split("#", 1)[0].strip()
    if not line:
        return None
    options = {}
    if m := re.match(r"(\S+)\s+\[([^\]]*)\]\s*(.*)", line):
        kind, raw, rest = m.groups()
        for option in raw.split():
            key, _, value = option.partition("=")
            name = OPTION_NAMES.get(key) or "-".join(part.capitalize() for part in key.split("-"))
            options[name] = value.replace(",", " ")
        words = [kind, *rest.split()]
    else:
        words = line.split()
    if len(words) < 3:
        raise ValueError(f"a sources.list line without a URI and a suite: {line}")
    return Entry(Types=[words[0]], URIs=[words[1]], Suites=[words[2]], Components=words[3:], **options)


def _deb822(text):
    """The entries of a deb822 .sources file."""
    entries = []
    for paragraph in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for line in paragraph.splitlines():
            if line.startswith("#"):
                continue
            if line[:1].isspace() and key:
                fields[key] += " " + line.strip()
            elif ":" in line:
                key, _, value = line.partition(":")
                key = key.strip()
                fields[key] = value.strip()
        if not fields or fields.get("Enabled", "yes").lower() == "no":
            continue
        if not all(fields.get(k) for k in ("Types", "URIs", "Suites")):
            raise ValueError(f"a deb822 source without Types, URIs or Suites: {paragraph.strip()}")
        entry = Entry({k: v for k, v in fields.items() if k not in ("Types", "URIs", "Suites", "Components")})
        for k in ("Types", "URIs", "Suites", "Components"):
            entry[k] = fields.get(k, "").split()
        entries.append(entry)
    return entries


def read(root=Path("/")):
    """Every source of the apt configuration under root, in apt's order."""
    etc = Path(root) / "etc" / "apt"
    entries = []
    files = [etc / "sources.list"] + sorted((etc / "sources.list.d").glob("*"))
    for path in files:
        if path.suffix == ".sources" and path.is_file():
            entries += _deb822(path.read_text())
        elif (path.suffix == ".list" or path == etc / "sources.list") and path.is_file():
            entries += [e for e in map(_one_line, path.read_text().splitlines()) if e]
    return entries


def debian_12(entries, source=False):
    """The entries of Debian 12's suites, as binary sources (and, with
    source, deb-src ones for the same URIs and suites)."""
    found = []
    for entry in entries:
        suites = [s for s in entry["Suites"] if DEBIAN_12.match(s)]
        if suites and "deb" in entry["Types"]:
            found.append(Entry(entry, Suites=suites, Types=["deb", "deb-src"] if source else ["deb"]))
    return found


def deb822(entries):
    """A deb822 .sources file of the entries."""
    paragraphs = []
    for entry in entries:
        lines = [f"{k}: {' '.join(entry[k])}" for k in ("Types", "URIs", "Suites", "Components") if entry[k]]
        lines += [f"{k}: {v}" for k, v in entry.items() if k not in ("Types", "URIs", "Suites", "Components")]
        paragraphs.append("\n".join(lines) + "\n")
    return "\n".join(paragraphs)


def host_debian_12(source=False, root=Path("/")):
    """The host's Debian 12 sources as a deb822 file's text; fails plainly
    when the host has none."""
    entries = debian_12(read(root), source)
    if not entries:
        raise ValueError(f"no Debian 12 (bookworm) apt source under {Path(root) / 'etc/apt'}")
    return deb822(entries)


if __name__ == "__main__":
    if sys.argv[1:] not in ([], ["--source"]):
        sys.exit(__doc__)
    try:
        sys.stdout.write(host_debian_12(source=sys.argv[1:] == ["--source"]))
    except ValueError as error:
        sys.exit(f"aptsources: {error}")
