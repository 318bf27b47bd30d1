#pragma once

// The characters of the engine's texts, which hold UTF-8. A character is one code point: a
// whole, well-formed UTF-8 sequence (RFC 3629: no overlong form, no surrogate, nothing above
// U+10FFFF). A byte that begins no such sequence is a character of its own, so that every
// text, valid or not, is walked in one pass and every count stays within its bytes.

#include <cstddef>
#include <string>
#include <string_view>

/// The length in bytes of the character that begins at `text[i]`, 1 to 4; 1 for a byte that
/// begins no well-formed sequence. `i` must be below `text.size()`.
std::size_t CharacterLength(std::string_view text, std::size_t i);

/// The number of characters of `text`: one for each code point and each invalid byte.
std::ptrdiff_t CharacterCount(std::string_view text);

/// The first `count` characters of `text`, whole; all of it when it has no more.
std::string_view FirstCharacters(std::string_view text, std::ptrdiff_t count);

/// `text` padded with spaces in front to `width` characters; never cut.
std::string RightJustified(std::string_view text, std::ptrdiff_t width);
