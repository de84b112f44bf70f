# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 64-bit RISC-V Linux.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE riscv64-linux-gnu)
set(PRIME_PROCESSOR riscv64)
set(PRIME_DEBIAN_ARCH riscv64)
set(PRIME_RPM_ARCH riscv64)
set(PRIME_MACHINE_NAME "64-bit RISC-V (riscv64)")
# Debian 12 has no packages for it: built by GCC's cross compiler with its
# own -cross packages.
set(PRIME_LIBC cross)
set(PRIME_COMPILER_PACKAGE g++-riscv64-linux-gnu)
set(PRIME_EMULATOR qemu-riscv64)
set(PRIME_ELF_MACHINE RISC-V)
set(PRIME_ELF_FLAGS "double-float ABI")
