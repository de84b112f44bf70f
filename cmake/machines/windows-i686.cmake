# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# 32-bit Windows, with SSE2, built with MinGW-w64.
set(PRIME_SYSTEM Windows)
set(PRIME_TRIPLE i686-w64-mingw32)
set(PRIME_PROCESSOR i686)
set(PRIME_MACHINE_NAME "32-bit Windows")
set(PRIME_COMPILER_PACKAGE g++-mingw-w64-i686)
set(PRIME_EMULATOR wine)
# The posix thread model: GoogleTest needs std::mutex, which the win32 model
# of GCC 12 lacks.
set(PRIME_COMPILER_SUFFIX -posix)
# The x87 unit keeps 64-bit significands in its registers; the arithmetic
# must be plain double.
set(PRIME_COMPILE_OPTIONS -msse2 -mfpmath=sse)
