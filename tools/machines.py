# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""The machines' facts, for the scripts in tools/: the one reader of
cmake/machines (through cmake/list_machines.cmake) and of a build tree's
machine.json, which cmake/machine.cmake writes.

A machine is a dict of its facts, each by its name in lower case without
PRIME_: a fact that the machine files give as a list (elf_flags, the
options) is a list, any other a string ("" where it is set empty); a fact
that a file does not set is absent."""

import json
import subprocess
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
LIST_FACTS = {"elf_flags", "compile_options", "clang_options", "clang_libraries"}


def _facts(raw):
    return {name: items if name in LIST_FACTS else " ".join(items) for name, items in raw.items()}


def machines():
    """Every machine of cmake/machines, by its name, sorted by name."""
    output = subprocess.run(["cmake", "-P", str(REPO / "cmake" / "list_machines.cmake")],
                            check=True, capture_output=True, text=True).stdout
    return {name: _facts(raw) for name, raw in sorted(json.loads(output).items())}


def build(build_dir):
    """The facts that a build tree was configured with, with its version and
    description."""
    return _facts(json.loads((Path(build_dir) / "machine.json").read_text()))


def presets(kind):
    """The presets of one kind (configure, build, test, package, workflow)
    that CMakePresets.json offers, by name; hidden ones are not offered."""
    data = json.loads((REPO / "CMakePresets.json").read_text())
    return [p["name"] for p in data[kind + "Presets"] if not p.get("hidden")]
