/*
 * Checks, measures and trims UTF-8 text held as raw bytes. One strict decoder of the sequence at
 * the front of a view does the checking, and the other functions step through text by the length
 * it returns. A length of 0 means empty or malformed input, and each caller decides what that
 * means for it.
 */
#include "Utf8Text.h"

#include <algorithm>

std::size_t Utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
    // characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82
    // AC gives 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates, and values past the
    // last code point, such as F4 90 80 80.
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> Utf8FileText(std::string bytes) {
    if (!IsValidUtf8(bytes))
        return std::nullopt;
    // An editor may begin a UTF-8 file with a byte order mark; it is no part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.erase(0, kByteOrderMark.size());
    return bytes;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) {
        // A malformed byte counts as one unit; without the minimum of 1 the loop would never
        // advance past it.
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(text));
        // Only four-byte sequences encode characters beyond 0xFFFF, which need a surrogate pair.
        units += length == 4 ? 2 : 1;
        text.remove_prefix(length);
    }
    return units;
}

namespace {

/// The character that the valid UTF-8 sequence `sequence` encodes.
char32_t CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    char32_t code = lead & (0x3F >> (sequence.size() - 1));
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code;
}

bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

// The result is a view into the caller's bytes and is valid only as long as they are.
std::string_view TrimmedText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0 || !IsSpace(CodePoint(text.substr(0, length))))
            break;
        text.remove_prefix(length);
    }
    // From the end: the last character begins at the last byte that is no continuation byte.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // Steps back over at most three continuation bytes, the most a valid sequence has.
        while (start > 0 && text.size() - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const std::string_view last = text.substr(start);
        // The sequence must fill `last` exactly: in "A" followed by a stray 0x80 the length is 1
        // of 2 bytes, so trimming stops and malformed bytes stay.
        if (Utf8SequenceLength(last) != last.size() || !IsSpace(CodePoint(last)))
            break;
        text.remove_suffix(last.size());
    }
    return text;
}
