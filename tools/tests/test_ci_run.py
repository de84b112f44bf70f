# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Tests of CI's own verdict: .ci/run and .ci/setup, in a scratch tree where
apt-get, dpkg and the tools they call are stand-ins. CI fails when either
list of tools/needs fails, when the README's test command fails or when
CI's checks fail; it runs both test steps whatever the first did, and its
summary names each failed step and what its report said."""

import os
import shutil
import subprocess

import pytest

from support import REPO

# Stand-ins: apt-get and dpkg install nothing; tools/needs lists i386 and
# one package, or exits with $ARCHITECTURES_STATUS or $NEEDS_STATUS; the
# README's test command exits with $TEST_STATUS; run-tests runs it, or
# stands for ctest with $CHECKS_STATUS, writes a report naming the step's
# planted failure, and notes in $RAN what it ran.
STANDINS = {
    "bin/apt-get": "exit 0",
    "bin/dpkg": "exit 0",
    "tools/needs": 'case "$1" in --foreign-architectures) echo i386; exit "$ARCHITECTURES_STATUS";; esac\n'
                   'echo a-package; exit "$NEEDS_STATUS"',
    "tools/quick-start": 'echo "exit $TEST_STATUS"',
    "tools/run-tests": 'report=$2; shift 2; echo "$1" >>"$RAN"\n'
                       'case "$1" in ctest) status=$CHECKS_STATUS;; *) "$@"; status=$?;; esac\n'
                       '[ "$status" = 0 ] || echo "planted failure of $1" >"$report"; exit "$status"',
}


@pytest.fixture(scope="module")
def tree(tmp_path_factory):
    work = tmp_path_factory.mktemp("ci")
    (work / ".ci").mkdir()
    for script in ("run", "setup"):
        shutil.copy(REPO / ".ci" / script, work / ".ci" / script)
    for name, body in STANDINS.items():
        (work / name).parent.mkdir(exist_ok=True)
        (work / name).write_text(f"#!/bin/sh\n{body}\n")
        (work / name).chmod(0o755)
    return work


@pytest.mark.parametrize("architectures, needs, test, checks, failing", [
    (0, 0, 0, 0, []),
    (3, 0, 0, 0, ["setup"]),
    (0, 3, 0, 0, ["setup"]),
    (0, 0, 1, 0, ["bash"]),
    (0, 0, 0, 8, ["ctest"]),
    (0, 0, 1, 8, ["bash", "ctest"]),
], ids=["all passed", "no foreign architectures", "no packages", "the test command failed", "the checks failed",
        "both failed"])
def test_verdict(tree, architectures, needs, test, checks, failing):
    ran = tree / "ran"
    ran.write_text("")
    env = {**os.environ, "PATH": f"{tree / 'bin'}:{os.environ['PATH']}", "RAN": str(ran),
           "ARCHITECTURES_STATUS": str(architectures), "NEEDS_STATUS": str(needs),
           "TEST_STATUS": str(test), "CHECKS_STATUS": str(checks)}
    result = subprocess.run(["bash", tree / ".ci" / "run"], env=env, capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    output = result.stdout + result.stderr
    assert (result.returncode == 0) == (not failing), output
    if "setup" in failing:
        assert ran.read_text() == "", "a test step ran after a failed set-up"
        assert "CI failed: .ci/setup" in output.splitlines()[-1]
        return
    # Both steps ran, and the summary names each failure.
    assert ran.read_text().split() == ["bash", "ctest"], output
    summary = output[output.index("== CI summary"):]
    for step in failing:
        assert f"planted failure of {step}" in summary
    assert sum(line.startswith("failed: ") for line in summary.splitlines()) == len(failing), summary
