#include "TextLines.h"

#include <QTest>

class TextLinesTest : public QObject {
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void joinLines_data();
    void joinLines();
};

void TextLinesTest::splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString c = QStringLiteral("c");

    QTest::newRow("empty text has no lines") << QString() << QStringList();
    QTest::newRow("one line without a break") << QStringLiteral("a") << QStringList{a};
    QTest::newRow("break at the end opens no line") << QStringLiteral("a\n") << QStringList{a};
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringList{a, b};
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{a, b};
    QTest::newRow("lone CR") << QStringLiteral("a\rb\r") << QStringList{a, b};
    QTest::newRow("mixed breaks") << QStringLiteral("a\r\nb\nc\rd")
                                  << QStringList{a, b, QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("single break is one empty line")
        << QStringLiteral("\n") << QStringList{QString()};
    QTest::newRow("empty line between") << QStringLiteral("a\n\nb") << QStringList{a, QString(), b};
    QTest::newRow("empty line between CR LF breaks")
        << QStringLiteral("a\r\n\r\nb") << QStringList{a, QString(), b};
    QTest::newRow("CR CR LF is one break")
        << QStringLiteral("a\r\r\nb\r\r\r\n\r\r\nc") << QStringList{a, b, QString(), c};
    QTest::newRow("CR CR is two breaks")
        << QStringLiteral("a\r\rb") << QStringList{a, QString(), b};
    QTest::newRow("LF then CR is two breaks")
        << QStringLiteral("\n\r") << QStringList{QString(), QString()};
    QTest::newRow("blanks and tabs are kept")
        << QStringLiteral(" a\t \n\tb  ")
        << QStringList{QStringLiteral(" a\t "), QStringLiteral("\tb  ")};
}

void TextLinesTest::splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
}

void TextLinesTest::joinLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("text");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");

    QTest::newRow("no lines") << QStringList() << QStringLiteral("\r\n") << QString();
    QTest::newRow("last line ends too")
        << QStringList{a} << QStringLiteral("\n") << QStringLiteral("a\n");
    QTest::newRow("CR LF with an empty line")
        << QStringList{a, QString(), b} << QStringLiteral("\r\n")
        << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("one empty line")
        << QStringList{QString()} << QStringLiteral("\n") << QStringLiteral("\n");
    QTest::newRow("empty last line")
        << QStringList{a, QString()} << QStringLiteral("\r\n") << QStringLiteral("a\r\n\r\n");
    QTest::newRow("empty line end") << QStringList{a, b} << QString() << QStringLiteral("ab");
}

void TextLinesTest::joinLines() {
    QFETCH(QStringList, lines);
    QFETCH(QString, lineEnd);
    QFETCH(QString, text);
    QCOMPARE(JoinLines(lines, lineEnd), text);
    // Splitting the joined text gives the lines back.
    if (!lineEnd.isEmpty())
        QCOMPARE(SplitLines(text), lines);
}

QTEST_GUILESS_MAIN(TextLinesTest)
#include "TextLinesTest.moc"
