// The word utilities and the number conversion on any bytes: UTF-8, with characters of two
// bytes among the delimiters, and invalid bytes.

#include "Exception.h"
#include "FuzzInput.h"
#include "TextToInteger.h"
#include "Utf8.h"
#include "WordSplitting.h"
#include "WordUtils.h"

#include <charconv>

namespace {

// The engine's sets, and one with ISO 8859-1 members (a no-break space, "ÿ").
const DelimiterSet kSets[] = {{'='}, {'\t', ' ', '\\'}, {'\t', ' '}, {'\t', 0xA0, 0xFF}};

// Takes SplitWords as the yardstick and holds the other word functions against it. Words are
// numbered from 1; position 0 stands for a word that does not exist, and extracting past the last
// word gives an empty string.
void CheckWords(std::string_view line, const DelimiterSet& delimiters) {
    const std::vector<std::string> words = SplitWords(line, delimiters);
    const auto count = std::ptrdiff_t(words.size());
    Check(WordCount(line, delimiters) == count, "WordCount differs from SplitWords");
    Check(WordPosition(0, line, delimiters) == 0, "word 0 has a position");
    Check(ExtractWord(count + 1, line, delimiters).empty(), "word past the last");
    // The first and the last few words are enough to catch an off-by-one; all of them would
    // make a long line quadratic.
    for (std::ptrdiff_t i = 0; i < count; i = (i == 3 && count > 8) ? count - 4 : i + 1) {
        // With 20 words the loop visits the indexes 0 to 3 and then 16 to 19; with 9 it skips only
        // index 4, and with 8 or fewer it skips none.
        const std::string& word = words[std::size_t(i)];
        const std::ptrdiff_t position = WordPosition(i + 1, line, delimiters);
        // The position counts characters.
        Check(position >= 1 &&
                  line.substr(FirstCharacters(line, position - 1).size(), word.size()) == word,
              "WordPosition does not point at the word");
        // `i` counts from 0 but the word functions from 1, hence `i + 1`.
        Check(ExtractWord(i + 1, line, delimiters) == word, "ExtractWord differs");
        Check(!word.empty(), "an empty word");
        for (std::size_t k = 0; k < word.size(); ++k)
            Check(delimiters.DelimiterAt(word, k) == 0, "a word holds a delimiter");
    }
}

// Drops spaces and tabs only, so two lines that compare equal afterwards hold the same other bytes
// in the same order.
std::string WithoutBlanks(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (c != ' ' && c != '\t')
            result += c;
    return result;
}

void CheckTrimAndEntab(std::string_view line) {
    const std::string trimmed = TrimBlanks(line);
    // Where `char` is signed, a byte above 127 is negative and would pass for a blank in the
    // comparison with 32; the cast keeps such bytes, parts of UTF-8 characters, as text.
    const auto code = [](char c) { return static_cast<unsigned char>(c); };
    Check(trimmed.empty() || (code(trimmed.front()) > 32 && code(trimmed.back()) > 32),
          "TrimBlanks leaves a blank at an end");
    // A line of blanks alone trims to an empty string, which `find` finds at 0, so it passes.
    Check(line.find(trimmed) != std::string_view::npos, "TrimBlanks changes the inside");

    const std::string entabbed = Entab(line, 8);
    // Bytes and characters are limited separately, because a character may take several bytes and
    // neither count follows from the other.
    Check(entabbed.size() <= line.size(), "Entab makes the line longer");
    Check(CharacterCount(entabbed) <= CharacterCount(line), "Entab adds characters");
    Check(entabbed.empty() || (entabbed.back() != ' ' && entabbed.back() != '\t'),
          "Entab leaves trailing white space");
    Check(WithoutBlanks(line) == WithoutBlanks(entabbed), "Entab changes more than white space");
}

/// The value of `text` by a second route: the standard library's conversion of the digits.
void CheckInteger(std::string_view text) {
    std::int32_t value = 0;
    bool converted = true;
    try {
        value = TextToInteger(text);
    } catch (const Exception& error) {
        converted = false;
        Check(error.Message() == "''" + std::string(text) + "'' ist kein gültiger Integer-Wert",
              "conversion error with another message");
    }
    // For a refused text only the message is checked; the second route judges the texts that were
    // accepted.
    if (!converted)
        return;
    std::string_view rest = text;
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    const bool negative = rest.starts_with('-');
    if (rest.starts_with('-') || rest.starts_with('+'))
        rest.remove_prefix(1);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X') ||
        rest.starts_with("0x") || rest.starts_with("0X")) {
        // `0x1F` loses two characters, `$1F` and `x1F` one, since from_chars takes bare
        // hexadecimal digits.
        rest.remove_prefix(rest.starts_with('0') ? 2 : 1);
        // Wider than the result, so that a text of more than 32 bits shows up as too large instead
        // of being cut.
        std::uint64_t pattern = 0;
        const auto [end, error] =
            std::from_chars(rest.data(), rest.data() + rest.size(), pattern, 16);
        Check(error == std::errc() && end == rest.data() + rest.size() && pattern <= 0xFFFFFFFFu,
              "hexadecimal text accepted that from_chars refuses");
        // The digits are a 32-bit pattern: `$FFFFFFFF` is -1 and `-$FFFFFFFF` is 1. Negating as
        // unsigned wraps around, where a signed negation could overflow.
        Check(value ==
                  std::int32_t(negative ? 0u - std::uint32_t(pattern) : std::uint32_t(pattern)),
              "hexadecimal value differs");
    } else {
        // 64 bits hold the magnitude of `-2147483648`, which is one more than a 32-bit integer can
        // hold before the sign is applied.
        std::int64_t magnitude = 0;
        const auto [end, error] =
            std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
        // from_chars takes a minus sign itself, so a second sign, as in `--5`, has to be ruled out
        // separately.
        Check(error == std::errc() && end == rest.data() + rest.size() && !rest.starts_with('-'),
              "decimal text accepted that from_chars refuses");
        Check(value == (negative ? -magnitude : magnitude), "decimal value differs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line = Bytes(data, size);
    for (const DelimiterSet& delimiters : kSets)
        CheckWords(line, delimiters);
    CheckTrimAndEntab(line);
    // The conversion sees at most the first 64 bytes; `substr` shortens the count for a shorter
    // line.
    CheckInteger(std::string_view(line).substr(0, 64));
    return 0;
}
