#pragma once

// The window's edge to the engine: the engine's texts are UTF-8 in std::string, the window's
// QString; every crossing converts here.

#include "TextLines.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

/// `text` for the engine, in UTF-8.
inline std::string ToEngine(QStringView text) {
    // Most texts are ASCII, whose units are its bytes: one copy, no second buffer.
    std::string bytes(std::size_t(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            return std::string(utf8.constData(), std::size_t(utf8.size()));
        }
        bytes[std::size_t(i)] = char(unit);
    }
    return bytes;
}

/// The engine's UTF-8 `text` for the window.
inline QString FromEngine(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

/// `texts` for the engine, each in UTF-8.
inline std::vector<std::string> ToEngine(const QStringList& texts) {
    std::vector<std::string> result;
    result.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        result.push_back(ToEngine(text));
    return result;
}

/// The engine's `texts` for the window.
inline QStringList FromEngine(const std::vector<std::string>& texts) {
    QStringList result;
    result.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        result.append(FromEngine(text));
    return result;
}
