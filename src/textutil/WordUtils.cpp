#include "WordUtils.h"

DelimiterSet::DelimiterSet(std::initializer_list<char16_t> members) {
    for (char16_t c : members)
        if (c < 256)
            members_.set(c);
}

namespace {

/// The index of the first character at or after `i` that is not a delimiter (or the end).
qsizetype SkipDelimiters(QStringView line, qsizetype i, const DelimiterSet& delimiters) {
    while (i < line.size() && delimiters.Contains(line[i]))
        ++i;
    return i;
}

/// The index of the first delimiter at or after `i` (or the end).
qsizetype SkipWord(QStringView line, qsizetype i, const DelimiterSet& delimiters) {
    while (i < line.size() && !delimiters.Contains(line[i]))
        ++i;
    return i;
}

bool IsBlank(QChar c) {
    return c.unicode() <= 32;
}

} // namespace

qsizetype WordCount(QStringView line, const DelimiterSet& delimiters) {
    qsizetype count = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        i = SkipDelimiters(line, i, delimiters);
        if (i < line.size())
            ++count;
        i = SkipWord(line, i, delimiters);
    }
    return count;
}

qsizetype WordPosition(qsizetype n, QStringView line, const DelimiterSet& delimiters) {
    qsizetype count = 0;
    qsizetype i = 0;
    while (i < line.size() && count != n) {
        i = SkipDelimiters(line, i, delimiters);
        if (i < line.size())
            ++count;
        if (count == n)
            return i + 1;
        i = SkipWord(line, i, delimiters);
    }
    return 0;
}

QString ExtractWord(qsizetype n, QStringView line, const DelimiterSet& delimiters) {
    const qsizetype position = WordPosition(n, line, delimiters);
    if (position == 0)
        return QString();
    const qsizetype start = position - 1;
    return line.mid(start, SkipWord(line, start, delimiters) - start).toString();
}

QStringList SplitWords(QStringView line, const DelimiterSet& delimiters) {
    QStringList words;
    qsizetype i = SkipDelimiters(line, 0, delimiters);
    while (i < line.size()) {
        const qsizetype end = SkipWord(line, i, delimiters);
        words.append(line.mid(i, end - i).toString());
        i = SkipDelimiters(line, end, delimiters);
    }
    return words;
}

QString TrimBlanks(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && IsBlank(line[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && IsBlank(line[start]))
        ++start;
    return line.mid(start, end - start).toString();
}

QString Entab(QStringView line, int tabWidth) {
    QString result;
    result.reserve(line.size());
    qsizetype blockStart = 0;
    if (tabWidth >= 1) {
        for (; blockStart + tabWidth <= line.size(); blockStart += tabWidth) {
            const QStringView block = line.mid(blockStart, tabWidth);
            qsizetype spaces = 0;
            while (spaces < block.size() && block[block.size() - 1 - spaces] == u' ')
                ++spaces;
            result += block.first(block.size() - spaces);
            if (spaces == 1)
                result += u' ';
            else if (spaces >= 2)
                result += u'\t';
        }
    }
    result += line.mid(blockStart);

    qsizetype end = result.size();
    while (end > 0 && (result[end - 1] == u' ' || result[end - 1] == u'\t'))
        --end;
    result.truncate(end);
    return result;
}
