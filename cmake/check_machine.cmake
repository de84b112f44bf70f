# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Fails unless an ELF program is for the machine that FACTS (a build tree's
# machine.json) describes: its class, byte order, machine and ABI flags.
#
#   cmake -DPROGRAM=<file> -DFACTS=<machine.json> [-DREADELF=<readelf>] -P check_machine.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${FACTS} facts)
foreach(fact elf_class elf_data elf_machine elf_flags machine_name)
  string(JSON count LENGTH "${facts}" ${fact})
  set(fact_${fact})
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON item GET "${facts}" ${fact} ${index})
      list(APPEND fact_${fact} "${item}")
    endforeach()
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
