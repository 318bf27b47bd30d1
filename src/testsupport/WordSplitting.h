#pragma once

// For the tests, fuzz targets and benchmarks: words and blanks the plain way, each answer whole,
// to hold the one-pass readers of WordUtils.h to.

#include "WordUtils.h"

#include <string>
#include <string_view>
#include <vector>

/// The number of words of `line` under `delimiters`, counted by a walk of its own.
inline std::ptrdiff_t WordCount(std::string_view line, const DelimiterSet& delimiters) {
    std::ptrdiff_t count = 0;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t delimiter = delimiters.DelimiterAt(line, i);
        if (delimiter == 0 && !inWord)
            ++count;
        inWord = delimiter == 0;
        i += delimiter == 0 ? 1 : delimiter;
    }
    return count;
}

/// All words of `line` in order: word i of the list is `ExtractWord(i + 1, ...)`.
inline std::vector<std::string> SplitWords(std::string_view line, const DelimiterSet& delimiters) {
    std::vector<std::string> words;
    ForEachWord(line, delimiters, [&words](std::string_view word) { words.emplace_back(word); });
    return words;
}

/// `line` without the characters of code 32 or below at its start and at its end.
inline std::string TrimBlanks(std::string_view line) {
    return std::string(TrimmedBlanks(line));
}
