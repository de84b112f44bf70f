# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# A 32-bit x86 prime_test does its arithmetic in SSE2, so that no quotient
# keeps the x87 unit's 64-bit significand: its multiplication, division and
# comparison are SSE2 instructions, and the x87 unit only loads a double,
# stores it as a 64-bit integer and sets its rounding around that.
#
#   cmake -DOBJDUMP=... -DPROGRAM=... -P sse2.cmake
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${PROGRAM} OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCH "<_?_Z10prime_testf>:\n([^\n]+\n)+" body "${listing}")
if(NOT body)
  message(FATAL_ERROR "no prime_test in ${PROGRAM}")
endif()
foreach(instruction mulsd divsd ucomisd fistpll)
  if(NOT body MATCHES "\t${instruction} ")
    message(FATAL_ERROR "prime_test has no ${instruction}:\n${body}")
  endif()
endforeach()
# Every x87 instruction starts with f; these four are the conversion's.
string(REGEX MATCHALL "\t(f[a-z0-9]*) " x87 "${body}")
list(TRANSFORM x87 STRIP)
list(REMOVE_ITEM x87 fldl fistpll fnstcw fldcw)
if(x87)
  message(FATAL_ERROR "prime_test computes in x87 (${x87}):\n${body}")
endif()
message(STATUS "prime_test: SSE2 arithmetic; x87 only for the conversion to a 64-bit integer")
