// The word utilities and the number conversion on any line, also of characters above 255.

#include "Exception.h"
#include "FuzzInput.h"
#include "TextToInteger.h"
#include "WordSplitting.h"
#include "WordUtils.h"

namespace {

const DelimiterSet kSets[] = {{u'='}, {u'\t', u' ', u'\\'}, {u'\t', u' '}};

void CheckWords(const QString& line, const DelimiterSet& delimiters) {
    const QStringList words = SplitWords(line, delimiters);
    Check(WordCount(line, delimiters) == words.size(), "WordCount differs from SplitWords");
    Check(WordPosition(0, line, delimiters) == 0, "word 0 has a position");
    Check(ExtractWord(words.size() + 1, line, delimiters).isEmpty(), "word past the last");
    // The first and the last few words are enough to catch an off-by-one; all of them would
    // make a long line quadratic.
    for (qsizetype i = 0; i < words.size();
         i = (i == 3 && words.size() > 8) ? words.size() - 4 : i + 1) {
        const qsizetype position = WordPosition(i + 1, line, delimiters);
        Check(position >= 1 && line.mid(position - 1, words[i].size()) == words[i],
              "WordPosition does not point at the word");
        Check(ExtractWord(i + 1, line, delimiters) == words[i], "ExtractWord differs");
        Check(!words[i].isEmpty(), "an empty word");
        for (QChar c : words[i])
            Check(!delimiters.Contains(c), "a word holds a delimiter");
    }
}

void CheckTrimAndEntab(const QString& line) {
    const QString trimmed = TrimBlanks(line);
    Check(trimmed.isEmpty() || (trimmed.front().unicode() > 32 && trimmed.back().unicode() > 32),
          "TrimBlanks leaves a blank at an end");
    Check(line.contains(trimmed), "TrimBlanks changes the inside");

    const QString entabbed = Entab(line, 8);
    Check(entabbed.size() <= line.size(), "Entab makes the line longer");
    Check(entabbed.isEmpty() || (entabbed.back() != u' ' && entabbed.back() != u'\t'),
          "Entab leaves trailing white space");
    QString withoutBlanks = line;
    withoutBlanks.remove(u' ').remove(u'\t');
    QString entabbedWithoutBlanks = entabbed;
    entabbedWithoutBlanks.remove(u' ').remove(u'\t');
    Check(withoutBlanks == entabbedWithoutBlanks, "Entab changes more than white space");
}

/// The value of `text` by a second route: Qt's own conversion of the digits.
void CheckInteger(const QString& text) {
    qint32 value = 0;
    bool converted = true;
    try {
        value = TextToInteger(text);
    } catch (const Exception& error) {
        converted = false;
        Check(error.Message() == QStringLiteral("''") + text +
                                     QString::fromUtf8("'' ist kein gültiger Integer-Wert"),
              "conversion error with another message");
    }
    if (!converted)
        return;
    QString rest = text;
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    const bool negative = rest.startsWith(u'-');
    if (rest.startsWith(u'-') || rest.startsWith(u'+'))
        rest.remove(0, 1);
    bool ok = false;
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X') ||
        rest.startsWith(QStringLiteral("0x")) || rest.startsWith(QStringLiteral("0X"))) {
        const qsizetype prefix = rest.startsWith(u'0') ? 2 : 1;
        const quint64 pattern = rest.mid(prefix).toULongLong(&ok, 16);
        Check(ok && pattern <= 0xFFFFFFFFu, "hexadecimal text accepted that Qt refuses");
        Check(value == qint32(negative ? 0u - quint32(pattern) : quint32(pattern)),
              "hexadecimal value differs");
    } else {
        const qint64 magnitude = rest.toLongLong(&ok, 10);
        Check(ok, "decimal text accepted that Qt refuses");
        Check(value == (negative ? -magnitude : magnitude), "decimal value differs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read as 16-bit characters, so that codes above 255 (whose low byte is a delimiter's) occur.
    const QString line =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    for (const DelimiterSet& delimiters : kSets)
        CheckWords(line, delimiters);
    CheckTrimAndEntab(line);
    CheckInteger(line.left(64));
    CheckInteger(QString::fromLatin1(reinterpret_cast<const char*>(data),
                                     qsizetype(qMin<size_t>(size, 64))));
    return 0;
}
