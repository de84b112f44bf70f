# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Cross build for the machine that PRIME_MACHINE names: the machine's facts
# are in ../machines/PRIME_MACHINE.cmake. A Linux machine whose PRIME_LIBC is
# sysroot is built by clang against a sysroot of Debian's newest packages for
# it, made in the build tree by ../debian_sysroot.cmake, and linked by
# Debian's binutils for its triple; any other machine by Debian's GCC cross
# compiler for its triple, with the libraries that come with it. A Linux
# build's tests run under qemu-user, named here rather than left to binfmt; a
# Windows build's find wine themselves.
if(NOT PRIME_MACHINE)
  message(FATAL_ERROR "set PRIME_MACHINE to the name of a file in cmake/machines, or use a preset")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../machines/${PRIME_MACHINE}.cmake)
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRIME_MACHINE PRIME_SYSROOT)

set(CMAKE_SYSTEM_NAME ${PRIME_SYSTEM})
set(CMAKE_SYSTEM_PROCESSOR ${PRIME_PROCESSOR})
# Every executable, the tests' too, carries its runtime inside: a plain
# Windows has none of the compiler's DLLs, and a dynamic program under qemu
# may load the host's multiarch libraries instead of those it was linked
# with.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(PRIME_LIBC STREQUAL "sysroot")
  # Made once for a build tree: remove it to take newer packages.
  if(NOT PRIME_SYSROOT)
    set(PRIME_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
  endif()
  if(NOT EXISTS ${PRIME_SYSROOT}/manifest.tsv)
    message(STATUS "Unpacking Debian's newest ${PRIME_DEBIAN_ARCH} packages into ${PRIME_SYSROOT}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DARCH=${PRIME_DEBIAN_ARCH} -DDIR=${PRIME_SYSROOT}
        -DLIBC_SUITE=${PRIME_LIBC_SUITE}
        -P ${CMAKE_CURRENT_LIST_DIR}/../debian_sysroot.cmake
      RESULT_VARIABLE result)
    if(NOT result STREQUAL "0")
      message(FATAL_ERROR "no sysroot for ${PRIME_MACHINE}: its build needs Debian's package registry once")
    endif()
  endif()
  # Debian's binutils for the triple, as GCC's cross compiler would use:
  # the tests read what readelf prints.
  find_program(CMAKE_LINKER ${PRIME_TRIPLE}-ld)
  if(NOT CMAKE_LINKER)
    message(FATAL_ERROR "${PRIME_TRIPLE}-ld not found (apt-get install ${PRIME_COMPILER_PACKAGE})")
  endif()
  foreach(tool ar ranlib nm objcopy objdump readelf strip)
    string(TOUPPER ${tool} variable)
    find_program(CMAKE_${variable} ${PRIME_TRIPLE}-${tool})
  endforeach()
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " --ld-path=${CMAKE_LINKER}")
  set(CMAKE_SYSROOT ${PRIME_SYSROOT})
  # GoogleTest's project needs a C compiler too.
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${PRIME_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${PRIME_TRIPLE})
  string(JOIN " " CMAKE_C_FLAGS_INIT ${PRIME_CLANG_OPTIONS})
  set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
  list(TRANSFORM PRIME_CLANG_LIBRARIES PREPEND -l OUTPUT_VARIABLE libraries)
  string(JOIN " " CMAKE_CXX_STANDARD_LIBRARIES_INIT ${libraries})
else()
  set(CMAKE_C_COMPILER ${PRIME_TRIPLE}-gcc${PRIME_COMPILER_SUFFIX})
  set(CMAKE_CXX_COMPILER ${PRIME_TRIPLE}-g++${PRIME_COMPILER_SUFFIX})
  # Debian's cross compilers keep the target's libraries and headers here.
  if(NOT DEFINED PRIME_SYSROOT)
    set(PRIME_SYSROOT /usr/${PRIME_TRIPLE})
  endif()
endif()
set(CMAKE_FIND_ROOT_PATH ${PRIME_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(PRIME_SYSTEM STREQUAL "Windows")
  set(CMAKE_RC_COMPILER ${PRIME_TRIPLE}-windres)
else()
  # The tests' programs are static: the emulator needs no sysroot. Without
  # it the tests fail and say what to install.
  find_program(PRIME_QEMU ${PRIME_EMULATOR} DOC "qemu-user's emulator for ${PRIME_PROCESSOR}")
  if(PRIME_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PRIME_QEMU})
  endif()
endif()
