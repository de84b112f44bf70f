// SPDX-FileCopyrightText: 2026 The prime authors
// SPDX-License-Identifier: MIT
#ifndef PRIME_TRIAL_DIVISION_H
#define PRIME_TRIAL_DIVISION_H

#include <cstdint>

// Returns 1 when no whole divisor d with 2 <= d <= trunc(n / 2) divides n,
// 0 when one does. Divisors are tried from the half downward by dividing in
// double precision and checking whether the quotient is whole; no integer
// remainder is used, so 0, 1 and every value that is not whole give 1.
//
// Defined for every float, in bounded time:
// - negative values, NaN and both infinities give 1 at once: none of them has
//   a whole divisor between 2 and its half;
// - finite values from 2^24 up give 0 at once: every such float is an even
//   whole number, so its half divides it.
std::int32_t prime_test(float n);

#endif
