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
# So its glibc is 2.36-8 (libc6-dev-riscv64-cross 2.36-8cross1), with no
# security support. Debian 13's security suite has glibc 2.41 for it, but
# Debian 12's riscv64-linux-gnu-ld 2.40 crashes (signal 11) linking that
# libc.a, even into an empty C program.
set(PRIME_LIBC_SUITE bookworm)
set(PRIME_LIBC_VERSION 2.36-8)
set(PRIME_LIBC_NEWER trixie-security)
set(PRIME_LIBC_KEPT "Debian 12's riscv64-linux-gnu-ld 2.40 crashes linking glibc 2.41")
set(PRIME_COMPILER_PACKAGE g++-riscv64-linux-gnu)
set(PRIME_EMULATOR qemu-riscv64)
set(PRIME_ELF_MACHINE RISC-V)
set(PRIME_ELF_FLAGS "double-float ABI")
