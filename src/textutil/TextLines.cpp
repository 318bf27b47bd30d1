#include "TextLines.h"

TextLines SplitLines(QStringView text) {
    TextLines lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r') {
            // CR LF, and CR CR LF (a CR LF text converted once more), end one line; a CR
            // that no LF follows ends a line of its own.
            qsizetype next = i + 1;
            while (next < size && text[next] == u'\r')
                ++next;
            if (next < size && text[next] == u'\n')
                i = next;
        }
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start).toString());
    return lines;
}

QString JoinLines(const TextLines& lines, QStringView lineEnd) {
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + lineEnd.size();
    QString text;
    text.reserve(total);
    for (const QString& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}
