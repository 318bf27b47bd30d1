#pragma once

// Where the batch command hands a text to the engine or takes one from it. The command keeps
// its texts as the bytes that it read or was given (UTF-8, or any bytes in a file name); the
// engine still holds QString. Every byte that is no part of valid UTF-8 travels through the
// engine as one of the lone characters U+DC80 to U+DCFF, which no decoded text holds, and comes
// back as the same byte. Once the engine holds std::string, this header goes.

#include "TextLines.h"
#include "Utf8Text.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace engine_text {

constexpr char16_t kEscapeBase = 0xDC00;

/// The valid UTF-8 `bytes` decoded, a leading byte order mark kept (Qt's decoder drops it).
inline QString Decoded(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    QString text;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text += QChar(char16_t(0xFEFF));
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return text + QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace engine_text

/// `bytes` for the engine: UTF-8 decoded, every other byte as its lone stand-in.
inline QString ToEngine(std::string_view bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    std::size_t start = 0; // of the run of valid UTF-8 not yet decoded
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (const std::size_t length = Utf8SequenceLength(bytes.substr(i))) {
            i += length;
            continue;
        }
        text += engine_text::Decoded(bytes.substr(start, i - start));
        text += QChar(char16_t(engine_text::kEscapeBase + static_cast<unsigned char>(bytes[i])));
        start = ++i;
    }
    return text + engine_text::Decoded(bytes.substr(start));
}

/// The engine's `text` as bytes: UTF-8, with the lone stand-ins turned back into their bytes.
inline std::string FromEngine(QStringView text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The second half of a surrogate pair may fall in the range too (U+1F4A9 ends in
        // U+DCA9): only a lone one stands for a byte.
        const bool escape = i < text.size() &&
                            text[i].unicode() >= engine_text::kEscapeBase + 0x80 &&
                            text[i].unicode() <= engine_text::kEscapeBase + 0xFF &&
                            (i == 0 || !text[i - 1].isHighSurrogate());
        if (!escape && i < text.size())
            continue;
        bytes += text.sliced(start, i - start).toUtf8().toStdString();
        if (escape)
            bytes += char(text[i].unicode() - engine_text::kEscapeBase);
        start = i + 1;
    }
    return bytes;
}

inline QStringList ToEngine(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        list.append(ToEngine(text));
    return list;
}

inline std::vector<std::string> FromEngine(const QStringList& texts) {
    std::vector<std::string> list;
    list.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        list.push_back(FromEngine(text));
    return list;
}
