# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 32-bit x86 Linux, with SSE2.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE i686-linux-gnu)
set(PRIME_PROCESSOR i686)
set(PRIME_DEBIAN_ARCH i386)
set(PRIME_RPM_ARCH i686)
set(PRIME_MACHINE_NAME "32-bit x86 with SSE2 (i386)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite builds glibc for it.
set(PRIME_LIBC_SUITE bookworm-security)
set(PRIME_LIBC_VERSION 2.36-9+deb12u15)
set(PRIME_COMPILER_PACKAGE binutils-i686-linux-gnu)
set(PRIME_EMULATOR qemu-i386)
set(PRIME_ELF_MACHINE "Intel 80386")
# The x87 unit keeps 64-bit significands in its registers; the arithmetic
# must be plain double.
set(PRIME_COMPILE_OPTIONS -msse2 -mfpmath=sse)
