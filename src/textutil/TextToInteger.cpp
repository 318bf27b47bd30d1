#include "TextToInteger.h"

#include "Exception.h"

#include <optional>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The length of the hexadecimal prefix at the start of `digits` ("$", "x", "X", "0x", "0X").
std::size_t HexPrefixLength(std::string_view digits) {
    if (digits.starts_with('$') || digits.starts_with('x') || digits.starts_with('X'))
        return 1;
    if (digits.starts_with("0x") || digits.starts_with("0X"))
        return 2;
    return 0;
}

/// The 32-bit pattern of `digits`; none when they are no hexadecimal number of at most
/// eight significant digits.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    return value;
}

/// The magnitude of decimal `digits`, as long as it stays at or below `limit`.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits, std::uint32_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return std::uint32_t(value);
}

} // namespace

std::optional<std::int32_t> IntegerOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);

    if (const std::size_t prefix = HexPrefixLength(rest); prefix > 0) {
        const std::optional<std::uint32_t> pattern = ParseHex(rest.substr(prefix));
        if (!pattern)
            return std::nullopt;
        // Negation of the pattern modulo 2^32; the conversion to signed is modular in C++20.
        return std::int32_t(negative ? 0u - *pattern : *pattern);
    }

    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    const std::optional<std::uint32_t> magnitude = ParseDecimal(rest, limit);
    if (!magnitude)
        return std::nullopt;
    return std::int32_t(negative ? 0u - *magnitude : *magnitude);
}

std::int32_t TextToInteger(std::string_view text) {
    if (const std::optional<std::int32_t> value = IntegerOf(text))
        return *value;
    RaiseError(kNotAnInteger, {text});
}
