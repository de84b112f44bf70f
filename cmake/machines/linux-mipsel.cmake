# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 32-bit little-endian MIPS Linux, the o32 ABI.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE mipsel-linux-gnu)
set(PRIME_PROCESSOR mipsel)
set(PRIME_DEBIAN_ARCH mipsel)
# No RPM distribution is made for mipsel: no .rpm.
set(PRIME_RPM_ARCH "")
set(PRIME_MACHINE_NAME "32-bit little-endian MIPS (mipsel)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite no longer builds for it, and no later Debian
# release has it: the newest there is, with no security support.
set(PRIME_LIBC_SUITE bookworm)
set(PRIME_LIBC_VERSION 2.36-9+deb12u14)
set(PRIME_COMPILER_PACKAGE binutils-mipsel-linux-gnu)
set(PRIME_EMULATOR qemu-mipsel)
set(PRIME_ELF_MACHINE "MIPS R3000")
set(PRIME_ELF_FLAGS o32 mips32r2)
