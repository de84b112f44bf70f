# SPDX-License-Identifier: MIT
# Cross build for Linux with one of Debian's GCC cross compilers (g++-TRIPLE),
# tested under qemu-user. Included by a toolchain file that sets
# CMAKE_SYSTEM_PROCESSOR, the compilers' triple and the emulator's name.
set(CMAKE_SYSTEM_NAME Linux)

# GoogleTest's project needs a C compiler too.
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator is named, not left to binfmt; it finds the target's dynamic
# loader and libraries, which the tests use, in the cross compiler's tree.
# Without it the tests fail and say what to install.
find_program(PRIME_QEMU ${qemu} DOC "qemu-user's emulator for ${CMAKE_SYSTEM_PROCESSOR}")
if(PRIME_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PRIME_QEMU} -L /usr/${triple})
endif()
