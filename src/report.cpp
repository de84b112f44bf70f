// SPDX-FileCopyrightText: 2026 The prime authors
// SPDX-License-Identifier: MIT
// The prime report: classifies 2 to 100 and writes one letter per number and
// the count of primes, framed by a start line and an end line.

#include "trial_division.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::int32_t first = 2;
constexpr std::int32_t last = 100;

// The line breaks are LF then CR, as the report has always had them.
constexpr char start_line[] = "prime running (2 to 100)\n\r";
constexpr char count_line[] = "\n\rprime cnt: ";
constexpr char end_line[] = "\n\rprime done\n\r";

std::uint32_t prime_count;
char count_text[3];

// Each line leaves with one LF appended, which sizeof counts in place of the NUL.
constexpr std::size_t report_size = sizeof start_line + (last - first + 1) + sizeof count_line +
                                    sizeof count_text + sizeof end_line;

// The whole report fits, so it reaches the system in a single write at the end.
char out_buffer[BUFSIZ];
static_assert(sizeof out_buffer >= report_size, "the report must fit the output buffer");

} // namespace

int main()
{
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    std::puts(start_line);
    prime_count = 0;
    for (std::int32_t n = first; n <= last; ++n) {
        if (prime_test(static_cast<float>(n)) == 1) {
            std::putchar('P');
            ++prime_count;
        }
        else {
            std::putchar('N');
        }
    }
    std::puts(count_line);
    count_text[0] = static_cast<char>('0' + prime_count / 10 % 10);
    count_text[1] = static_cast<char>('0' + prime_count % 10);
    count_text[2] = '\0';
    std::puts(count_text);
    std::puts(end_line);

    // Closing here rather than at exit sees every failure: a write error at
    // the flush, or one that the file system reports only at close. The
    // first one's reason is the one reported.
    const bool flush_failed = std::fflush(stdout) == EOF || std::ferror(stdout) != 0;
    const int flush_error = errno;
    const bool close_failed = std::fclose(stdout) == EOF;
    if (flush_failed || close_failed) {
        std::fprintf(stderr, "prime: write error: %s\n",
                     std::strerror(flush_failed ? flush_error : errno));
        return 1;
    }
    return 0;
}
