#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What 2.11BSD's `sum` (usr.bin/sum.c) computes of a file: a 16-bit sum in which the sum so
/// far is rotated right by one bit before each byte is added, and the length in blocks of 1024
/// bytes, rounded up.
struct TBsdSum {
    std::uint16_t Sum = 0;
    std::int64_t Blocks = 0;
};

/// The sum of `bytes` as 2.11BSD's `sum` computes it.
TBsdSum BsdSum(std::string_view bytes);

/// The line that 2.11BSD's `sum` prints for standard input, without its line end: the sum in
/// five digits with leading zeros, then the blocks right-aligned in six columns ("%05u%6ld").
std::string BsdSumText(const TBsdSum& sum);
