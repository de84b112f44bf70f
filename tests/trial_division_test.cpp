// SPDX-FileCopyrightText: 2026 The prime authors
// SPDX-License-Identifier: MIT
#include "trial_division.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The definition in integers: is there a d with 2 <= d <= n / 2 that divides n?
// Any such d implies one no greater than the square root, which keeps the
// oracle fast for large primes.
std::int32_t oracle(std::uint32_t n)
{
    for (std::uint32_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return 0;
        }
    }
    return 1;
}

TEST(PrimeTest, AgreesWithIntegerTrialDivision)
{
    for (std::uint32_t n = 0; n <= 20000; ++n) {
        ASSERT_EQ(prime_test(static_cast<float>(n)), oracle(n)) << "n = " << n;
    }
}

TEST(PrimeTest, AgreesNearTheLargestExactWholeFloat)
{
    // 2^24 - 3 is prime and takes the longest search a float allows.
    for (std::uint32_t n = (1U << 24) - 40; n <= (1U << 24); ++n) {
        ASSERT_EQ(prime_test(static_cast<float>(n)), oracle(n)) << "n = " << n;
    }
}

TEST(PrimeTest, AgreesWhereTheHalfNeedsMoreThanSixteenBits)
{
    // A counter narrower than 32 bits would start these searches at the
    // half's low bits: 0 or 1 for the powers of two and 2 * 65537, so they
    // would come out prime. The primes take the longest searches there are.
    std::vector<std::uint32_t> cases = {2 * 65537, 2 * 131073, 3 * 65536 * 2, 65537,
                                        131071,    524287,     8388593};
    for (std::uint32_t n = 1U << 16; n < 1U << 24; n *= 2) {
        cases.push_back(n);
    }
    for (const std::uint32_t n : cases) {
        EXPECT_EQ(prime_test(static_cast<float>(n)), oracle(n)) << "n = " << n;
    }
}

TEST(PrimeTest, ValuesThatAreNotWholeHaveNoWholeQuotient)
{
    const float cases[] = {
        7.5F,
        0.5F,
        2.5F,
        99.75F,
        8388607.5F,
        std::nextafter(6.0F, 7.0F),   // just above a composite
        std::nextafter(100.0F, 0.0F), // just below one
        std::numeric_limits<float>::denorm_min(),
    };
    for (const float n : cases) {
        EXPECT_EQ(prime_test(n), 1) << "n = " << n;
    }
}

TEST(PrimeTest, SettlesEveryOtherFloatAtOnce)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float max = std::numeric_limits<float>::max();
    const struct {
        float n;
        std::int32_t expected;
    } cases[] = {
        // Nothing lies between 2 and the half of a negative number.
        {-0.0F, 1},
        {-1.0F, 1},
        {-4.0F, 1},
        {-97.0F, 1},
        {-max, 1},
        {-inf, 1},
        {inf, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        // Every float from 2^24 up is even, so its half divides it.
        {16777216.0F, 0},
        {16777218.0F, 0},
        {4294967296.0F, 0},
        {8589934592.0F, 0}, // a 32-bit counter of its half would wrap to 0
        {1e20F, 0},
        {max, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(prime_test(c.n), c.expected) << "n = " << c.n;
    }
}

} // namespace
