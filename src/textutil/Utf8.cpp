/*
 * Walks UTF-8 text one character at a time, a byte that starts no well-formed sequence standing
 * for itself. CharacterLength decides each step; counting and cutting repeat it from the start of
 * the text, and padding rests on the count. A step is at least one byte and never passes the end,
 * so the loops finish on any input.
 */
#include "Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t CharacterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    // The second byte's range for each lead byte rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    std::size_t length = 0;
    // The usual range of a second byte, narrowed for four leads. After E0 it starts at A0, since
    // E0 9F BF would encode U+07FF, which fits in two bytes; after ED it ends at 9F, since ED A0
    // 80 would be the surrogate U+D800.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    // This must come before `text[i + 1]` is read. A sequence cut off by the end yields only its
    // lead byte, and the bytes after it are then judged afresh.
    if (text.size() - i < length)
        return 1;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high)
        return 1;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(static_cast<unsigned char>(text[i + k])))
            return 1;
    return length;
}

std::ptrdiff_t CharacterCount(std::string_view text) {
    std::ptrdiff_t count = 0;
    // The test for ASCII only saves a call; CharacterLength would give the same 1.
    for (std::size_t i = 0; i < text.size(); ++count)
        i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : CharacterLength(text, i);
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::ptrdiff_t count) {
    std::size_t i = 0;
    for (std::ptrdiff_t n = 0; n < count && i < text.size(); ++n)
        i += CharacterLength(text, i);
    return text.substr(0, i);
}

std::string RightJustified(std::string_view text, std::ptrdiff_t width) {
    const std::ptrdiff_t count = CharacterCount(text);
    std::string result;
    // Without this test, a width below the count would become a huge unsigned length.
    if (count < width)
        result.assign(std::size_t(width - count), ' ');
    result += text;
    return result;
}
