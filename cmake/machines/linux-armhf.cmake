# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux, ARMv7 with hardware floating point.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE arm-linux-gnueabihf)
set(PRIME_PROCESSOR armv7l)
set(PRIME_DEBIAN_ARCH armhf)
set(PRIME_RPM_ARCH armv7hl)
set(PRIME_MACHINE_NAME "32-bit Arm with hardware floating point (armhf)")
set(PRIME_LIBC sysroot)
# Debian 12's security suite builds glibc for it.
set(PRIME_LIBC_SUITE bookworm-security)
set(PRIME_LIBC_VERSION 2.36-9+deb12u15)
set(PRIME_COMPILER_PACKAGE binutils-arm-linux-gnueabihf)
set(PRIME_EMULATOR qemu-arm)
set(PRIME_ELF_MACHINE ARM)
set(PRIME_ELF_FLAGS "Version5 EABI" "hard-float ABI")
