# SPDX-License-Identifier: MIT
# Cross build for 64-bit little-endian POWER Linux (Debian: g++-powerpc64le-linux-gnu, qemu-user).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(triple powerpc64le-linux-gnu)
set(qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
