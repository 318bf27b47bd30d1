/*
 * Checks the UTF-8 helpers against inputs whose non-ASCII bytes are written as escapes, so that
 * the results do not hang on the encoding of the source. A table of byte sequences goes through
 * both the validity check and the conversion of a file's bytes, which must agree on each one. The
 * other tests compare single results for the byte order mark, the UTF-16 count and the trimming,
 * and share no state.
 */
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* Name;
    // A std::string and no char pointer, so that the NUL case keeps its three bytes instead of
    // ending after the first.
    std::string Bytes;
    bool Valid;
};

// What the batch command takes as a UTF-8 file and what it refuses.
TEST(Utf8TextTest, TellsValidUtf8FromTheRest) {
    using namespace std::string_literals;
    const std::vector<DecodeCase> cases = {
        {"ASCII", "Makefile", true},
        {"nothing", "", true},
        {"NUL", "a\0b"s, true},
        {"two bytes, the lowest", "\xc2\x80", true},
        {"two bytes, the highest", "\xdf\xbf", true},
        {"three bytes, the lowest", "\xe0\xa0\x80", true},
        {"below the surrogates", "\xed\x9f\xbf", true},
        {"above the surrogates", "\xee\x80\x80", true},
        {"noncharacters", "\xef\xbf\xbe\xef\xbf\xbf", true},
        {"four bytes, the lowest", "\xf0\x90\x80\x80", true},
        {"the highest code", "\xf4\x8f\xbf\xbf", true},
        {"Latin-1", "lat\xe9.mk", false},
        {"lone continuation byte", "\x80", false},
        {"overlong slash", "\xc0\xaf", false},
        {"overlong two bytes", "\xc1\xbf", false},
        {"overlong three bytes", "\xe0\x9f\xbf", false},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", false},
        {"first surrogate", "\xed\xa0\x80", false},
        {"last surrogate", "\xed\xbf\xbf", false},
        {"beyond Unicode", "\xf4\x90\x80\x80", false},
        {"lead byte beyond Unicode", "\xf5\x80\x80\x80", false},
        {"five bytes", "\xf8\x88\x80\x80\x80", false},
        {"0xFF", "\xff", false},
        {"sequence cut by ASCII",
         "a\xc3"
         "b",
         false},
        {"sequence cut at the start",
         "\xe2\x82"
         "a",
         false},
        {"sequence cut at a line end", "a\xe2\x82\n", false},
        {"sequence cut at the end", "a\xc3", false},
        {"four bytes cut at the end", "a\xf0\x9f\x98", false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid);
        // Empty input must still give a text: has_value() tells an empty string from a refusal.
        EXPECT_EQ(Utf8FileText(c.Bytes).has_value(), c.Valid);
    }
}

TEST(Utf8TextTest, DropsTheLeadingByteOrderMarkOnly) {
    EXPECT_EQ(Utf8FileText("\xef\xbb\xbf"
                           "CONF="),
              "CONF=");
    // Of two marks in a row the second is content: seven bytes go in, four come out.
    EXPECT_EQ(Utf8FileText("\xef\xbb\xbf\xef\xbb\xbf"
                           "a"),
              "\xef\xbb\xbf"
              "a");
    EXPECT_EQ(Utf8FileText("a\xef\xbb\xbf"), "a\xef\xbb\xbf");
    EXPECT_EQ(Utf8FileText("\xef\xbb\xbf"), "");
    EXPECT_EQ(Utf8FileText("\xef\xbb"), std::nullopt);
}

TEST(Utf8TextTest, CountsColumnsAsUtf16Does) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("tty.o"), 5u);
    EXPECT_EQ(Utf16Length("\xc3\xbc.o"), 3u);         // ü
    EXPECT_EQ(Utf16Length("\xe2\x82\xac"), 1u);       // €
    EXPECT_EQ(Utf16Length("\xf0\x9f\x92\xa9.o"), 4u); // beyond the Basic Multilingual Plane
    // 0xE9 would lead a sequence of three bytes, but "." cannot continue it, so it counts alone: 3
    // + 1 + 2.
    EXPECT_EQ(Utf16Length("lat\xe9.o"), 6u);          // a byte outside UTF-8 takes one
}

TEST(Utf8TextTest, TrimsAsciiAndUnicodeSpaces) {
    EXPECT_EQ(TrimmedText("  a b \t\n"), "a b");
    EXPECT_EQ(TrimmedText("\xc2\xa0x\xe3\x80\x80"), "x"); // U+00A0, U+3000
    EXPECT_EQ(TrimmedText("\xc3\xbc"), "\xc3\xbc");
    // 0xA0 is also the last byte of U+00A0 (C2 A0), so a trim that compared single bytes would cut
    // it.
    EXPECT_EQ(TrimmedText("a\xa0"), "a\xa0"); // a byte, not U+00A0
    EXPECT_EQ(TrimmedText("   "), "");
}

} // namespace
