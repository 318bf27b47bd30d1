#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 (also for no bytes).
/// Overlong forms, encoded surrogates (U+D800 to U+DFFF), codes beyond U+10FFFF and cut
/// sequences are no valid UTF-8.
std::size_t Utf8SequenceLength(std::string_view bytes);

/// Whether all of `bytes` is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

/// The text of a file's `bytes`: valid UTF-8 without the byte order mark that may lead it, or
/// nothing when the bytes are no valid UTF-8.
std::optional<std::string> Utf8FileText(std::string bytes);

/// How many UTF-16 code units `text` takes, as the columns of a table count: one for each
/// character of the Basic Multilingual Plane and for each byte outside valid UTF-8, two for
/// each character beyond it.
std::size_t Utf16Length(std::string_view text);

/// `text` without the white space at its ends: the blanks and line breaks of ASCII and
/// Unicode's spaces and separators.
std::string_view TrimmedText(std::string_view text);
