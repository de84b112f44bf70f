# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# The situations that the program is run in as a process, each one row,
# report_case(NAME [LABEL...]), followed by the function that runs it and
# checks how it ended. tests/CMakeLists.txt registers a test of each row,
# labelled process and with the row's labels; run_report.cmake runs one.
# traced: needs strace, and runs only where the system calls that strace
#   sees are the program's own (natively and under qemu, not under wine).
# elf: reads the executable's headers, so not for Windows.
# static: expects a static program, so not for the sanitizers' build.

report_case(output)
function(case_output)
  execute_process(COMMAND ${prime_command} OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_report("${result}")
endfunction()

report_case(arguments)
function(case_arguments)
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
endfunction()

report_case(empty-environment)
function(case_empty_environment)
  string(REPLACE "," ";" pass_env "${PASS_ENV}")
  set(kept)
  foreach(name IN LISTS pass_env)
    list(APPEND kept "${name}=$ENV{${name}}")
  endforeach()
  execute_process(COMMAND ${ENV_PROGRAM} -i ${kept} ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_report("${result}")
endfunction()

report_case(open-input)
function(case_open_input)
  # Standard input is a named pipe that the program itself holds open for
  # writing, so it never reaches end of file: a program that read it would
  # block until the timeout kills it with its report unwritten.
  make_fifo()
  execute_process(COMMAND ${SH} -c "f=$1; shift; exec \"$@\" 0<>\"$f\"" sh ${fifo} ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  expect_report("${result}")
endfunction()

report_case(full-output)
function(case_full_output)
  execute_process(COMMAND ${prime_command} OUTPUT_FILE /dev/full ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "No space left on device")
endfunction()

report_case(closed-output)
function(case_closed_output)
  execute_process(COMMAND ${SH} -c "exec \"$@\" >&-" sh ${prime_command}
    ERROR_FILE ${err} RESULT_VARIABLE result)
  expect_write_error("${result}" "Bad file descriptor")
endfunction()

# With SIGPIPE at its default, or ignored: ACTION is default or ignore.
function(broken_pipe_case action)
  # Standard output is a named pipe whose only reader is gone before the
  # program starts: the shell opens it for reading and writing, opens it again
  # as standard output, and closes the first before it runs the program.
  make_fifo()
  execute_process(
    COMMAND ${SH} -c "f=$1; shift; exec 3<>\"$f\" >\"$f\" 3<&-; exec \"$@\""
      sh ${fifo} ${ENV_PROGRAM} --${action}-signal=PIPE ${prime_command}
    ERROR_FILE ${err} RESULT_VARIABLE result TIMEOUT 20)
  if(UNDER_WINE)
    # wine ignores SIGPIPE; its runtime has a reason of its own.
    expect_write_error("${result}" "[^\r\n]+")
  elseif(action STREQUAL "default")
    expect_status("${result}" "SIGPIPE")
    expect_no_errors()
  else()
    expect_write_error("${result}" "Broken pipe")
  endif()
endfunction()
report_case(broken-pipe)
function(case_broken_pipe)
  broken_pipe_case(default)
endfunction()
report_case(broken-pipe-ignored)
function(case_broken_pipe_ignored)
  broken_pipe_case(ignore)
endfunction()

# With SIGXFSZ at its default, or ignored: ACTION is default or ignore.
function(file_size_limit_case action)
  # The first 100 bytes get out, then the rest fails: the part that was
  # written stays. At its default SIGXFSZ kills the program, as it does other
  # tools, under wine too; where it is ignored, the failure is reported. No
  # core file is left of the kill.
  find_program(PRLIMIT prlimit REQUIRED)
  execute_process(COMMAND ${ENV_PROGRAM} --${action}-signal=XFSZ ${PRLIMIT} --core=0 --fsize=100 ${prime_command}
    OUTPUT_FILE ${out} ERROR_FILE ${err} RESULT_VARIABLE result)
  if(action STREQUAL "default")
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
endfunction()
report_case(file-size-limit)
function(case_file_size_limit)
  file_size_limit_case(default)
endfunction()
report_case(file-size-limit-ignored)
function(case_file_size_limit_ignored)
  file_size_limit_case(ignore)
endfunction()

report_case(one-write traced)
function(case_one_write)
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
endfunction()

report_case(one-error-write traced)
function(case_one_error_write)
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
endfunction()

report_case(terminal traced)
function(case_terminal)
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
endfunction()

report_case(close-error traced)
function(case_close_error)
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
endfunction()

report_case(static elf static)
function(case_static)
  # A static program: no program interpreter, so no dynamic loader at start.
  list(GET prime_command -1 program)
  execute_process(COMMAND ${READELF} --program-headers --wide ${program}
    OUTPUT_VARIABLE headers RESULT_VARIABLE result)
  expect_status("${result}" 0)
  if(NOT headers MATCHES "Program Headers:" OR headers MATCHES "INTERP")
    fail("${program} is not linked statically:\n${headers}")
  endif()
endfunction()

report_case(machine elf)
function(case_machine)
  # The executable is for the machine that its packages are labelled with.
  list(GET prime_command -1 program)
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DFACTS=${MACHINE_FACTS}
      -DREADELF=${READELF} -P ${CHECK_MACHINE}
    RESULT_VARIABLE result)
  expect_status("${result}" 0)
  # And not for a machine that differs in any one of the facts compared.
  file(READ ${MACHINE_FACTS} facts)
  foreach(wrong "elf_class;ELF13" "elf_data;middle endian" "elf_machine;PDP-11" "elf_flags;no such flag")
    list(GET wrong 0 fact)
    list(GET wrong 1 value)
    string(JSON other SET "${facts}" ${fact} "[\"${value}\"]")
    file(WRITE ${WORK_DIR}/other-${fact}.json "${other}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DFACTS=${WORK_DIR}/other-${fact}.json
        -DREADELF=${READELF} -P ${CHECK_MACHINE}
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(result EQUAL 0)
      fail("${program} passes for a machine whose ${fact} is ${value}")
    endif()
  endforeach()
endfunction()
