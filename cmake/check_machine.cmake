# SPDX-License-Identifier: MIT
# Fails unless an ELF program is for the machine that FACTS (a build tree's
# machine.txt) describes: its class, byte order, machine and ABI flags.
#
#   cmake -DPROGRAM=<file> -DFACTS=<machine.txt> [-DREADELF=<readelf>] -P check_machine.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${FACTS} lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z_]+)=(.*)$")
    set(fact_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT READELF)
  find_program(READELF readelf REQUIRED)
endif()
execute_process(COMMAND ${READELF} --file-header ${PROGRAM} OUTPUT_VARIABLE header
  RESULT_VARIABLE result)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM}: readelf failed")
endif()

# The fields' values, each alone on its line after the field's name.
set(problems)
foreach(field Class Data Machine Flags)
  string(REGEX MATCH "\n *${field}: +([^\n]*)" found "${header}")
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
if(NOT Class STREQUAL fact_elf_class)
  list(APPEND problems "class ${Class}, expected ${fact_elf_class}")
endif()
if(NOT Data MATCHES ", ${fact_elf_data}$")
  list(APPEND problems "data ${Data}, expected ${fact_elf_data}")
endif()
if(NOT Machine STREQUAL fact_elf_machine)
  list(APPEND problems "machine ${Machine}, expected ${fact_elf_machine}")
endif()
foreach(flag IN LISTS fact_elf_flags)
  if(NOT Flags MATCHES "(^|, )${flag}(,|$)")
    list(APPEND problems "flags ${Flags}, without ${flag}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "${PROGRAM} is not for ${fact_machine_name}: ${problems}")
endif()
