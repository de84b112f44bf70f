# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Tests of tools/sbom and tools/notices on link maps made here, over a
sysroot with a manifest: which files and members count as linked, the
licences they bring, what the SBOM and the notices say of them, and that
what cannot be looked up fails the build."""

import hashlib
import io
import json
import subprocess
import tarfile

import pytest

from support import TOOLS
import licensing  # noqa: E402,I100

SBOM = TOOLS / "sbom"
NOTICES = TOOLS / "notices"
MINGW = "\tall\t10.0.0-3\tmingw-w64\t10.0.0-3\tM <m@example.org>\tdebian-12"
COLUMNS = "path\tpackage\tarchitecture\tversion\tsource\tsource-version\tmaintainer\tdistro\n"
ARCHIVE = b"!<arch>\n"
OBJECT = b"\x7fELF\x02\x01\x01" + bytes(9) + b"\x01\x00" + bytes(46)
SHARED = b"\x7fELF\x02\x01\x01" + bytes(9) + b"\x03\x00" + bytes(46)


class Scratch:
    """A build folder and a sysroot with a manifest, for link maps made
    here."""

    def __init__(self, top):
        self.dir = top
        self.build = top / "build"
        self.sysroot = top / "sysroot"
        self.lib = self.sysroot / "usr/lib/aarch64-linux-gnu"
        self.lib.mkdir(parents=True)
        (self.build / "CMakeFiles").mkdir(parents=True)
        for name, data in [("libc.a", ARCHIVE), ("libm.a", ARCHIVE), ("crt1.o", OBJECT),
                           ("libdl.a", b"GROUP ( libdl-2.36.a )\n"), ("libgcc.a", ARCHIVE)]:
            (self.lib / name).write_bytes(data)
        (self.build / "CMakeFiles/report.o").write_bytes(OBJECT)
        self.manifest = self.sysroot / "sysroot.manifest"
        libc6 = "libc6-dev\tarm64\t2.36-9+deb12u15\tglibc\t2.36-9+deb12u15\tGNU Libc Maintainers <l@example.org>\tdebian-12"
        self.mingw = self.sysroot / "usr/i686-w64-mingw32/lib"
        self.mingw.mkdir(parents=True)
        for name in ("libmingwex.a", "libmsvcrt.a"):
            (self.mingw / name).write_bytes(ARCHIVE)
        self.manifest.write_text(COLUMNS + "".join(
            f"usr/lib/aarch64-linux-gnu/{name}\t{libc6}\n" for name in ("libc.a", "libm.a", "crt1.o", "libdl.a"))
            + "".join(f"usr/i686-w64-mingw32/lib/{name}\tmingw-w64-i686-dev{MINGW}\n"
                      for name in ("libmingwex.a", "libmsvcrt.a")))

    def link_map(self, members, loads):
        lines = ["Archive member included to satisfy reference by file (symbol)", ""]
        lines += [f"{m}\n                              CMakeFiles/report.o (f)" for m in members]
        lines += ["", "Memory Configuration", ""] + [f"LOAD {path}" for path in loads]
        (self.build / "prime.map").write_text("\n".join(lines) + "\n")

    def linked(self):
        output = self.build / "linked.json"
        result = subprocess.run([SBOM, "linked", self.build / "prime.map", self.build, output,
                                 "--manifest", self.manifest], capture_output=True, text=True)
        return result, json.loads(output.read_text()) if result.returncode == 0 else None

    def package(self, name, system="Linux"):
        """A package of the program, the facts of its build and what it linked."""
        self.link_map([f"{self.lib}/libc.a(printf.o)"], [f"{self.lib}/crt1.o"])
        assert self.linked()[0].returncode == 0
        facts = {"version": "1.0.0", "description": "d", "debian_arch": "arm64", "rpm_arch": "aarch64",
                 "processor": "aarch64", "system": system, "machine_name": "64-bit Arm (arm64)",
                 "libc_suite": "bookworm-security"}
        (self.build / "machine.json").write_text(json.dumps({k: [v] for k, v in facts.items()}))
        path = self.build / name
        with tarfile.open(path, "w:gz") as tar:
            info = tarfile.TarInfo("prime-1.0.0/bin/prime")
            info.size = len(OBJECT)
            tar.addfile(info, io.BytesIO(OBJECT))
        return path

    def cdx(self, package):
        output = self.build / "sbom.json"
        subprocess.run([SBOM, "cdx", package, output, "--linked", self.build / "linked.json", "--facts",
                        self.build / "machine.json", "--name", "prime", "--program", "bin/prime", "--supplier",
                        "A <a@example.org>", "--licence", "MIT", "--epoch", "0"], check=True)
        return json.loads(output.read_text())


@pytest.fixture
def scratch(tmp_path):
    return Scratch(tmp_path)


def test_archives_by_their_members_objects_whole_scripts_not(scratch):
    lib = scratch.lib
    scratch.link_map([f"{lib}/libc.a(printf.o)", "libcore.a(core.o)"],
                     ["CMakeFiles/report.o", f"{lib}/crt1.o", f"{lib}/libm.a", f"{lib}/libdl.a", f"{lib}/libc.a",
                      "linker stubs"])
    result, components = scratch.linked()
    assert result.returncode == 0, result.stderr
    [libc6] = components
    assert [f["path"] for f in libc6["files"]] == ["usr/lib/aarch64-linux-gnu/crt1.o",
                                                   "usr/lib/aarch64-linux-gnu/libc.a"]
    assert (libc6["package"], libc6["architecture"], libc6["version"], libc6["source"]) == \
        ("libc6-dev", "arm64", "2.36-9+deb12u15", "glibc")
    assert (libc6["upstream"], libc6["upstream-version"], libc6["spdx"]) == ("glibc", "2.36", "LGPL-2.1-or-later")


def stray_object(scratch):
    stray = scratch.dir / "stray.o"
    stray.write_bytes(OBJECT)
    scratch.link_map([], [str(stray)])
    return f"{stray} is from no Debian package, and 0 packages"


def unknown_upstream(scratch):
    scratch.manifest.write_text(scratch.manifest.read_text().replace("libc6-dev\t", "libfoo-dev\t"))
    scratch.link_map([f"{scratch.lib}/libc.a(printf.o)"], [])
    return "0 upstream projects"


def shared_object(scratch):
    (scratch.lib / "libc.so.6").write_bytes(SHARED)
    scratch.link_map([], [f"{scratch.lib}/libc.so.6"])
    return "is a shared object"


def not_in_manifest(scratch):
    scratch.link_map([f"{scratch.lib}/libgcc.a(_chkstk.o)"], [])
    return "libgcc.a is not in the manifest"


@pytest.mark.parametrize("plant", [not_in_manifest, stray_object, unknown_upstream, shared_object],
                         ids=lambda plant: plant.__name__.replace("_", " "))
def test_what_cannot_be_looked_up_fails(scratch, plant):
    message = plant(scratch)
    result, _ = scratch.linked()
    assert result.returncode != 0
    assert message in result.stderr


def test_a_file_of_no_package_counts_where_it_stands_in_for_a_linked_one(scratch):
    # A libc.a of the user's, beside crt1.o of the libc6-dev that holds the
    # libc.a it replaces: its hashes, and that one's licence.
    own = scratch.dir / "mine" / "libc.a"
    own.parent.mkdir()
    own.write_bytes(ARCHIVE + b"mine")
    scratch.link_map([f"{own}(printf.o)"], [f"{scratch.lib}/crt1.o"])
    result, components = scratch.linked()
    assert result.returncode == 0, result.stderr
    [libc6, mine] = components
    assert libc6["package"] == "libc6-dev"
    assert [f["path"] for f in libc6["files"]] == ["usr/lib/aarch64-linux-gnu/crt1.o"]
    assert (mine["debian"], mine["spdx"], mine["replaces"]["path"], mine["files"][0]["path"]) == \
        (False, "LGPL-2.1-or-later", "usr/lib/aarch64-linux-gnu/libc.a", str(own).lstrip("/"))
    assert mine["files"][0]["hashes"][0]["content"] == hashlib.sha256(ARCHIVE + b"mine").hexdigest()


@pytest.mark.parametrize("members, spdx", [
    (["libmingwex.a(lib32_libmingwex_a-mingw_pformat.o)"], "LicenseRef-Lucent AND LicenseRef-Keith-Marshall"),
    (["libmingwex.a(lib32_libmingwex_a-gdtoa.o)", "libmsvcrt.a(libmsvcrt_defs00057.o)"],
     "ZPL-2.1 AND LicenseRef-Lucent"),
    (["libmingwex.a(lib32_libmingwex_a-strnlen.o)"], "LicenseRef-public-domain"),
    (["libmingwex.a(lib32_libmingwex_a-unread.o)"], None),
], ids=["pformat", "gdtoa and msvcrt", "public domain", "no rule"])
def test_licences_follow_the_members_linked(scratch, members, spdx):
    scratch.link_map([f"{scratch.mingw}/{m}" for m in members], [])
    result, components = scratch.linked()
    if spdx is None:
        assert "no Members rule of mingw-w64" in result.stderr
        assert result.returncode != 0
    else:
        assert result.returncode == 0, result.stderr
        assert components[0]["spdx"] == spdx


def test_the_sbom_names_sources_as_scanners_look_them_up(scratch):
    sbom = scratch.cdx(scratch.package("prime-1.0.0-Linux-aarch64.tar.gz"))
    [libc6] = [c for c in sbom["components"] if c["type"] == "library"]
    assert libc6["purl"] == \
        "pkg:deb/debian/libc6-dev@2.36-9%2Bdeb12u15?arch=arm64&distro=debian-12&upstream=glibc"
    assert libc6["cpe"] == "cpe:2.3:a:gnu:glibc:2.36:*:*:*:*:*:*:*"
    assert libc6["pedigree"]["ancestors"][0]["purl"] == \
        "pkg:deb/debian/glibc@2.36-9%2Bdeb12u15?arch=source&distro=debian-12"
    assert libc6["externalReferences"][0]["type"] == "source-distribution"
    assert {"name": "prime:libc:security-support", "value": "supported"} in libc6["properties"]
    program = sbom["metadata"]["component"]
    assert program["purl"] == "pkg:generic/prime@1.0.0?arch=aarch64&os=linux&package=tar.gz"
    assert sbom["compositions"] == [{"aggregate": "complete", "assemblies": [libc6["bom-ref"]],
                                     "dependencies": [program["bom-ref"]]}]
    assert sbom["components"][0]["licenses"][0]["expression"] == "MIT AND LGPL-2.1-or-later"
    other = scratch.cdx(scratch.package("prime-1.0.0-Windows-aarch64.tar.gz", "Windows"))
    assert other["metadata"]["component"]["bom-ref"] != program["bom-ref"]


def test_a_cross_library_names_the_source_it_was_made_from(scratch):
    """A -cross package's own source is a packaging one: the URL names
    glibc's, and a suite without security support says so."""
    package = scratch.package("prime-1.0.0-Linux-aarch64.tar.gz")
    linked = json.loads((scratch.build / "linked.json").read_text())
    linked[0]["built-from"] = "glibc@2.36-8"
    (scratch.build / "linked.json").write_text(json.dumps(linked))
    facts = json.loads((scratch.build / "machine.json").read_text())
    (scratch.build / "machine.json").write_text(json.dumps(facts | {"libc_suite": ["bookworm"]}))
    [libc6] = [c for c in scratch.cdx(package)["components"] if c["type"] == "library"]
    assert libc6["purl"] == "pkg:deb/debian/libc6-dev@2.36-9%2Bdeb12u15?arch=arm64&distro=debian-12" \
                            "&upstream=glibc%402.36-8"
    assert libc6["pedigree"]["ancestors"][-1]["purl"] == "pkg:deb/debian/glibc@2.36-8?arch=source&distro=debian-12"
    assert {"name": "prime:libc:security-support", "value": "none"} in libc6["properties"]


@pytest.mark.parametrize("system, notice, ending", [("Linux", "NOTICE", b"\n"), ("Windows", "NOTICE.txt", b"\r\n")],
                         ids=["Linux", "Windows"])
def test_the_notices_carry_the_texts_of_what_was_linked(scratch, system, notice, ending):
    scratch.package("p.tar.gz", system)
    out = scratch.dir / system
    subprocess.run([NOTICES, scratch.build / "linked.json", scratch.build, "--output", out,
                    "--contact", "A <a@example.org>"], check=True)
    assert (out / "license").read_text() == "MIT AND LGPL-2.1-or-later\n"
    assert sorted(p.name for p in (out / "files").iterdir()) == sorted([notice, "LGPL-2.1-or-later.txt"])
    lgpl = (out / "files/LGPL-2.1-or-later.txt").read_bytes()
    assert b"GNU LESSER GENERAL PUBLIC LICENSE" + ending in lgpl
    assert b"glibc 2.36-9+deb12u15" in (out / "files" / notice).read_bytes()
    assert (out / "copyright").exists() == (system == "Linux")
    if system == "Linux":
        copyright = (out / "copyright").read_text()
        assert "Files: usr/bin/prime\n" in copyright
        assert "License: Expat and LGPL-2.1+\n" in copyright
        assert "usr/lib/" not in copyright


# Who holds the copyright of what was linked, as Debian's copyright file of
# its package says.

def test_statements_of_a_file_that_is_not_machine_readable():
    text = ("* Most of it is under the following copyright:\n\n"
            "    Copyright (C) 1991-2015 Free Software Foundation, Inc.\n\n"
            "GCC is Copyright (C) 1986, 1987,\n1988, 2019\nFree Software Foundation, Inc.\n\n"
            "   1. Redistributions must retain the above copyright\n"
            "    (C) Copyright C E Chew\n    Portions Copyright (c) 1996 by ISC.\n"
            "    Copyright (C) 1991-2015 Free Software Foundation, Inc.\n")
    assert licensing.copyright_statements(text) == [
        "Copyright (C) 1991-2015 Free Software Foundation, Inc.",
        "GCC is Copyright (C) 1986, 1987, 1988, 2019 Free Software Foundation, Inc.",
        "(C) Copyright C E Chew", "Portions Copyright (c) 1996 by ISC."]


@pytest.mark.parametrize("pattern, path, matches", [
    ("*", "a/b/c.c", True), ("mingw-w64-crt/gdtoa/*", "mingw-w64-crt/gdtoa/misc.c", True),
    ("mingw-w64-crt/stdio/mingw_pformat.*", "mingw-w64-crt/stdio/mingw_pformat.c", True),
    ("mingw-w64-crt/gdtoa/*", "mingw-w64-crt/gdtoa.c", False), ("a?c.c", "abc.c", True),
    ("[ab].c", "a.c", False), ("[ab].c", "[ab].c", True), ("crt/*.c", "crt/x.h", False),
])
def test_dep5_patterns(pattern, path, matches):
    assert licensing.dep5_matches(pattern, path) == matches


MINGW_COPYRIGHT = (
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
    "Files: *\nCopyright: 2009-2016 the mingw-w64 project\nLicense: ZPL-2.1\n text\n\n"
    "Files: mingw-w64-crt/gdtoa/*\nCopyright: 1997-2001 Lucent Technologies\nLicense: Lucent\n\n"
    "Files: mingw-w64-crt/gdtoa/qnan.c\nCopyright: 2004 David M. Gay\n 1998 Lucent Technologies\n"
    "License: David-Gay\n")


@pytest.mark.parametrize("copyright, members, lines", [
    (MINGW_COPYRIGHT, ["libmsvcrt_defs00057.o"], ["2009-2016 the mingw-w64 project"]),
    (MINGW_COPYRIGHT, ["libmsvcrt_defs00057.o", "lib32_libmsvcrt_common_a-mbrtowc.o"],
     ["2009-2016 the mingw-w64 project"]),
    # Of a member in the public domain, this file says nothing; nor does one
    # with no statement at all.
    (MINGW_COPYRIGHT, ["lib32_libmsvcrt_common_a-mbrtowc.o"], None),
    ("All of it is ours.\n", ["libmsvcrt_defs00057.o"], None),
], ids=["one member", "one member and one in the public domain", "only the public domain", "no statement"])
def test_members_without_a_source_take_their_licences_paragraphs(tmp_path, copyright, members, lines):
    (tmp_path / "usr/share/doc/mingw-w64-i686-dev").mkdir(parents=True)
    (tmp_path / "usr/share/doc/mingw-w64-i686-dev/copyright").write_text(copyright)
    (tmp_path / "libmsvcrt.a").write_bytes(ARCHIVE)
    component = {"package": "mingw-w64-i686-dev", "root": str(tmp_path), "source": "mingw-w64",
                 "source-version": "10.0.0-3", "files": [{"path": "libmsvcrt.a", "members": members}]}
    if lines is None:
        with pytest.raises(SystemExit, match="says nothing of who holds the copyright"):
            licensing.copyright_lines(licensing.Upstreams(), component)
    else:
        assert licensing.copyright_lines(licensing.Upstreams(), component) == (lines, "files linked")
