#pragma once

// For the tests, fuzz targets and benchmarks: words and blanks the plain way, each answer whole,
// to hold the one-pass readers of WordUtils.h to.

#include "WordUtils.h"

#include <QString>
#include <QStringList>

/// The number of words of `line` under `delimiters`, counted by a walk of its own.
inline qsizetype WordCount(QStringView line, const DelimiterSet& delimiters) {
    qsizetype count = 0;
    bool inWord = false;
    for (const QChar c : line) {
        const bool delimiter = delimiters.Contains(c);
        if (!delimiter && !inWord)
            ++count;
        inWord = !delimiter;
    }
    return count;
}

/// All words of `line` in order: word i of the list is `ExtractWord(i + 1, ...)`.
inline QStringList SplitWords(QStringView line, const DelimiterSet& delimiters) {
    QStringList words;
    ForEachWord(line, delimiters, [&words](QStringView word) { words.append(word.toString()); });
    return words;
}

/// `line` without the characters of code 32 or below at its start and at its end.
inline QString TrimBlanks(QStringView line) {
    return TrimmedBlanks(line).toString();
}
