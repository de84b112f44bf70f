# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian MIPS Linux, the n64 ABI.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE mips64el-linux-gnuabi64)
set(PRIME_PROCESSOR mips64el)
set(PRIME_DEBIAN_ARCH mips64el)
# No RPM distribution is made for mips64el: no .rpm.
set(PRIME_RPM_ARCH "")
set(PRIME_MACHINE_NAME "64-bit little-endian MIPS (mips64el)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite no longer builds for it, and no later Debian
# release has it: the newest there is, with no security support.
set(PRIME_LIBC_SUITE bookworm)
set(PRIME_LIBC_VERSION 2.36-9+deb12u14)
set(PRIME_COMPILER_PACKAGE binutils-mips64el-linux-gnuabi64)
set(PRIME_EMULATOR qemu-mips64el)
set(PRIME_ELF_MACHINE "MIPS R3000")
set(PRIME_ELF_FLAGS mips64r2)
