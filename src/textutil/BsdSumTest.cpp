#include "BsdSum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BsdSumTest, sumAsTheBsdSumPrintsIt) {
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Printed;
    };
    const std::vector<Case> cases{
        // Worked out step by step: before each byte the sum is rotated right by one bit.
        {"nothing", "", "00000     0"},
        {"one byte", "a", "00097     1"},
        // 97 is odd: 48 + 0x8000 = 32816, + 98.
        {"rotation carries the low bit up", "ab", "32914     1"},
        // 32914 / 2 = 16457, + 99 = 16556; / 2 = 8278, + 10.
        {"a line", "abc\n", "08288     1"},
        // Bytes count as unsigned: 255; 127 + 0x8000 + 255 = 33150; 16575 + 255.
        {"high bytes", std::string(3, '\xff'), "16830     1"},
        // Past the ninth 0xFF the addition goes beyond 16 bits and wraps.
        {"wraps at 16 bits", std::string(20, '\xff'), "00478     1"},
        // Zeros add nothing and rotate zero; the blocks are of 1024 bytes, rounded up.
        {"one whole block", std::string(1024, '\0'), "00000     1"},
        {"a byte into the next block", std::string(1025, '\0'), "00000     2"},
        {"blocks right-aligned", std::string(std::size_t(1024) * 1000, '\0'), "00000  1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BsdSumText(BsdSum(c.Bytes)), c.Printed);
    }
}
