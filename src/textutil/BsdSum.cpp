// The checksum that 2.11BSD's `sum` prints, so that a text's figures can be compared there.

#include "BsdSum.h"

#include <cstdio>

TBsdSum BsdSum(std::string_view bytes) {
    // BUFSIZ, the block of the PDP-11's standard I/O library, in which sum counts the length.
    constexpr std::int64_t kBlockBytes = 1024;
    unsigned sum = 0;
    for (const char byte : bytes) {
        sum = (sum & 1) ? (sum >> 1) + 0x8000 : sum >> 1;
        sum = (sum + static_cast<unsigned char>(byte)) & 0xFFFF;
    }
    return {std::uint16_t(sum), (std::int64_t(bytes.size()) + kBlockBytes - 1) / kBlockBytes};
}

std::string BsdSumText(const TBsdSum& sum) {
    // Five digits of a 16-bit sum and a count of blocks of at most 19 digits, and the NUL.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%05u%6lld", unsigned(sum.Sum),
                                     static_cast<long long>(sum.Blocks));
    return std::string(text, std::size_t(length));
}
