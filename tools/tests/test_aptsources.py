# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Tests of tools/aptsources.py: the same sources written in either form,
one-line or deb822, give the Debian 12 deb822 file whose index URIs apt
itself reads from the original (apt-get update --print-uris, which fetches
nothing); other vendors' and disabled sources are left out."""

import re
import subprocess
import tempfile
from pathlib import Path

import pytest

import support  # noqa: F401
import aptsources  # noqa: E402,I100

KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"
ONE_LINE = f"""# the mirror
deb [signed-by={KEY} arch=amd64,i386] http://mirror.test/debian bookworm main contrib
deb http://mirror.test/debian bookworm-updates main
deb-src [signed-by={KEY}] http://mirror.test/debian bookworm main
deb http://security.test/debian-security bookworm-security main  # security
deb https://vendor.test/apt nodistro main
"""
DEB822 = f"""Types: deb
# the mirror
URIs: http://mirror.test/debian
Suites: bookworm
Components: main contrib
Signed-By: {KEY}
Architectures: amd64 i386

Types: deb deb-src
URIs: http://mirror.test/debian
Suites: bookworm-updates
Components: main

Types: deb
URIs: http://security.test/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: https://vendor.test/apt
Suites: nodistro
Components: main

Types: deb
URIs: http://disabled.test/debian
Suites: bookworm
Components: main
Enabled: no
"""


def apt_uris(sources_list, parts):
    """The index URIs that apt would fetch for these sources."""
    with tempfile.TemporaryDirectory() as lists:
        (Path(lists) / "partial").mkdir()
        result = subprocess.run(
            ["apt-get", "-q", "-o", f"Dir::Etc::SourceList={sources_list}", "-o", f"Dir::Etc::SourceParts={parts}",
             "-o", f"Dir::State::Lists={lists}", "update", "--print-uris"],
            capture_output=True, text=True, check=True, timeout=60)
    return sorted(re.findall(r"^'([^']+)'", result.stdout, re.M))



@pytest.mark.parametrize("source", [False, True], ids=["binary", "with deb-src"])
@pytest.mark.parametrize("path, text", [("sources.list", ONE_LINE), ("sources.list.d/host.sources", DEB822)],
                         ids=["one-line", "deb822"])
def test_both_forms(tmp_path, path, text, source):
    etc = tmp_path / "etc" / "apt"
    (etc / "sources.list.d").mkdir(parents=True)
    (etc / path).write_text(text)
    written = aptsources.host_debian_12(source=source, root=tmp_path)
    ours = etc / "ours"
    ours.mkdir()
    (ours / "debian.sources").write_text(written)
    got = apt_uris("/dev/null", ours)
    want = [u for u in apt_uris(etc / "sources.list", etc / "sources.list.d")
            if "/dists/bookworm" in u and "disabled.test" not in u and (source or "/source/" not in u)]
    if source:
        # deb-src for every Debian 12 source, not only those the host had.
        assert all(any(u.startswith(m) and "/source/" in u for u in got)
                   for m in ("http://mirror.test", "http://security.test")), got
        got = [u for u in got if "/source/" not in u or u in want]
    assert got == want
    assert "vendor.test" not in written
    assert f"Signed-By: {KEY}" in written


def test_no_debian_12_source_fails_plainly(tmp_path):
    etc = tmp_path / "etc" / "apt"
    etc.mkdir(parents=True)
    (etc / "sources.list").write_text("deb https://vendor.test/apt nodistro main\n")
    with pytest.raises(ValueError, match="no Debian 12"):
        aptsources.host_debian_12(root=tmp_path)
