# Runs the report program as a process in one situation (CASE) and checks what
# it writes and how it ends.
#
#   cmake -DCASE=<name> -DCOMMAND_FILE=<file> -DEXPECTED=<file> -DWORK_DIR=<dir>
#         [-DPASS_ENV=<name,...>] -P run_report.cmake
#
# COMMAND_FILE sets prime_command: the program, behind an emulator if any.
# PASS_ENV names variables that the emulator needs even in an empty environment.

cmake_minimum_required(VERSION 3.25)

include(${COMMAND_FILE})
file(MAKE_DIRECTORY ${WORK_DIR})
set(out ${WORK_DIR}/${CASE}.out)
set(err ${WORK_DIR}/${CASE}.err)
file(REMOVE ${out} ${err})

function(fail what)
  message(FATAL_ERROR "${CASE}: ${what}")
endfunction()

function(expect_status result expected)
  if(NOT result STREQUAL expected)
    fail("exit status ${result}, expected ${expected}")
  endif()
endfunction()

# A complete run: status 0, nothing on standard error, the expected bytes out.
function(expect_report result)
  expect_status("${result}" 0)
  file(READ ${err} errors)
  if(NOT errors STREQUAL "")
    fail("unexpected standard error:\n${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${EXPECTED} RESULT_VARIABLE differs)
  if(differs)
    file(READ ${out} got HEX)
    fail("standard output differs from ${EXPECTED}; it was (hex):\n${got}")
  endif()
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
  find_program(ENV_PROGRAM env REQUIRED)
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
  find_program(MKFIFO mkfifo REQUIRED)
  find_program(SH sh REQUIRED)
  set(fifo ${WORK_DIR}/${CASE}.fifo)
  file(REMOVE ${fifo})
  execute_process(COMMAND ${MKFIFO} ${fifo} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${SH} -c "f=$1; shift; exec \"$@\" 0<>\"$f\"" sh ${fifo} ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  expect_report("${result}")

elseif(CASE STREQUAL "full-output")
  execute_process(COMMAND ${prime_command} OUTPUT_FILE /dev/full ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "No space left on device")

elseif(CASE STREQUAL "closed-output")
  find_program(SH sh REQUIRED)
  execute_process(COMMAND ${SH} -c "exec \"$@\" >&-" sh ${prime_command}
    ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "Bad file descriptor")

elseif(CASE STREQUAL "broken-pipe")
  # The reader is gone before the program starts: the write must not pass for
  # a success, whether the program dies of SIGPIPE or reports the error in
  # whatever words the system has for it.
  find_program(SH sh REQUIRED)
  execute_process(COMMAND ${SH} -c "sleep 1; exec \"$@\"" sh ${prime_command}
    COMMAND ${CMAKE_COMMAND} -E true
    ERROR_FILE ${err} RESULTS_VARIABLE results)
  list(GET results 0 result)
  if(NOT result STREQUAL "SIGPIPE")
    expect_write_error("${result}" "[^\r\n]+")
  endif()

else()
  fail("unknown case")
endif()
