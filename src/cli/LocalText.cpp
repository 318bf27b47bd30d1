#include "LocalText.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

/// The length of the valid UTF-8 sequence at the start of `bytes`, or 0.
qsizetype Utf8SequenceLength(QByteArrayView bytes) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    qsizetype length = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return 1;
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
    char32_t code = lead & (0x3F >> (length - 1));
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, encoded surrogates and codes beyond Unicode are no valid UTF-8.
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString ArgumentText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0; // of the run of valid UTF-8 not yet decoded
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = Utf8SequenceLength(bytes.sliced(i));
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(start, i - start));
        text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
        start = ++i;
    }
    return text + QString::fromUtf8(bytes.sliced(start));
}

QByteArray LocalBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The second half of a surrogate pair may fall in the range too (U+1F4A9 ends in
        // U+DCA9): only a lone one stands for a byte.
        const bool escape = i < text.size() && text[i].unicode() >= kEscapeBase + 0x80 &&
                            text[i].unicode() <= kEscapeBase + 0xFF &&
                            (i == 0 || !text[i - 1].isHighSurrogate());
        if (!escape && i < text.size())
            continue;
        bytes += text.sliced(start, i - start).toUtf8();
        if (escape)
            bytes += char(text[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    return bytes;
}
