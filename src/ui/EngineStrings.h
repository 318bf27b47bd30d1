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
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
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
