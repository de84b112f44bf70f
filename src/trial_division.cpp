// SPDX-FileCopyrightText: 2026 The prime authors
// SPDX-License-Identifier: MIT
#include "trial_division.h"

#include <cfloat>
#include <limits>

// Excess precision (x87) would let a quotient be compared before it is
// rounded to double.
static_assert(FLT_EVAL_METHOD == 0, "floating-point must evaluate in its own type");

namespace {

// A stored double, so that the half is a multiplication, not a division.
constexpr double one_half = 0.5;

// Below this every whole number is exactly a float, and the truncated half
// fits the 32-bit divisor counter.
constexpr float two_to_24 = 16777216.0F;

// The truncation toward zero that C++ conversions guarantee, whatever the
// rounding mode; the low 32 bits of the 64-bit result are kept.
std::uint32_t truncate(double x)
{
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
}

} // namespace

std::int32_t prime_test(float n)
{
    // Negatives and NaN fail the first comparison, +infinity the second.
    if (!(n >= 0.0F) || n > std::numeric_limits<float>::max()) {
        return 1;
    }
    // Also keeps the conversions below in range.
    if (n >= two_to_24) {
        return 0;
    }
    for (std::uint32_t d = truncate(n * one_half); d > 1; --d) {
        const double q = n / static_cast<double>(d);
        if (q == static_cast<double>(truncate(q))) {
            return 0;
        }
    }
    return 1;
}
