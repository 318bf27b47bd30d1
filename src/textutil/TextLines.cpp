/*
 * Cuts a text into lines, joins lines back into one text, and offers small helpers over lists of
 * strings. Splitting does not record which break ended a line, so a text with mixed breaks comes
 * back from joining with one uniform line end. The functions share no state and hand back new
 * values, never views into their input.
 */
#include "TextLines.h"

#include <algorithm>

TextLines SplitLines(std::string_view text) {
    TextLines lines;
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r') {
            // CR LF, and CR CR LF (a CR LF text converted once more), end one line; a CR
            // that no LF follows ends a line of its own.
            std::size_t next = i + 1;
            // This only looks ahead. In "a\r\rb" the scan stops at b, `i` stays on the first CR,
            // and the second CR then ends an empty line.
            while (next < size && text[next] == '\r')
                ++next;
            if (next < size && text[next] == '\n')
                i = next;
        }
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const TextLines& lines, std::string_view lineEnd) {
    std::size_t total = 0;
    for (const std::string& line : lines)
        total += line.size() + lineEnd.size();
    std::string text;
    text.reserve(total);
    for (const std::string& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

TextLines LinesFrom(const TextLines& lines, std::ptrdiff_t first, std::ptrdiff_t count) {
    const std::ptrdiff_t size = std::ssize(lines);
    first = std::clamp<std::ptrdiff_t>(first, 0, size);
    // A negative `count` means all lines to the end. Of five lines, first 3 and count 4 end at
    // min(5, 7) = 5, so two lines come back.
    const std::ptrdiff_t end = count < 0 ? size : std::min(size, first + count);
    return TextLines(lines.begin() + first, lines.begin() + std::max(first, end));
}

std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += texts[i];
    }
    return text;
}

bool Holds(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
