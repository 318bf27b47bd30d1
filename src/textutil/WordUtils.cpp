/*
 * Picks numbered words out of a line, trims blanks and turns runs of spaces into tabs. A word is
 * found by skipping delimiters and words in turn until the wanted one is reached, so each lookup
 * starts again at the beginning of the line. Offsets inside are bytes; the reported word position
 * and the tab blocks count characters. Returned views point into the caller's text and are valid
 * only as long as it is.
 */
#include "WordUtils.h"

#include "Utf8.h"

DelimiterSet::DelimiterSet(std::initializer_list<char32_t> members) {
    for (const char32_t c : members)
        if (c < 256) {
            members_.set(c);
            // Stays set once a member is above 127. While it is false, DelimiterAt can answer 0
            // for any non-ASCII byte without looking at the next one.
            latin1_ = latin1_ || c >= 128;
        }
}

namespace {

/// The index of the first byte at or after `i` that begins no delimiter (or the end).
std::size_t SkipDelimiters(std::string_view line, std::size_t i, const DelimiterSet& delimiters) {
    while (i < line.size()) {
        const std::size_t delimiter = delimiters.DelimiterAt(line, i);
        if (delimiter == 0)
            break;
        i += delimiter;
    }
    return i;
}

/// The index of the first delimiter at or after `i` (or the end).
std::size_t SkipWord(std::string_view line, std::size_t i, const DelimiterSet& delimiters) {
    // Steps of one byte are enough even inside longer characters: a continuation byte is 80 to BF,
    // and DelimiterAt finds a delimiter above 127 only at C2 or C3.
    while (i < line.size() && delimiters.DelimiterAt(line, i) == 0)
        ++i;
    return i;
}

// The cast matters where `char` is signed: a UTF-8 byte such as C3 would be negative there and
// pass for a blank.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

/// The index of the first byte of word `n`; npos when `n` is 0 or there is no word `n`.
std::size_t WordStart(std::ptrdiff_t n, std::string_view line, const DelimiterSet& delimiters) {
    std::ptrdiff_t count = 0;
    std::size_t i = 0;
    // With `n` 0 the loop is never entered, and a negative `n` is never reached, so both end in
    // npos.
    while (i < line.size() && count != n) {
        i = SkipDelimiters(line, i, delimiters);
        // Delimiters at the end of the line lead to no word and must not raise the count. For word
        // 2 of ",ab,,cd", split at commas, the first pass counts the word at 1 and skips to 3; the
        // second moves on to 5 and returns it.
        if (i < line.size())
            ++count;
        if (count == n)
            return i;
        i = SkipWord(line, i, delimiters);
    }
    return std::string_view::npos;
}

} // namespace

std::ptrdiff_t WordPosition(std::ptrdiff_t n, std::string_view line,
                            const DelimiterSet& delimiters) {
    const std::size_t start = WordStart(n, line, delimiters);
    // Turns the byte offset into a character position: in "ü b", split at spaces, word 2 starts at
    // byte 3 with two characters before it, so its position is 3.
    return start == std::string_view::npos ? 0 : CharacterCount(line.substr(0, start)) + 1;
}

std::string_view WordAt(std::ptrdiff_t n, std::string_view line, const DelimiterSet& delimiters) {
    const std::size_t start = WordStart(n, line, delimiters);
    if (start == std::string_view::npos)
        return {};
    return line.substr(start, SkipWord(line, start, delimiters) - start);
}

std::string ExtractWord(std::ptrdiff_t n, std::string_view line, const DelimiterSet& delimiters) {
    return std::string(WordAt(n, line, delimiters));
}

std::string_view TrimmedBlanks(std::string_view line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1]))
        --end;
    std::size_t start = 0;
    // Bounded by `end`, so a line of nothing but blanks gives an empty view.
    while (start < end && IsBlank(line[start]))
        ++start;
    return line.substr(start, end - start);
}

bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Entab(std::string_view line, int tabWidth) {
    std::string result;
    result.reserve(line.size());
    std::size_t blockStart = 0;
    if (tabWidth >= 1) {
        while (true) {
            // The block's end after `tabWidth` characters; none when the line ends first.
            std::size_t blockEnd = blockStart;
            int columns = 0;
            while (columns < tabWidth && blockEnd < line.size()) {
                blockEnd += CharacterLength(line, blockEnd);
                ++columns;
            }
            // A block the line does not fill is left to the copy after the loop, its spaces
            // unchanged.
            if (columns < tabWidth)
                break;
            // With width 8, the first block of "Käse    x" is 9 bytes long for 8 characters.
            // `kept` falls back from 9 to 5, and the four spaces become one tab.
            std::size_t kept = blockEnd;
            while (kept > blockStart && line[kept - 1] == ' ')
                --kept;
            const std::size_t spaces = blockEnd - kept;
            result += line.substr(blockStart, kept - blockStart);
            if (spaces == 1)
                result += ' ';
            else if (spaces >= 2)
                result += '\t';
            blockStart = blockEnd;
        }
    }
    result += line.substr(blockStart);

    // Trimming the result rather than the input also removes a tab just made from the line's last
    // spaces.
    std::size_t end = result.size();
    while (end > 0 && (result[end - 1] == ' ' || result[end - 1] == '\t'))
        --end;
    result.resize(end);
    return result;
}
