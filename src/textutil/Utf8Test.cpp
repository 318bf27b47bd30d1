#include "Utf8.h"
#include "WordUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sequence {
    const char* what;
    std::string bytes;
    std::size_t length;
};

// One character of 1 to 4 bytes, or a byte that begins no well-formed sequence and counts as
// one character by itself.
const std::vector<Sequence> kSequences = {
    {"ASCII", "a", 1},
    {"NUL", std::string(1, '\0'), 1},
    {"ISO 8859-1 letter", "\u00fc", 2},
    {"no-break space", "\u00a0", 2},
    {"euro sign", "\u20ac", 3},
    {"above U+FFFF", "\U0001F600", 4},
    {"highest code point", "\xf4\x8f\xbf\xbf", 4},
    {"continuation byte alone", "\x80", 1},
    {"overlong slash", "\xc0\xaf", 1},
    {"overlong of three bytes", "\xe0\x80\xaf", 1},
    {"surrogate", "\xed\xa0\x80", 1},
    {"above U+10FFFF", "\xf4\x90\x80\x80", 1},
    {"cut short", "\xe2\x82", 1},
    {"no continuation after the lead", "\xc3\x41", 1},
    {"byte FF", "\xff", 1},
};

} // namespace

TEST(Utf8Test, characterLengths) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.what);
        EXPECT_EQ(CharacterLength(sequence.bytes, 0), sequence.length);
    }
}

TEST(Utf8Test, countsCharacters) {
    struct Row {
        std::string text;
        std::ptrdiff_t count;
    };
    const std::vector<Row> rows = {
        {"", 0},
        {"K\u00e4se", 4},
        {"\u20ac\U0001F600!", 3},
        // An invalid byte is one character, and what follows it is read afresh.
        {"\xe2\x82\u00fc", 3},
        {"\xc3\x41", 2},
        {"\xf0\x9f\x98", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CharacterCount(row.text), row.count);
    }
}

TEST(Utf8Test, firstCharactersAndJustification) {
    EXPECT_EQ(FirstCharacters("\u00fc\u00fcx", 2), "\u00fc\u00fc");
    EXPECT_EQ(FirstCharacters("ab", 5), "ab");
    EXPECT_EQ(FirstCharacters("\xff\u00fc", 1), "\xff");
    EXPECT_EQ(RightJustified("t\u00fcv.o", 8), "   t\u00fcv.o");
    EXPECT_EQ(RightJustified("longer than that", 4), "longer than that");
}

// The tab blocks count characters: "ü" is one column, as an invalid byte is.
TEST(Utf8Test, entabCountsCharacters) {
    EXPECT_EQ(Entab("K\u00e4se    x", 8), "K\u00e4se\tx");
    EXPECT_EQ(Entab("\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc  y", 8),
              "\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\ty");
    EXPECT_EQ(Entab("\xff\xff\xff\xff\xff\xff  z", 8), "\xff\xff\xff\xff\xff\xff\tz");
    EXPECT_EQ(Entab("\u20ac      \u20ac", 4), "\u20ac\t   \u20ac");
}
