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

QStringView WordAt(qsizetype n, QStringView line, const DelimiterSet& delimiters) {
    const qsizetype position = WordPosition(n, line, delimiters);
    if (position == 0)
        return QStringView();
    const qsizetype start = position - 1;
    return line.sliced(start, SkipWord(line, start, delimiters) - start);
}

QString ExtractWord(qsizetype n, QStringView line, const DelimiterSet& delimiters) {
    return WordAt(n, line, delimiters).toString();
}

QStringView TrimmedBlanks(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && IsBlank(line[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && IsBlank(line[start]))
        ++start;
    return line.sliced(start, end - start);
}

bool ContainsText(QStringView text, QStringView part) {
    // Finding the first character is what QStringView does fastest; short parts such as
    // ".o" and "CONF=" then rarely need a second look.
    const qsizetype last = text.size() - part.size();
    for (qsizetype i = text.indexOf(part.front()); i >= 0 && i <= last;
         i = text.indexOf(part.front(), i + 1))
        if (text.sliced(i, part.size()) == part)
            return true;
    return false;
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
