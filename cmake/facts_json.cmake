# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# prime_facts_json(VARIABLE NAME...) sets VARIABLE to a JSON object of the
# variables PRIME_NAME, each under its name in lower case and each an array
# of its list's items, so that a reader never guesses whether a fact is a
# list. Used for cmake/list_machines.cmake and build/PRESET/machine.json.
function(prime_facts_json variable)
  set(json "{}")
  foreach(name IN LISTS ARGN)
    set(items "[]")
    set(index 0)
    foreach(item IN LISTS PRIME_${name})
      if(item MATCHES "[\"\\\\]")
        message(FATAL_ERROR "PRIME_${name}: a fact may hold no quote or backslash: ${item}")
      endif()
      string(JSON items SET "${items}" ${index} "\"${item}\"")
      math(EXPR index "${index} + 1")
    endforeach()
    string(TOLOWER ${name} key)
    string(JSON json SET "${json}" ${key} "${items}")
  endforeach()
  set(${variable} "${json}" PARENT_SCOPE)
endfunction()
