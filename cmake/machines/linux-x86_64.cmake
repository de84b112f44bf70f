# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# x86-64 Linux: the machine that the native presets build for here.
set(PRIME_SYSTEM Linux)
set(PRIME_TRIPLE x86_64-linux-gnu)
set(PRIME_PROCESSOR x86_64)
set(PRIME_DEBIAN_ARCH amd64)
set(PRIME_RPM_ARCH x86_64)
set(PRIME_MACHINE_NAME "x86-64 (amd64)")
# The host's libc6-dev, which CI upgrades to the newest.
set(PRIME_LIBC_SUITE bookworm-security)
set(PRIME_LIBC_VERSION 2.36-9+deb12u15)
set(PRIME_COMPILER_PACKAGE g++)
set(PRIME_EMULATOR qemu-x86_64)
set(PRIME_ELF_MACHINE "Advanced Micro Devices X86-64")
# Built natively, by the release preset, not by a preset of its own name.
set(PRIME_PRESET release)
