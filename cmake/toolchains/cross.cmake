# SPDX-License-Identifier: MIT
# Cross build for the machine that PRIME_MACHINE names, with Debian's GCC
# cross compiler for its triple: the machine's facts are in
# ../machines/PRIME_MACHINE.cmake. A Linux build's tests run under
# qemu-user, named here rather than left to binfmt; a Windows build's find
# wine themselves.
if(NOT PRIME_MACHINE)
  message(FATAL_ERROR "set PRIME_MACHINE to the name of a file in cmake/machines, or use a preset")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../machines/${PRIME_MACHINE}.cmake)
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRIME_MACHINE)

set(CMAKE_SYSTEM_NAME ${PRIME_SYSTEM})
set(CMAKE_SYSTEM_PROCESSOR ${PRIME_PROCESSOR})
# GoogleTest's project needs a C compiler too.
set(CMAKE_C_COMPILER ${PRIME_TRIPLE}-gcc${PRIME_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${PRIME_TRIPLE}-g++${PRIME_COMPILER_SUFFIX})

# Debian's cross compilers keep the target's libraries and headers here.
if(NOT DEFINED PRIME_SYSROOT)
  set(PRIME_SYSROOT /usr/${PRIME_TRIPLE})
endif()
set(CMAKE_FIND_ROOT_PATH ${PRIME_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(PRIME_SYSTEM STREQUAL "Windows")
  set(CMAKE_RC_COMPILER ${PRIME_TRIPLE}-windres)
  # A plain Windows has none of the compiler's runtime DLLs: every
  # executable, the tests' too, carries its runtime inside.
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
else()
  # The emulator finds the target's dynamic loader and libraries, which the
  # tests use, in the sysroot. Without it the tests fail and say what to
  # install.
  find_program(PRIME_QEMU ${PRIME_EMULATOR} DOC "qemu-user's emulator for ${PRIME_PROCESSOR}")
  if(PRIME_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PRIME_QEMU} -L ${PRIME_SYSROOT})
  endif()
endif()
