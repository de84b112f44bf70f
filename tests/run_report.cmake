# SPDX-License-Identifier: MIT
# Runs the report program as a process in one situation (CASE) and checks what
# it writes and how it ends.
#
#   cmake -DCASE=<name> -DCOMMAND_FILE=<file> -DEXPECTED=<file> -DWORK_DIR=<dir>
#         [-DPASS_ENV=<name,...>] [-DUNDER_WINE=ON] [-DREADELF=<readelf>] -P run_report.cmake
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

if(CASE STREQUAL "output")
  execute_process(COMMAND ${prime_command} OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_report("${result}")

elseif(CASE STREQUAL "arguments")
  # Options, odd bytes, many arguments and a large environment change nothing.
  string(ASCII 1 127 255 odd_bytes)
  set(arguments --help --version -h - -- "a b" "\"" "\\" "%s%n" "${odd_bytes}" "naïve")
  foreach(i RANGE 1000)
    list(APPEND arguments "argument-${i}")
  endforeach()
  string(REPEAT "x" 65536 large)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PRIME_LARGE=${large} ${prime_command} ${arguments}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_report("${result}")

elseif(CASE STREQUAL "empty-environment")
  string(REPLACE "," ";" pass_env "${PASS_ENV}")
  set(kept)
  foreach(name IN LISTS pass_env)
    list(APPEND kept "${name}=$ENV{${name}}")
  endforeach()
  execute_process(COMMAND ${ENV_PROGRAM} -i ${kept} ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_report("${result}")

elseif(CASE STREQUAL "open-input")
  # Standard input is a named pipe that the program itself holds open for
  # writing, so it never reaches end of file: a program that read it would
  # block until the timeout kills it with its report unwritten.
  make_fifo()
  execute_process(COMMAND ${SH} -c "f=$1; shift; exec \"$@\" 0<>\"$f\"" sh ${fifo} ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  expect_report("${result}")

elseif(CASE STREQUAL "full-output")
  execute_process(COMMAND ${prime_command} OUTPUT_FILE /dev/full ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "No space left on device")

elseif(CASE STREQUAL "closed-output")
  execute_process(COMMAND ${SH} -c "exec \"$@\" >&-" sh ${prime_command}
    ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "Bad file descriptor")

elseif(CASE MATCHES "^broken-pipe")
  # Standard output is a named pipe whose only reader is gone before the
  # program starts: the shell opens it for reading and writing, opens it again
  # as standard output, and closes the first before it runs the program.
  make_fifo()
  if(CASE STREQUAL "broken-pipe")
    set(signal --default-signal=PIPE)
  else()
    set(signal --ignore-signal=PIPE)
  endif()
  execute_process(
    COMMAND ${SH} -c "f=$1; shift; exec 3<>\"$f\" >\"$f\" 3<&-; exec \"$@\""
      sh ${fifo} ${ENV_PROGRAM} ${signal} ${prime_command}
    ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  if(UNDER_WINE)
    # wine ignores SIGPIPE; its runtime has a reason of its own.
    expect_write_error("${result}" "[^\r\n]+")
  elseif(CASE STREQUAL "broken-pipe")
    expect_status("${result}" "SIGPIPE")
    expect_no_errors()
  else()
    expect_write_error("${result}" "Broken pipe")
  endif()

elseif(CASE MATCHES "^file-size-limit")
  # The first 100 bytes get out, then the rest fails: the part that was
  # written stays. At its default SIGXFSZ kills the program, as it does other
  # tools, under wine too; where it is ignored, the failure is reported. No
  # core file is left of the kill.
  find_program(PRLIMIT prlimit REQUIRED)
  if(CASE STREQUAL "file-size-limit")
    set(signal --default-signal=XFSZ)
  else()
    set(signal --ignore-signal=XFSZ)
  endif()
  execute_process(COMMAND ${ENV_PROGRAM} ${signal} ${PRLIMIT} --core=0 --fsize=100 ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  if(CASE STREQUAL "file-size-limit")
    expect_status("${result}" "SIGXFSZ")
    expect_no_errors()
  elseif(UNDER_WINE)
    expect_write_error("${result}" "[^\r\n]+")
  else()
    expect_write_error("${result}" "File too large")
  endif()
  file(READ ${out} got HEX)
  file(READ ${EXPECTED} want HEX LIMIT 100)
  if(NOT got STREQUAL want)
    fail("standard output is not the first 100 bytes of the report; it was (hex):\n${got}")
  endif()

elseif(CASE STREQUAL "one-write")
  # The whole report reaches the system in one write, to a file and to a
  # pipe, and standard output is closed after it: one write of fewer than
  # PIPE_BUF bytes keeps concurrent runs into one pipe from interleaving.
  find_tool(STRACE strace)
  find_program(CAT cat REQUIRED)
  set(trace ${WORK_DIR}/${CASE}.trace)
  foreach(to_pipe IN ITEMS "" "COMMAND;${CAT}")
    execute_process(COMMAND ${STRACE} -o ${trace} -e trace=write,close ${prime_command} ${to_pipe}
      OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
    expect_report("${result}")
    expect_one_write(${trace})
  endforeach()

elseif(CASE STREQUAL "one-error-write")
  # The message of a failed run leaves in one write too, so that it stays
  # one whole line in a log that other programs write to.
  find_tool(STRACE strace)
  set(trace ${WORK_DIR}/${CASE}.trace)
  execute_process(COMMAND ${STRACE} -o ${trace} -s 100 -e trace=write ${prime_command}
    OUTPUT_FILE /dev/full ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "No space left on device")
  read_calls(${trace} 2 calls)
  set(line "prime: write error: No space left on device")
  string(LENGTH "${line}\n" length)
  if(NOT calls STREQUAL "write(2, \"${line}\\n\", ${length}) = ${length}")
    fail("the message was not one write to standard error:\n${calls}")
  endif()

elseif(CASE STREQUAL "terminal")
  # On a terminal too, where the C library would buffer by line. script(1)
  # gives the program a pseudo-terminal and runs its command, one string,
  # through $SHELL.
  find_tool(STRACE strace)
  find_tool(SCRIPT script)
  set(trace ${WORK_DIR}/${CASE}.trace)
  set(command)
  foreach(word IN ITEMS ${STRACE} -o ${trace} -e trace=write,close ${prime_command})
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND command " '${word}'")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SHELL=${SH} ${SCRIPT} -q -e -c "${command}" /dev/null
    INPUT_FILE /dev/null OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  expect_status("${result}" 0)
  expect_no_errors()
  expect_one_write(${trace})

elseif(CASE STREQUAL "close-error")
  # A failure that shows only at close is reported with its own reason;
  # where the write failed first, its reason is the one given.
  find_tool(STRACE strace)
  set(close_fails -e inject=close:error=EDQUOT)
  set(both_fail -e inject=write:error=ENOSPC ${close_fails})
  foreach(injected close_fails both_fail)
    # -P keeps the failures to the calls on the output file.
    execute_process(COMMAND ${STRACE} -o /dev/null -P ${out} -e trace=write,close
        ${${injected}} ${prime_command}
      OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
    if(injected STREQUAL "close_fails")
      expect_write_error("${result}" "Disk quota exceeded")
      expect_output()
    else()
      expect_write_error("${result}" "No space left on device")
    endif()
  endforeach()

elseif(CASE STREQUAL "static")
  # A static program: no program interpreter, so no dynamic loader at start.
  list(GET prime_command -1 program)
  execute_process(COMMAND ${READELF} --program-headers --wide ${program}
    OUTPUT_VARIABLE headers RESULT_VARIABLE result)
  expect_status("${result}" 0)
  if(NOT headers MATCHES "Program Headers:" OR headers MATCHES "INTERP")
    fail("${program} is not linked statically:\n${headers}")
  endif()

else()
  fail("unknown case")
endif()
