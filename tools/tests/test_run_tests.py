# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Tests of tools/run-tests, CI's verdict, on what a real CTest writes: a
scratch project whose tests pass, fail, skip, time out, cannot start or are
disabled, run by ctest, by a workflow and through a shell."""

import json
import subprocess
import textwrap

import pytest

from support import TOOLS

RUN_TESTS = TOOLS / "run-tests"

# A test that passes and prints what CTest prints of a failure, as a test
# that runs a nested CTest does: no result of this run.
PROJECT = textwrap.dedent("""\
    cmake_minimum_required(VERSION 3.25)
    project(scratch NONE)
    if(BREAK)
      message(FATAL_ERROR "broken on purpose")
    endif()
    enable_testing()
    add_test(NAME pass COMMAND true)
    add_test(NAME win32.pass COMMAND true)
    add_test(NAME nested COMMAND ${CMAKE_COMMAND} -E echo
             "1/1 Test #1: inner .....***Failed    0.01 sec" "0% tests passed, 1 tests failed out of 1")
    add_test(NAME fail COMMAND false)
    add_test(NAME skip COMMAND sh -c "exit 77")
    set_tests_properties(skip PROPERTIES SKIP_RETURN_CODE 77)
    add_test(NAME slow COMMAND sleep 10)
    set_tests_properties(slow PROPERTIES TIMEOUT 1)
    add_test(NAME missing COMMAND /nonexistent/program)
    add_test(NAME disabled COMMAND true)
    set_tests_properties(disabled PROPERTIES DISABLED TRUE)
    """)
PRESETS = {
    "version": 6,
    "configurePresets": [
        {"name": "base", "hidden": True, "binaryDir": "${sourceDir}/build/${presetName}"},
        {"name": "p", "inherits": "base"},
        {"name": "broken", "inherits": "base", "cacheVariables": {"BREAK": "ON"}},
    ],
    "testPresets": [
        {"name": "junit", "hidden": True, "output": {"outputJUnitFile": "ctest.xml"}},
        {"name": "good", "inherits": "junit", "configurePreset": "p", "filter": {"include": {"name": "pass|nested"}}},
        {"name": "bad", "inherits": "junit", "configurePreset": "p", "filter": {"include": {"name": "fail"}}},
        {"name": "broken", "inherits": "junit", "configurePreset": "broken"},
        {"name": "silent", "configurePreset": "p"},
    ],
    "workflowPresets": [
        {"name": name, "steps": [{"type": "configure", "name": configure}, {"type": "test", "name": name}]}
        for name, configure in (("good", "p"), ("bad", "p"), ("broken", "broken"), ("silent", "p"))
    ] + [{"name": "untested", "steps": [{"type": "configure", "name": "p"}]}],
}
PASSED = '<testsuite tests="1"><testcase name="pass" status="run"/></testsuite>\n'


@pytest.fixture(scope="module")
def project(tmp_path_factory):
    top = tmp_path_factory.mktemp("project")
    (top / "CMakeLists.txt").write_text(PROJECT)
    (top / "CMakePresets.json").write_text(json.dumps(PRESETS))
    subprocess.run(["cmake", "--preset", "p"], cwd=top, check=True, capture_output=True)
    return top


def ctest(name):
    return ["ctest", "--test-dir", "build/p", "-R", f"^{name}$"]


CASES = [  # id, the command, --require's prefixes, the problems
    ("passed", ctest("pass"), [], []),
    ("nested CTest output is no result", ctest("nested"), [], []),
    ("failed", ctest("fail"), [], ["the command exited with status 8", "fail: failed"]),
    ("skipped", ctest("skip"), [], ["skip: skipped (SKIP_RETURN_CODE=77)"]),
    ("timed out", ctest("slow"), [], ["the command exited with status 8", "slow: failed"]),
    ("cannot start", ctest("missing"), [],
     ["the command exited with status 8", "missing: not run (Unable to find executable)"]),
    ("disabled", ctest("disabled"), [], ["disabled: disabled"]),
    ("no test", ctest("none"), [], ["CTest ran no test"]),
    ("a required kind ran", ctest("win32.pass"), ["win32."], []),
    ("a required kind missing", ctest("pass"), ["win32.", "win64."],
     ["no test named win32.* passed", "no test named win64.* passed"]),
    ("its own --output-junit, in the build folder", [*ctest("fail"), "--output-junit", "mine.xml"], [],
     ["the command exited with status 8", "fail: failed"]),
    ("a workflow", ["cmake", "--workflow", "--preset", "good"], [], []),
    ("a failing workflow", ["cmake", "--workflow", "--preset", "bad"], [],
     ["the command exited with status 8", "fail: failed"]),
    ("a workflow that stops before its tests leaves no report", ["cmake", "--workflow", "--preset", "broken"], [],
     ["the command exited with status 1", "CTest wrote no readable JUnit report"]),
    ("a workflow whose test preset writes no report", ["cmake", "--workflow", "--preset", "silent"], [],
     ["cannot tell where CTest writes its results: preset silent has no output.outputJUnitFile"]),
    ("a workflow with no tests", ["cmake", "--workflow", "--preset", "untested"], [],
     ["cannot tell where CTest writes its results: workflow preset untested has no test step"]),
    ("through a shell", ["bash", "-c", "cmake --workflow --preset bad"], [],
     ["the command exited with status 8", "fail: failed"]),
    ("through a shell, more than one command", ["bash", "-c", "ctest --test-dir build/p; true"], [],
     ["cannot tell where CTest writes its results: the shell's script is more than one plain command"]),
    ("neither ctest nor a workflow", ["true"], [],
     ["cannot tell where CTest writes its results: it runs neither ctest nor cmake --workflow"]),
]


@pytest.mark.parametrize("command, required, problems", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_verdict(project, tmp_path, command, required, problems):
    # A passing report left by an earlier run must not stand for this one.
    stale = project / "build" / "broken"
    stale.mkdir(parents=True, exist_ok=True)
    (stale / "ctest.xml").write_text(PASSED)
    report = tmp_path / "report"
    options = [a for prefix in required for a in ("--require", prefix)]
    ran = subprocess.run([RUN_TESTS, *options, "--report", report, *command], cwd=project, capture_output=True,
                         text=True, timeout=120)
    found = report.read_text().splitlines()
    # A missing report's reason carries the parser's words after it.
    assert [p.split(" (")[0] if p.startswith("CTest wrote no") else p for p in found] == problems, ran.stdout
    assert ran.returncode == (1 if problems else 0)
    # Each problem is printed, naming the command, and the command's own
    # output passes through.
    assert ran.stderr.splitlines() == [f"run-tests: {' '.join(command)}: {p}" for p in found]
    if command[0] == "ctest":
        assert "Test project" in ran.stdout
