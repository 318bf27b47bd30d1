/*
 * Most of these checks are tables: a row gives an input and what the word functions must return
 * for it, and one loop runs the functions over the rows. The word table puts the same row through
 * WordCount, SplitWords, WordPosition and ExtractWord, so the four must agree on where words begin
 * and end. Later tests pin down which characters a DelimiterSet can hold, how its members match
 * UTF-8 bytes, very long lines, the trimming of blanks and the replacing of spaces by tabs.
 */
#include "WordUtils.h"
#include "TextLines.h"
#include "WordSplitting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

/// The engine's text, whichever type holds it.
using Text = TextLines::value_type;

// The three sets that the readers use.
const DelimiterSet kColumns{'\t', ' '};
// With the backslash in the set, the mark at the end of a continued line is no word: "a.o b.o \"
// has two words here but three under kColumns.
const DelimiterSet kObjects{'\t', ' ', '\\'};
// Blanks are not in this set, so they stay part of the words: "BASE=   br.o" gives "BASE" and "
// br.o".
const DelimiterSet kEquals{'='};

/// The texts of `parts` with a NUL character between each two.
Text JoinedByNul(std::initializer_list<const char*> parts) {
    // Appending a C string stops at its NUL, so code 0 has to be added as a single character. {"",
    // "x", ""} gives three characters: NUL, x, NUL.
    Text text;
    bool first = true;
    for (const char* part : parts) {
        if (!first)
            text += '\0';
        text += part;
        first = false;
    }
    return text;
}

} // namespace

TEST(WordUtilsTest, words) {
    struct Case {
        const char* Name;
        Text Line;
        // Points to one of the sets at the top of the file, which outlive the table.
        const DelimiterSet* Set;
        TextLines Words;
        std::vector<int> Positions;
    };
    const std::vector<Case> cases{
        {"columns of a listing line",
         "  abc  def\tghi  ",
         &kColumns,
         {"abc", "def", "ghi"},
         {3, 8, 12}},
        {"object words of a continuation line",
         "\tkern_clock.o kern_descrip.o \\",
         &kObjects,
         {"kern_clock.o", "kern_descrip.o"},
         {2, 15}},
        {"backslash glued between object names separates them",
         "a.o\\b.o",
         &kObjects,
         {"a.o", "b.o"},
         {1, 5}},
        {"backslash is a word character between columns",
         "a\\b c",
         &kColumns,
         {"a\\b", "c"},
         {1, 5}},
        {"empty line", "", &kColumns, {}, {}},
        {"delimiters only", " \t  \t ", &kColumns, {}, {}},
        {"equals signs only", "===", &kEquals, {}, {}},
        {"one character", "x", &kColumns, {"x"}, {1}},
        {"runs of mixed delimiters at start, end and between",
         "\t\t a  \t b\t\t",
         &kColumns,
         {"a", "b"},
         {4, 9}},
        {"group line split at its equals sign",
         "BASE=   br.o cons.o \\",
         &kEquals,
         {"BASE", "   br.o cons.o \\"},
         {1, 6}},
        {"doubled and trailing equals signs make no empty words",
         "a==b=",
         &kEquals,
         {"a", "b"},
         {1, 4}},
        {"leading equals sign", "=x.o", &kEquals, {"x.o"}, {2}},
        // Codes 265 and 288 share their low eight bits with a tab and a space.
        {"codes 265 and 288 are word characters",
         "a\u0109b\u0120c d",
         &kColumns,
         {"a\u0109b\u0120c", "d"},
         {1, 7}},
        {"no-break space is a word character",
         "\u00a0x \u00a0",
         &kColumns,
         {"\u00a0x", "\u00a0"},
         {1, 4}},
    };
    for (const Case& c : cases) {
        // A failed EXPECT does not end the loop, so the row's name in the trace is what tells
        // which case a failure belongs to.
        SCOPED_TRACE(c.Name);
        const DelimiterSet& delimiters = *c.Set;
        const std::ptrdiff_t count = std::ssize(c.Words);

        EXPECT_EQ(WordCount(c.Line, delimiters), count);
        EXPECT_EQ(SplitWords(c.Line, delimiters), c.Words);
        // Words are numbered from 1 and the vectors from 0, hence n - 1. A row without words has
        // count 0: this loop is skipped, and only the numbers 0, 1 and 2 are tried below.
        for (std::ptrdiff_t n = 1; n <= count; ++n) {
            const auto i = std::size_t(n - 1);
            EXPECT_EQ(WordPosition(n, c.Line, delimiters), c.Positions[i]);
            EXPECT_EQ(ExtractWord(n, c.Line, delimiters), c.Words[i]);
        }
        // Word 0 and the word after the last do not exist.
        for (const std::ptrdiff_t n : {std::ptrdiff_t(0), count + 1, count + 2}) {
            // Since the first character has position 1, 0 is free to mean that there is no such
            // word.
            EXPECT_EQ(WordPosition(n, c.Line, delimiters), 0);
            EXPECT_EQ(ExtractWord(n, c.Line, delimiters), "");
        }
    }
}

// Of the characters (code points), which reach beyond 255.
TEST(WordUtilsTest, delimiterSetHoldsOnlyCodesBelow256) {
    // 265 is 256 + 9, a tab if only its low eight bits counted, and 0x1FF would likewise become
    // 0xFF. Both of those are members, so a lookup that dropped the high bits would answer true
    // below.
    const DelimiterSet set{u'\t', char16_t(265), char16_t(0xFF)};
    EXPECT_TRUE(set.Contains(U'\t'));
    EXPECT_TRUE(set.Contains(char32_t(0xFF)));
    EXPECT_FALSE(set.Contains(char32_t(265)));
    EXPECT_FALSE(set.Contains(char32_t(0x1FF)));
    EXPECT_FALSE(set.Contains(U' '));
    EXPECT_FALSE(set.Contains(char32_t(0)));
}

// A member from 128 to 255 is its character's two bytes in UTF-8; no other bytes are it, and
// neither is a byte that begins no character.
TEST(WordUtilsTest, delimitersOfTwoBytesInUtf8) {
    // In UTF-8 the code 0xA0 is the bytes C2 A0, and 0xFF is C3 BF.
    const DelimiterSet set{u'\t', char16_t(0xA0), char16_t(0xFF)};
    struct Row {
        std::string line;
        std::vector<std::string> words;
    };
    // Some literals are cut in two because a hex escape takes every hex digit that follows: in one
    // piece, "\xa0b" would be read as a single escape. In the last row BF A0 begins no character
    // and so stays a word, C3 BF separates, and the final C3 is a word again.
    const std::vector<Row> rows = {
        {"a\xc2\xa0"
         "b\xc3\xbf"
         "c",
         {"a", "b", "c"}},
        // "ü" (C3 BC) shares its first byte with "ÿ" (C3 BF), "Ā" (C4 80) its second with none.
        {"\xc3\xbc\tx\xc4\x80", {"\xc3\xbc", "x\xc4\x80"}},
        // A lone C3, or C3 before a byte that continues no character, is no delimiter.
        {"a\xc3"
         "b\xc3",
         {"a\xc3"
          "b\xc3"}},
        {"\xbf\xa0\xc3\xbf\xc3", {"\xbf\xa0", "\xc3"}},
    };
    for (const Row& row : rows) {
        // These rows have no names, so the line itself marks the failing one.
        SCOPED_TRACE(row.line);
        EXPECT_EQ(SplitWords(row.line, set), row.words);
        EXPECT_EQ(WordCount(row.line, set), std::ssize(row.words));
    }
}

TEST(WordUtilsTest, longLinesAndLongWords) {
    // A word far longer than a line of an old terminal comes back whole.
    const Text longWord(5000, 'w');
    // The characters are a space, "a" at 2, a space, the long word from 4 to 5003, the tab at 5004
    // and "b" at 5005.
    const Text line = " a " + longWord + "\tb";
    EXPECT_EQ(WordCount(line, kColumns), 3);
    EXPECT_EQ(ExtractWord(2, line, kColumns), longWord);
    EXPECT_EQ(WordPosition(3, line, kColumns), 5005);
    EXPECT_EQ(ExtractWord(3, line, kColumns), "b");

    // 40000 words of "ab " make a line of 120000 characters; counts and positions go on past
    // 65535.
    Text manyWords;
    for (int i = 0; i < 40000; ++i)
        manyWords += "ab ";
    EXPECT_EQ(WordCount(manyWords, kColumns), 40000);
    // Each "ab " takes three characters, so word n starts at 3 * (n - 1) + 1, which is 119998 for
    // the last one. The space that ends the line starts no word 40001.
    EXPECT_EQ(WordPosition(40000, manyWords, kColumns), 3 * 39999 + 1);
    EXPECT_EQ(ExtractWord(40000, manyWords, kColumns), "ab");
    EXPECT_EQ(WordPosition(40001, manyWords, kColumns), 0);
    const auto split = SplitWords(manyWords, kColumns);
    EXPECT_EQ(std::ssize(split), 40000);
    EXPECT_EQ(split.back(), "ab");

    // One word of 70000 characters: the next word starts after it.
    const Text huge = Text(70000, 'h') + " z";
    EXPECT_EQ(std::ssize(ExtractWord(1, huge, kColumns)), 70000);
    // The word fills positions 1 to 70000 and the space is at 70001. A position kept in 16 bits
    // would come out as 70002 - 65536 = 4466.
    EXPECT_EQ(WordPosition(2, huge, kColumns), 70002);
    // Only the added space and tab go; the space before "z" is inside the text and stays.
    EXPECT_EQ(TrimBlanks(" " + huge + "\t"), huge);
}

TEST(WordUtilsTest, trimBlanks) {
    struct Case {
        const char* Name;
        Text Line;
        Text Trimmed;
    };
    // The rows draw the line at the space: code 0, control characters such as 0x01 and 0x1F, and
    // the space itself go from the ends, while 127, the no-break space and 288 stay. 288 is 256 +
    // 32, so it would pass for a space if only its low eight bits were compared.
    const std::vector<Case> cases{
        {"blanks and carriage return at both ends", "\t abc def \r", "abc def"},
        {"empty line", "", ""},
        {"only spaces and control characters", JoinedByNul({" \t\r\n\x01\x1f ", " "}), ""},
        {"code 0 at the ends goes", JoinedByNul({"", "x", ""}), "x"},
        {"inside characters stay", " a \t\x01 b ", "a \t\x01 b"},
        {"code 127 stays at both ends", "\x7f a \x7f", "\x7f a \x7f"},
        {"no-break space stays at both ends", " \u00a0a\u00a0 ", "\u00a0a\u00a0"},
        {"code 288 is no blank", "\u0120a\u0109", "\u0120a\u0109"},
        {"nothing to trim", "BASE", "BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TrimBlanks(c.Line), c.Trimmed);
    }
}

TEST(WordUtilsTest, entab) {
    struct Case {
        const char* Name;
        Text Line;
        // Signed, so that zero and negative widths can be tried; with these no tabs are made.
        int TabWidth;
        Text Result;
    };
    // The line is taken in blocks of TabWidth characters. A full block that ends in two or more
    // spaces has them replaced by one tab: "abc     " becomes "abc" and a tab, while "abcdefg "
    // keeps its single space. A last block that is not full gets no tab, and no result ends in a
    // space or tab. At width 1 a block can never end in two spaces, so only the end of the line
    // changes.
    const std::vector<Case> cases{
        {"block ending in five spaces becomes a tab", "abc     defg", 8, "abc\tdefg"},
        {"block ending in two spaces becomes a tab", "abcdef  x", 8, "abcdef\tx"},
        {"block ending in exactly one space keeps it", "abcdefg x", 8, "abcdefg x"},
        {"block of spaces only becomes a tab", "        x", 8, "\tx"},
        {"two blocks", "a       b       c", 8, "a\tb\tc"},
        {"spaces inside a block stay", "a  b    c", 8, "a  b\tc"},
        {"spaces in the last partial block stay", "abcdefgh  x", 8, "abcdefgh  x"},
        {"short line loses trailing spaces", "abc   ", 8, "abc"},
        {"short line loses trailing tabs and spaces", "ab \t ", 8, "ab"},
        {"tab made for the last block goes", "abcdefgh        ", 8, "abcdefgh"},
        {"single trailing space of a full block goes", "abcdefg  ", 8, "abcdefg"},
        {"line ending in a tab loses it", "abc\t", 8, "abc"},
        {"tab counts as one column and stays", "BASE=\tbr.o cons.o", 8, "BASE=\tbr.o cons.o"},
        {"tab followed by seven spaces fills one block", "\t       x", 8, "\t\tx"},
        {"short leading white space stays", "  \tx", 8, "  \tx"},
        {"empty line", "", 8, ""},
        {"only spaces", "                   ", 8, ""},
        {"full block without spaces is unchanged", "abcdefghijklmnopq", 8, "abcdefghijklmnopq"},
        {"tab width 4", "ab  cd  ef", 4, "ab\tcd\tef"},
        {"tab width 1 keeps single spaces", "a  b ", 1, "a  b"},
        {"tab width 0 only trims the end", "a        b   \t", 0, "a        b"},
        {"negative tab width only trims the end", "        x \t ", -8, "        x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Entab(c.Line, c.TabWidth), c.Result);
    }
}
