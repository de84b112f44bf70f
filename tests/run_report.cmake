# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Runs the report program as a process in one situation (CASE, a row of
# report_cases.cmake) and checks what it writes and how it ends.
#
#   cmake -DCASE=<name> -DCOMMAND_FILE=<file> -DEXPECTED=<file> -DWORK_DIR=<dir>
#         [-DPASS_ENV=<name,...>] [-DUNDER_WINE=ON] [-DREADELF=<readelf>]
#         [-DMACHINE_FACTS=<machine.json> -DCHECK_MACHINE=<check_machine.cmake>]
#         -P run_report.cmake
#
# COMMAND_FILE sets prime_command: the program, behind an emulator if any.
# PASS_ENV names variables that the emulator needs even in an empty environment.
# UNDER_WINE says that the program runs under wine, which ignores SIGPIPE and
# whose reasons for a failed write are its own; under qemu a run ends as a
# native one does.

cmake_minimum_required(VERSION 3.25)

include(${COMMAND_FILE})
file(MAKE_DIRECTORY ${WORK_DIR})
set(out ${WORK_DIR}/${CASE}.out)
set(err ${WORK_DIR}/${CASE}.err)
set(fifo ${WORK_DIR}/${CASE}.fifo)
file(REMOVE ${out} ${err})
find_program(SH sh REQUIRED)
find_program(ENV_PROGRAM env REQUIRED)
find_program(MKFIFO mkfifo REQUIRED)

# A fresh named pipe for this case, at ${fifo}.
function(make_fifo)
  file(REMOVE ${fifo})
  execute_process(COMMAND ${MKFIFO} ${fifo} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(fail what)
  message(FATAL_ERROR "${CASE}: ${what}")
endfunction()

# A tool that only some cases need; without it they are skipped, which the
# test's SKIP_REGULAR_EXPRESSION reads from this message.
macro(find_tool variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    fail("skipped: ${name} not found")
  endif()
endmacro()

# The calls on file descriptor FD in a trace of the program, one a list item,
# with the spaces that strace aligns its results with folded.
function(read_calls trace fd variable)
  file(STRINGS ${trace} calls REGEX "^(write|close)\\(${fd}[,)]")
  string(REGEX REPLACE " +" " " calls "${calls}")
  set(${variable} "${calls}" PARENT_SCOPE)
endfunction()

# The report reached the system in one write of all its bytes, and standard
# output was closed after it.
function(expect_one_write trace)
  read_calls(${trace} 1 calls)
  if(NOT calls MATCHES "^write\\(1, [^;]*, 158\\) = 158;close\\(1\\) = 0$")
    fail("the calls on standard output were not one write of 158 bytes, then close:\n${calls}")
  endif()
endfunction()

function(expect_status result expected)
  if(NOT result STREQUAL expected)
    fail("exit status ${result}, expected ${expected}")
  endif()
endfunction()

function(expect_no_errors)
  file(READ ${err} errors)
  if(NOT errors STREQUAL "")
    fail("unexpected standard error:\n${errors}")
  endif()
endfunction()

function(expect_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${EXPECTED} RESULT_VARIABLE differs)
  if(differs)
    file(READ ${out} got HEX)
    fail("standard output differs from ${EXPECTED}; it was (hex):\n${got}")
  endif()
endfunction()

# A complete run: status 0, nothing on standard error, the expected bytes out.
function(expect_report result)
  expect_status("${result}" 0)
  expect_no_errors()
  expect_output()
endfunction()

# A failed write: status 1 and the one-line message, with the reason given.
function(expect_write_error result reason)
  expect_status("${result}" 1)
  file(READ ${err} errors)
  if(NOT errors MATCHES "^prime: write error: ${reason}\r?\n$")
    fail("standard error was \"${errors}\", expected \"prime: write error: ${reason}\"")
  endif()
endfunction()

# The rows only name the cases here; the one asked for is run.
macro(report_case)
endmacro()
include(${CMAKE_CURRENT_LIST_DIR}/report_cases.cmake)
string(MAKE_C_IDENTIFIER "case_${CASE}" case_function)
if(NOT COMMAND ${case_function})
  fail("unknown case")
endif()
cmake_language(CALL ${case_function})
