# SPDX-License-Identifier: MIT
# Prints facts of every machine in cmake/machines, one machine a line, the
# facts that FACTS names separated by tabs; a fact that is a list prints
# with its items separated by spaces.
#
#   cmake -DFACTS=PRESET,COMPILER_PACKAGE -P cmake/list_machines.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" facts "${FACTS}")
file(GLOB files ${CMAKE_CURRENT_LIST_DIR}/machines/*.cmake)
function(print_machine file)
  get_filename_component(PRIME_MACHINE ${file} NAME_WE)
  set(PRIME_PRESET ${PRIME_MACHINE})
  include(${file})
  set(values)
  foreach(fact IN LISTS facts)
    list(JOIN PRIME_${fact} " " value)
    list(APPEND values "${value}")
  endforeach()
  list(JOIN values "\t" line)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endfunction()
foreach(file IN LISTS files)
  print_machine(${file})
endforeach()
