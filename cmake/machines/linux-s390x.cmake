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
# Debian's security archive has not built the host's newest glibc for
# s390x: the newest libc6-dev for it is this one, an update behind.
set(PRIME_LIBC_BEHIND 2.36-9+deb12u14)
set(PRIME_COMPILER_PACKAGE binutils-s390x-linux-gnu)
set(PRIME_EMULATOR qemu-s390x)
set(PRIME_ELF_MACHINE "IBM S/390")
