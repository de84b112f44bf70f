# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux (Debian: g++-i686-linux-gnu, qemu-user).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-linux-gnu)
set(qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
