# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux, ARMv5TE with floating point in software.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE arm-linux-gnueabi)
set(PRIME_PROCESSOR armv5tel)
set(PRIME_DEBIAN_ARCH armel)
# No RPM distribution is made for armel: no .rpm.
set(PRIME_RPM_ARCH "")
set(PRIME_MACHINE_NAME "32-bit Arm with software floating point (armel)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite no longer builds for it. Debian 13's lists it,
# but the registry serves none of its glibc files: the newest Debian 12 has,
# with no security support, until they can be had.
set(PRIME_LIBC_SUITE bookworm)
set(PRIME_LIBC_VERSION 2.36-9+deb12u14)
set(PRIME_LIBC_NEWER trixie-security)
set(PRIME_COMPILER_PACKAGE binutils-arm-linux-gnueabi)
set(PRIME_EMULATOR qemu-arm)
set(PRIME_ELF_MACHINE ARM)
set(PRIME_ELF_FLAGS "Version5 EABI" "soft-float ABI")
# clang takes the triple for ARMv4T; Debian's armel is ARMv5TE.
set(PRIME_CLANG_OPTIONS -march=armv5te)
# ARMv5TE has no atomic instructions: clang calls libatomic where GCC calls
# libgcc.
set(PRIME_CLANG_LIBRARIES atomic)
