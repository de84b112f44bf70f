# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 64-bit Arm Linux.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE aarch64-linux-gnu)
set(PRIME_PROCESSOR aarch64)
set(PRIME_DEBIAN_ARCH arm64)
set(PRIME_RPM_ARCH aarch64)
set(PRIME_MACHINE_NAME "64-bit Arm (arm64)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite builds glibc for it.
set(PRIME_LIBC_SUITE bookworm-security)
set(PRIME_LIBC_VERSION 2.36-9+deb12u15)
set(PRIME_COMPILER_PACKAGE binutils-aarch64-linux-gnu)
set(PRIME_EMULATOR qemu-aarch64)
set(PRIME_ELF_MACHINE AArch64)
