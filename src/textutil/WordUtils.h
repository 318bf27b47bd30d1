#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

/// A set of characters of code 0 to 255 that separate words. A character of code 256 or
/// more is never a member, whatever its low eight bits are. The texts are UTF-8: a member
/// from 128 to 255 is the two bytes of its character, and an invalid byte is never one.
class DelimiterSet {
public:
    DelimiterSet(std::initializer_list<char32_t> members);

    /// Whether the character `c` separates words under this set.
    bool Contains(char32_t c) const { return c < 256 && members_.test(c); }

    /// The length in bytes of the delimiter that begins at `line[i]`; 0 where none does.
    std::size_t DelimiterAt(std::string_view line, std::size_t i) const {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80)
            return members_.test(byte) ? 1 : 0;
        // U+0080 to U+00FF: C2 or C3 and one continuation byte.
        if (!latin1_ || (byte != 0xC2 && byte != 0xC3) || i + 1 >= line.size())
            return 0;
        const auto next = static_cast<unsigned char>(line[i + 1]);
        if ((next & 0xC0) != 0x80)
            return 0;
        return members_.test((byte & 0x03U) << 6 | (next & 0x3FU)) ? 2 : 0;
    }

private:
    std::bitset<256> members_;
    /// Whether a member is above 127, so that two bytes may make one.
    bool latin1_ = false;
};

// Word numbers and positions are 1-based; position 0 means "no such word". Positions count
// characters (Utf8.h). Runs of delimiters only separate words, they never make empty ones. Lines
// and words may have any length.

/// The position of the first character of word `n`; 0 when `n` is 0 or there is no word `n`.
std::ptrdiff_t WordPosition(std::ptrdiff_t n, std::string_view line,
                            const DelimiterSet& delimiters);

/// Word `n` of `line`, whole; the empty string when there is no word `n`.
std::string ExtractWord(std::ptrdiff_t n, std::string_view line, const DelimiterSet& delimiters);

/// Word `n` of `line` as a view into it; empty when there is no word `n`.
std::string_view WordAt(std::ptrdiff_t n, std::string_view line, const DelimiterSet& delimiters);

/// Calls `action` with every word of `line` in order, in one pass, as views into the line:
/// the i-th call gets `ExtractWord(i, ...)`.
template <typename Action>
void ForEachWord(std::string_view line, const DelimiterSet& delimiters, Action&& action) {
    std::size_t i = 0;
    const std::size_t size = line.size();
    while (true) {
        while (i < size) {
            const std::size_t delimiter = delimiters.DelimiterAt(line, i);
            if (delimiter == 0)
                break;
            i += delimiter;
        }
        if (i == size)
            return;
        const std::size_t start = i;
        while (i < size && delimiters.DelimiterAt(line, i) == 0)
            ++i;
        action(line.substr(start, i - start));
    }
}

/// `line` without the characters of code 32 or below at its start and at its end, as a view
/// into it.
std::string_view TrimmedBlanks(std::string_view line);

/// Whether `part` (not empty) occurs anywhere in `text`, compared exactly.
bool ContainsText(std::string_view text, std::string_view part);

/// `line` with the spaces at the end of every full block of `tabWidth` columns turned into
/// one tab (two or more spaces) or kept as one space (exactly one), and without trailing spaces
/// and tabs. A tab counts as one column, and so does every other character (Utf8.h). A
/// `tabWidth` below 1 makes no blocks.
std::string Entab(std::string_view line, int tabWidth);
