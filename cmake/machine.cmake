# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# The facts of the machine that this build is for, each written once in its
# file in cmake/machines: loaded by the cross toolchain file, or here, for a
# native build, from the file whose system and processor are the host's.
# Configuring fails on any fact that is missing or that the compiler or
# dpkg contradicts, so that no package is ever labelled for another machine.
# The facts go to machine.json in the build tree, for the scripts.

set(machines_dir ${CMAKE_CURRENT_LIST_DIR}/machines)

function(machine_fail what)
  message(FATAL_ERROR "machine ${PRIME_MACHINE} (cmake/machines/${PRIME_MACHINE}.cmake): ${what}")
endfunction()

# The name of the machine file whose PRIME_SYSTEM and PRIME_PROCESSOR are
# these, in variable.
function(find_machine system processor variable)
  file(GLOB files ${machines_dir}/*.cmake)
  set(found)
  foreach(file IN LISTS files)
    unset(PRIME_SYSTEM)
    unset(PRIME_PROCESSOR)
    include(${file})
    if(PRIME_SYSTEM STREQUAL system AND PRIME_PROCESSOR STREQUAL processor)
      get_filename_component(name ${file} NAME_WE)
      list(APPEND found ${name})
    endif()
  endforeach()
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} files in cmake/machines describe ${system} on ${processor} \
(${found}); a native build needs exactly one: see HACKING.md to add a machine")
  endif()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

if(NOT PRIME_MACHINE)
  find_machine(${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR} PRIME_MACHINE)
endif()
include(${machines_dir}/${PRIME_MACHINE}.cmake)
if(NOT DEFINED PRIME_PRESET)
  set(PRIME_PRESET ${PRIME_MACHINE})
endif()

set(required PRIME_SYSTEM PRIME_TRIPLE PRIME_PROCESSOR PRIME_MACHINE_NAME PRIME_COMPILER_PACKAGE
  PRIME_EMULATOR)
if(PRIME_SYSTEM STREQUAL "Linux")
  list(APPEND required PRIME_DEBIAN_ARCH PRIME_ELF_MACHINE PRIME_LIBC_SUITE PRIME_LIBC_VERSION)
elseif(NOT PRIME_SYSTEM STREQUAL "Windows")
  machine_fail("PRIME_SYSTEM is \"${PRIME_SYSTEM}\", not Linux or Windows")
endif()
foreach(fact IN LISTS required)
  if("${${fact}}" STREQUAL "")
    machine_fail("${fact} is not set")
  endif()
endforeach()
# Where the C library comes from; a native build links the host's.
if(NOT CMAKE_CROSSCOMPILING)
  set(PRIME_LIBC host)
elseif(PRIME_SYSTEM STREQUAL "Linux" AND NOT PRIME_LIBC MATCHES "^(sysroot|cross)$")
  machine_fail("PRIME_LIBC is \"${PRIME_LIBC}\", not sysroot or cross")
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL PRIME_SYSTEM OR NOT CMAKE_SYSTEM_PROCESSOR STREQUAL PRIME_PROCESSOR)
  machine_fail("this build is for ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}, \
the file describes ${PRIME_SYSTEM} on ${PRIME_PROCESSOR}")
endif()

# The compiler must build for the machine's triple.
# clang builds for the target that it is given.
set(target_option)
if(CMAKE_CXX_COMPILER_TARGET)
  set(target_option ${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET})
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${target_option} -dumpmachine OUTPUT_VARIABLE compiler_triple
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result STREQUAL "0")
  machine_fail("${CMAKE_CXX_COMPILER} -dumpmachine failed")
endif()

if(PRIME_SYSTEM STREQUAL "Linux")
  # dpkg knows which Debian architecture, CPU, word size and byte order each
  # triple means.
  find_program(DPKG_ARCHITECTURE dpkg-architecture)
  if(NOT DPKG_ARCHITECTURE)
    machine_fail("dpkg-architecture not found, which confirms PRIME_DEBIAN_ARCH (apt-get install dpkg-dev)")
  endif()
  function(ask_dpkg triple variable)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${triple} -q ${variable}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
    if(NOT result STREQUAL "0" OR value STREQUAL "")
      machine_fail("dpkg-architecture knows no ${variable} for the triple ${triple}")
    endif()
    set(${variable} ${value} PARENT_SCOPE)
  endfunction()
  ask_dpkg(${PRIME_TRIPLE} DEB_HOST_ARCH)
  if(NOT DEB_HOST_ARCH STREQUAL PRIME_DEBIAN_ARCH)
    machine_fail("the triple ${PRIME_TRIPLE} is Debian's ${DEB_HOST_ARCH}, \
but PRIME_DEBIAN_ARCH is ${PRIME_DEBIAN_ARCH}")
  endif()
  ask_dpkg(${compiler_triple} DEB_HOST_ARCH)
  if(NOT DEB_HOST_ARCH STREQUAL PRIME_DEBIAN_ARCH)
    machine_fail("${CMAKE_CXX_COMPILER} builds for ${compiler_triple} (${DEB_HOST_ARCH}), \
not for ${PRIME_TRIPLE} (${PRIME_DEBIAN_ARCH})")
  endif()
  foreach(variable DEB_HOST_ARCH_CPU DEB_HOST_ARCH_BITS DEB_HOST_ARCH_ENDIAN DEB_HOST_GNU_CPU)
    ask_dpkg(${PRIME_TRIPLE} ${variable})
  endforeach()
  # The processor, as uname -m names it, must be a name of the triple's CPU
  # in dpkg's table; the kernel spells POWER as ppc where GNU spells it
  # powerpc.
  string(REGEX REPLACE "^ppc" "powerpc" processor ${PRIME_PROCESSOR})
  file(STRINGS /usr/share/dpkg/cputable cpu REGEX "^${DEB_HOST_ARCH_CPU}[ \t]")
  string(REGEX REPLACE "^[^ \t]+[ \t]+[^ \t]+[ \t]+([^ \t]+).*" "\\1" cpu_names "${cpu}")
  if(cpu_names STREQUAL "" OR NOT processor MATCHES "^(${cpu_names})$")
    machine_fail("the processor ${PRIME_PROCESSOR} is not a name of the CPU of ${PRIME_TRIPLE}, \
${DEB_HOST_GNU_CPU} (dpkg's /usr/share/dpkg/cputable: ${cpu_names})")
  endif()
  set(PRIME_ELF_CLASS ELF${DEB_HOST_ARCH_BITS})
  set(PRIME_ELF_DATA "${DEB_HOST_ARCH_ENDIAN} endian")
elseif(NOT compiler_triple STREQUAL PRIME_TRIPLE)
  machine_fail("${CMAKE_CXX_COMPILER} builds for ${compiler_triple}, not for ${PRIME_TRIPLE}")
endif()

# The facts, with the project's, for the scripts: tools/machines.py reads them.
include(${CMAKE_CURRENT_LIST_DIR}/facts_json.cmake)
set(PRIME_VERSION ${PROJECT_VERSION})
set(PRIME_DESCRIPTION ${PRIME_SUMMARY})
prime_facts_json(facts MACHINE VERSION DESCRIPTION PRESET SYSTEM TRIPLE PROCESSOR DEBIAN_ARCH
  RPM_ARCH MACHINE_NAME LIBC LIBC_SUITE LIBC_VERSION LIBC_NEWER LIBC_KEPT COMPILER_PACKAGE EMULATOR ELF_CLASS ELF_DATA ELF_MACHINE ELF_FLAGS)
file(WRITE ${CMAKE_BINARY_DIR}/machine.json "${facts}\n")
