#include "WordUtils.h"
#include "WordSplitting.h"

#include <QTest>

namespace {

// The three sets that the readers use.
const DelimiterSet kColumns{u'\t', u' '};
const DelimiterSet kObjects{u'\t', u' ', u'\\'};
const DelimiterSet kEquals{u'='};

const DelimiterSet& SetNamed(const QString& name) {
    if (name == u"objects")
        return kObjects;
    if (name == u"equals")
        return kEquals;
    return kColumns;
}

} // namespace

class WordUtilsTest : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void delimiterSetHoldsOnlyCodesBelow256();
    void longLinesAndLongWords();
    void trimBlanks_data();
    void trimBlanks();
    void entab_data();
    void entab();
};

void WordUtilsTest::words_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("columns of a listing line")
        << QStringLiteral("  abc  def\tghi  ") << QStringLiteral("columns")
        << QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")}
        << QList<int>{3, 8, 12};
    QTest::newRow("object words of a continuation line")
        << QStringLiteral("\tkern_clock.o kern_descrip.o \\") << QStringLiteral("objects")
        << QStringList{QStringLiteral("kern_clock.o"), QStringLiteral("kern_descrip.o")}
        << QList<int>{2, 15};
    QTest::newRow("backslash glued between object names separates them")
        << QStringLiteral("a.o\\b.o") << QStringLiteral("objects")
        << QStringList{QStringLiteral("a.o"), QStringLiteral("b.o")} << QList<int>{1, 5};
    QTest::newRow("backslash is a word character between columns")
        << QStringLiteral("a\\b c") << QStringLiteral("columns")
        << QStringList{QStringLiteral("a\\b"), QStringLiteral("c")} << QList<int>{1, 5};
    QTest::newRow("empty line") << QString() << QStringLiteral("columns") << QStringList()
                                << QList<int>();
    QTest::newRow("delimiters only")
        << QStringLiteral(" \t  \t ") << QStringLiteral("columns") << QStringList() << QList<int>();
    QTest::newRow("equals signs only")
        << QStringLiteral("===") << QStringLiteral("equals") << QStringList() << QList<int>();
    QTest::newRow("one character") << QStringLiteral("x") << QStringLiteral("columns")
                                   << QStringList{QStringLiteral("x")} << QList<int>{1};
    QTest::newRow("runs of mixed delimiters at start, end and between")
        << QStringLiteral("\t\t a  \t b\t\t") << QStringLiteral("columns")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QList<int>{4, 9};
    QTest::newRow("group line split at its equals sign")
        << QStringLiteral("BASE=   br.o cons.o \\") << QStringLiteral("equals")
        << QStringList{QStringLiteral("BASE"), QStringLiteral("   br.o cons.o \\")}
        << QList<int>{1, 6};
    QTest::newRow("doubled and trailing equals signs make no empty words")
        << QStringLiteral("a==b=") << QStringLiteral("equals")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QList<int>{1, 4};
    QTest::newRow("leading equals sign") << QStringLiteral("=x.o") << QStringLiteral("equals")
                                         << QStringList{QStringLiteral("x.o")} << QList<int>{2};
    // Codes 265 and 288 share their low eight bits with a tab and a space.
    QTest::newRow("codes 265 and 288 are word characters")
        << (QStringLiteral("a") + QChar(265) + QStringLiteral("b") + QChar(288) +
            QStringLiteral("c d"))
        << QStringLiteral("columns")
        << QStringList{QStringLiteral("a") + QChar(265) + QStringLiteral("b") + QChar(288) +
                           QStringLiteral("c"),
                       QStringLiteral("d")}
        << QList<int>{1, 7};
    QTest::newRow("no-break space is a word character")
        << (QChar(160) + QStringLiteral("x ") + QChar(160)) << QStringLiteral("columns")
        << QStringList{QChar(160) + QStringLiteral("x"), QString(QChar(160))} << QList<int>{1, 4};
}

void WordUtilsTest::words() {
    QFETCH(QString, line);
    QFETCH(QString, set);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, positions);
    const DelimiterSet& delimiters = SetNamed(set);
    const qsizetype count = words.size();

    QCOMPARE(WordCount(line, delimiters), count);
    QCOMPARE(SplitWords(line, delimiters), words);
    for (qsizetype n = 1; n <= count; ++n) {
        QCOMPARE(WordPosition(n, line, delimiters), qsizetype(positions[n - 1]));
        QCOMPARE(ExtractWord(n, line, delimiters), words[n - 1]);
    }
    // Word 0 and the word after the last do not exist.
    for (qsizetype n : {qsizetype(0), count + 1, count + 2}) {
        QCOMPARE(WordPosition(n, line, delimiters), qsizetype(0));
        QCOMPARE(ExtractWord(n, line, delimiters), QString());
    }
}

void WordUtilsTest::delimiterSetHoldsOnlyCodesBelow256() {
    const DelimiterSet set{u'\t', char16_t(265), char16_t(0xFF)};
    QVERIFY(set.Contains(QChar(u'\t')));
    QVERIFY(set.Contains(QChar(0xFF)));
    QVERIFY(!set.Contains(QChar(265)));
    QVERIFY(!set.Contains(QChar(0x1FF)));
    QVERIFY(!set.Contains(QChar(u' ')));
    QVERIFY(!set.Contains(QChar(0)));
}

void WordUtilsTest::longLinesAndLongWords() {
    // A word far longer than a line of an old terminal comes back whole.
    const QString longWord(5000, u'w');
    const QString line = QStringLiteral(" a ") + longWord + QStringLiteral("\tb");
    QCOMPARE(WordCount(line, kColumns), qsizetype(3));
    QCOMPARE(ExtractWord(2, line, kColumns), longWord);
    QCOMPARE(WordPosition(3, line, kColumns), qsizetype(5005));
    QCOMPARE(ExtractWord(3, line, kColumns), QStringLiteral("b"));

    // 40000 words of "ab " make a line of 120000 characters; counts and positions go on past
    // 65535.
    const QString manyWords = QStringLiteral("ab ").repeated(40000);
    QCOMPARE(WordCount(manyWords, kColumns), qsizetype(40000));
    QCOMPARE(WordPosition(40000, manyWords, kColumns), qsizetype(3 * 39999 + 1));
    QCOMPARE(ExtractWord(40000, manyWords, kColumns), QStringLiteral("ab"));
    QCOMPARE(WordPosition(40001, manyWords, kColumns), qsizetype(0));
    const QStringList split = SplitWords(manyWords, kColumns);
    QCOMPARE(split.size(), qsizetype(40000));
    QCOMPARE(split.last(), QStringLiteral("ab"));

    // One word of 70000 characters: the next word starts after it.
    const QString huge = QString(70000, u'h') + QStringLiteral(" z");
    QCOMPARE(ExtractWord(1, huge, kColumns).size(), qsizetype(70000));
    QCOMPARE(WordPosition(2, huge, kColumns), qsizetype(70002));
    QCOMPARE(TrimBlanks(QStringLiteral(" ") + huge + QStringLiteral("\t")), huge);
}

void WordUtilsTest::trimBlanks_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("blanks and carriage return at both ends")
        << QStringLiteral("\t abc def \r") << QStringLiteral("abc def");
    QTest::newRow("empty line") << QString() << QString();
    QTest::newRow("only spaces and control characters")
        << (QStringLiteral(" \t\r\n\x01\x1f ") + QChar(0) + QStringLiteral(" ")) << QString();
    QTest::newRow("code 0 at the ends goes")
        << (QChar(0) + QStringLiteral("x") + QChar(0)) << QStringLiteral("x");
    QTest::newRow("inside characters stay")
        << QStringLiteral(" a \t\x01 b ") << QStringLiteral("a \t\x01 b");
    QTest::newRow("code 127 stays at both ends")
        << (QChar(127) + QStringLiteral(" a ") + QChar(127))
        << (QChar(127) + QStringLiteral(" a ") + QChar(127));
    QTest::newRow("no-break space stays at both ends")
        << (QStringLiteral(" ") + QChar(160) + QStringLiteral("a") + QChar(160) +
            QStringLiteral(" "))
        << (QChar(160) + QStringLiteral("a") + QChar(160));
    QTest::newRow("code 288 is no blank") << (QChar(288) + QStringLiteral("a") + QChar(265))
                                          << (QChar(288) + QStringLiteral("a") + QChar(265));
    QTest::newRow("nothing to trim") << QStringLiteral("BASE") << QStringLiteral("BASE");
}

void WordUtilsTest::trimBlanks() {
    QFETCH(QString, line);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimBlanks(line), trimmed);
}

void WordUtilsTest::entab_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<QString>("result");

    QTest::newRow("block ending in five spaces becomes a tab")
        << QStringLiteral("abc     defg") << 8 << QStringLiteral("abc\tdefg");
    QTest::newRow("block ending in two spaces becomes a tab")
        << QStringLiteral("abcdef  x") << 8 << QStringLiteral("abcdef\tx");
    QTest::newRow("block ending in exactly one space keeps it")
        << QStringLiteral("abcdefg x") << 8 << QStringLiteral("abcdefg x");
    QTest::newRow("block of spaces only becomes a tab")
        << QStringLiteral("        x") << 8 << QStringLiteral("\tx");
    QTest::newRow("two blocks") << QStringLiteral("a       b       c") << 8
                                << QStringLiteral("a\tb\tc");
    QTest::newRow("spaces inside a block stay")
        << QStringLiteral("a  b    c") << 8 << QStringLiteral("a  b\tc");
    QTest::newRow("spaces in the last partial block stay")
        << QStringLiteral("abcdefgh  x") << 8 << QStringLiteral("abcdefgh  x");
    QTest::newRow("short line loses trailing spaces")
        << QStringLiteral("abc   ") << 8 << QStringLiteral("abc");
    QTest::newRow("short line loses trailing tabs and spaces")
        << QStringLiteral("ab \t ") << 8 << QStringLiteral("ab");
    QTest::newRow("tab made for the last block goes")
        << QStringLiteral("abcdefgh        ") << 8 << QStringLiteral("abcdefgh");
    QTest::newRow("single trailing space of a full block goes")
        << QStringLiteral("abcdefg  ") << 8 << QStringLiteral("abcdefg");
    QTest::newRow("line ending in a tab loses it")
        << QStringLiteral("abc\t") << 8 << QStringLiteral("abc");
    QTest::newRow("tab counts as one column and stays")
        << QStringLiteral("BASE=\tbr.o cons.o") << 8 << QStringLiteral("BASE=\tbr.o cons.o");
    QTest::newRow("tab followed by seven spaces fills one block")
        << QStringLiteral("\t       x") << 8 << QStringLiteral("\t\tx");
    QTest::newRow("short leading white space stays")
        << QStringLiteral("  \tx") << 8 << QStringLiteral("  \tx");
    QTest::newRow("empty line") << QString() << 8 << QString();
    QTest::newRow("only spaces") << QStringLiteral("                   ") << 8 << QString();
    QTest::newRow("full block without spaces is unchanged")
        << QStringLiteral("abcdefghijklmnopq") << 8 << QStringLiteral("abcdefghijklmnopq");
    QTest::newRow("tab width 4") << QStringLiteral("ab  cd  ef") << 4
                                 << QStringLiteral("ab\tcd\tef");
    QTest::newRow("tab width 1 keeps single spaces")
        << QStringLiteral("a  b ") << 1 << QStringLiteral("a  b");
    QTest::newRow("tab width 0 only trims the end")
        << QStringLiteral("a        b   \t") << 0 << QStringLiteral("a        b");
    QTest::newRow("negative tab width only trims the end")
        << QStringLiteral("        x \t ") << -8 << QStringLiteral("        x");
}

void WordUtilsTest::entab() {
    QFETCH(QString, line);
    QFETCH(int, tabWidth);
    QFETCH(QString, result);
    QCOMPARE(Entab(line, tabWidth), result);
}

QTEST_GUILESS_MAIN(WordUtilsTest)
#include "WordUtilsTest.moc"
