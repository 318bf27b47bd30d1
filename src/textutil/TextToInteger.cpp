#include "TextToInteger.h"

#include "Exception.h"

#include <optional>

namespace {

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

/// The length of the hexadecimal prefix at the start of `digits` ("$", "x", "X", "0x", "0X").
qsizetype HexPrefixLength(QStringView digits) {
    if (digits.startsWith(u'$') || digits.startsWith(u'x') || digits.startsWith(u'X'))
        return 1;
    if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
        return 2;
    return 0;
}

/// The 32-bit pattern of `digits`; none when they are no hexadecimal number of at most
/// eight significant digits.
std::optional<quint32> ParseHex(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value << 4 | quint32(digit);
    }
    return value;
}

/// The magnitude of decimal `digits`, as long as it stays at or below `limit`.
std::optional<quint32> ParseDecimal(QStringView digits, quint32 limit) {
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return quint32(value);
}

} // namespace

std::optional<qint32> IntegerOf(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const QStringView rest = text.mid(i);

    if (const qsizetype prefix = HexPrefixLength(rest); prefix > 0) {
        const std::optional<quint32> pattern = ParseHex(rest.mid(prefix));
        if (!pattern)
            return std::nullopt;
        // Negation of the pattern modulo 2^32; the conversion to signed is modular in C++20.
        return qint32(negative ? 0u - *pattern : *pattern);
    }

    const quint32 limit = negative ? 2147483648u : 2147483647u;
    const std::optional<quint32> magnitude = ParseDecimal(rest, limit);
    if (!magnitude)
        return std::nullopt;
    return qint32(negative ? 0u - *magnitude : *magnitude);
}

qint32 TextToInteger(const QString& text) {
    if (const std::optional<qint32> value = IntegerOf(text))
        return *value;
    RaiseError(kNotAnInteger, {text});
}
