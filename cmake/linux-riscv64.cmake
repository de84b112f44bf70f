# SPDX-License-Identifier: MIT
# Cross build for 64-bit RISC-V Linux (Debian: g++-riscv64-linux-gnu, qemu-user).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(triple riscv64-linux-gnu)
set(qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
