#pragma once

#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

/// A set of characters of code 0 to 255 that separate words. A character of code 256 or
/// more is never a member, whatever its low eight bits are.
class DelimiterSet {
public:
    DelimiterSet(std::initializer_list<char16_t> members);

    /// Whether `c` separates words under this set.
    bool Contains(QChar c) const { return c.unicode() < 256 && members_.test(c.unicode()); }

private:
    std::bitset<256> members_;
};

// Word numbers and positions are 1-based; position 0 means "no such word". Runs of delimiters
// only separate words, they never make empty ones. Lines and words may have any length.

/// The position of the first character of word `n`; 0 when `n` is 0 or there is no word `n`.
qsizetype WordPosition(qsizetype n, QStringView line, const DelimiterSet& delimiters);

/// Word `n` of `line`, whole; the empty string when there is no word `n`.
QString ExtractWord(qsizetype n, QStringView line, const DelimiterSet& delimiters);

/// Word `n` of `line` as a view into it; empty when there is no word `n`.
QStringView WordAt(qsizetype n, QStringView line, const DelimiterSet& delimiters);

/// Calls `action` with every word of `line` in order, in one pass, as views into the line:
/// the i-th call gets `ExtractWord(i, ...)`.
template <typename Action>
void ForEachWord(QStringView line, const DelimiterSet& delimiters, Action&& action) {
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (true) {
        while (i < size && delimiters.Contains(line[i]))
            ++i;
        if (i == size)
            return;
        const qsizetype start = i;
        while (i < size && !delimiters.Contains(line[i]))
            ++i;
        action(line.sliced(start, i - start));
    }
}

/// `line` without the characters of code 32 or below at its start and at its end, as a view
/// into it.
QStringView TrimmedBlanks(QStringView line);

/// Whether `part` (not empty) occurs anywhere in `text`, compared exactly.
bool ContainsText(QStringView text, QStringView part);

/// `line` with the spaces at the end of every full block of `tabWidth` columns turned into
/// one tab (two or more spaces) or kept as one space (exactly one), and without trailing spaces
/// and tabs. A tab counts as one column. A `tabWidth` below 1 makes no blocks.
QString Entab(QStringView line, int tabWidth);
