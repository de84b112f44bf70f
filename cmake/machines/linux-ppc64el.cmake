# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian POWER Linux.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE powerpc64le-linux-gnu)
set(PRIME_PROCESSOR ppc64le)
set(PRIME_DEBIAN_ARCH ppc64el)
set(PRIME_RPM_ARCH ppc64le)
set(PRIME_MACHINE_NAME "64-bit little-endian POWER (ppc64el)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite builds glibc for it.
set(PRIME_LIBC_SUITE bookworm-security)
set(PRIME_LIBC_VERSION 2.36-9+deb12u15)
set(PRIME_COMPILER_PACKAGE binutils-powerpc64le-linux-gnu)
set(PRIME_EMULATOR qemu-ppc64le)
set(PRIME_ELF_MACHINE PowerPC64)
set(PRIME_ELF_FLAGS abiv2)
