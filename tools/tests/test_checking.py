# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Tests of what the checks share (tools/checking.py): that a refusal counts
only with the client's own message, and a control's failure only with its
fault's; that a check over nothing fails; and that a check that cannot run
says why and exits with the status CTest shows as skipped."""

import re
import subprocess

import pytest

from support import TOOLS
import checking  # noqa: E402,I100

# What tests/repositories/CMakeLists.txt gives CTest as SKIP_RETURN_CODE.
CTEST_SKIP = 77
NOKEY = ["key ID 2c85e492: NOKEY"]


@pytest.mark.parametrize("status, output, messages, others, why", [
    (100, "E: Hash Sum mismatch\n", ["Hash Sum mismatch"], [], None),
    (1, "Error: checksum doesn't match\n", ["BADSIG", "checksum doesn't match"], [], None),
    (1, "Error: could not resolve host\n", ["Hash Sum mismatch"], [], "none of .* said"),
    (0, "Hash Sum mismatch\n", ["Hash Sum mismatch"], [], "exit 0 where a refusal was expected"),
    (1, "    Header V4 EdDSA/SHA256 Signature, key ID 2c85e492: NOKEY\n    MD5 digest: OK\n",
     NOKEY, [": BAD"], None),
    (1, "    Header V4 EdDSA/SHA256 Signature, key ID 2c85e492: NOKEY\n    MD5 digest: BAD (Expected)\n",
     NOKEY, [": BAD"], "another reason"),
], ids=["its own message", "one of its messages", "another message", "exit 0", "the key missing",
        "the key missing, and the package changed too"])
def test_a_refusal_counts_only_with_the_client_s_message(status, output, messages, others, why):
    result = subprocess.CompletedProcess([], status, output, "")
    if why is None:
        assert messages[-1] in checking.refused(result, *messages, others=others)
    else:
        with pytest.raises(checking.Failure, match=why):
            checking.refused(result, *messages, others=others)


def fails(message):
    def call():
        raise checking.Failure(message)
    return call


@pytest.mark.parametrize("call, why", [
    (fails("a.sbom: the hashes differ\nmore"), None),
    (fails("/tmp/x.sbom is missing"), "failed the check, but not for its fault"),
    (lambda: None, "a bad SBOM passed the check"),
], ids=["its fault", "another fault", "no fault found"])
def test_a_control_counts_only_failing_for_its_fault(call, why):
    if why is None:
        assert checking.fails_with("a bad SBOM", call, "the hashes differ") == "a.sbom: the hashes differ"
    else:
        with pytest.raises(checking.Failure, match=why):
            checking.fails_with("a bad SBOM", call, "the hashes differ")


def test_nothing_to_check_fails(tmp_path):
    with pytest.raises(checking.Failure, match="no package to check"):
        checking.nonempty(tmp_path.glob("*.deb"), "package")
    assert checking.nonempty(iter([1]), "number") == [1]
    with pytest.raises(checking.Failure, match="missing: it is built"):
        checking.need_file(tmp_path / "prime.dbe", "it is built")
    with pytest.raises(checking.Failure, match="missing"):
        checking.need_file(tmp_path, "a folder is no file")


@pytest.mark.parametrize("check, args", [("check-repositories", ["zypper"]), ("check-signatures", [])],
                         ids=["check-repositories", "check-signatures"])
def test_a_missing_client_is_a_skip_with_its_reason(tmp_path, check, args):
    # A PATH without the clients; the scripts name their interpreter.
    ran = subprocess.run([TOOLS / check, *args, tmp_path], capture_output=True, text=True,
                         env={"PATH": str(tmp_path)}, timeout=60)
    assert ran.returncode == CTEST_SKIP, ran.stdout + ran.stderr
    assert re.match(r"skipped: (needs root|not installed: .+)", ran.stdout), ran.stdout


@pytest.mark.parametrize("second, first_name", [
    ({"a": "1\n", "b/c": "2\n"}, None),
    ({"a": "1\n", "b/c": "3\n"}, "b/c"),
    ({"a": "1\n"}, "b/c"),
    ({"a": "1\n", "b/c": "2\n", "b/d": ""}, "b/d"),
], ids=["the same", "a file differs", "a file is missing", "a file is added"])
def test_the_first_differing_file(tmp_path, second, first_name):
    for tree, files in (("one", {"a": "1\n", "b/c": "2\n"}), ("two", second)):
        for name, text in files.items():
            (tmp_path / tree / name).parent.mkdir(parents=True, exist_ok=True)
            (tmp_path / tree / name).write_text(text)
    found = checking.first_differing(tmp_path / "one", tmp_path / "two")
    assert (None if found is None else str(found)) == first_name


def test_diffoscope_says_how_two_files_differ_shortened(tmp_path):
    one, two = tmp_path / "one.txt", tmp_path / "two.txt"
    one.write_text("".join(f"line {n}\n" for n in range(200)))
    two.write_text("".join(f"line {n}\n" if n % 2 else f"changed {n}\n" for n in range(200)))
    said = checking.how_they_differ(one, two, lines=10).splitlines()
    assert said[0] == f"diffoscope {one} {two}:"
    assert "-line 0" in said and "+changed 0" in said
    assert len(said) == 12 and re.fullmatch(r"\[\.\.\. \d+ more lines of diffoscope's\]", said[-1])
    assert checking.how_they_differ(one, tmp_path / "gone") == f"missing: {tmp_path / 'gone'}"
