# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Prints the facts of every machine in cmake/machines as one JSON object,
# each machine under its name, its facts as prime_facts_json gives them.
# tools/machines.py reads it: no script reads the machine files but CMake.
#
#   cmake -P cmake/list_machines.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/facts_json.cmake)

file(GLOB files ${CMAKE_CURRENT_LIST_DIR}/machines/*.cmake)
set(json "{}")
function(add_machine file)
  get_filename_component(PRIME_MACHINE ${file} NAME_WE)
  set(PRIME_PRESET ${PRIME_MACHINE})
  include(${file})
  # A machine's facts are the PRIME_ variables that its file sets.
  get_cmake_property(variables VARIABLES)
  list(FILTER variables INCLUDE REGEX "^PRIME_")
  list(TRANSFORM variables REPLACE "^PRIME_" "")
  prime_facts_json(facts ${variables})
  string(JSON json SET "${json}" ${PRIME_MACHINE} "${facts}")
  set(json "${json}" PARENT_SCOPE)
endfunction()
foreach(file IN LISTS files)
  add_machine(${file})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${json}")
