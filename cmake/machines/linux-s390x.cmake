# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# IBM Z Linux.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE s390x-linux-gnu)
set(PRIME_PROCESSOR s390x)
set(PRIME_DEBIAN_ARCH s390x)
set(PRIME_RPM_ARCH s390x)
set(PRIME_MACHINE_NAME "IBM Z (s390x)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite no longer builds for it. Debian 13's lists it,
# but the registry serves none of its glibc files: the newest Debian 12 has,
# with no security support, until they can be had.
set(PRIME_LIBC_SUITE bookworm)
set(PRIME_LIBC_VERSION 2.36-9+deb12u14)
set(PRIME_LIBC_NEWER trixie-security)
set(PRIME_COMPILER_PACKAGE binutils-s390x-linux-gnu)
set(PRIME_EMULATOR qemu-s390x)
set(PRIME_ELF_MACHINE "IBM S/390")
