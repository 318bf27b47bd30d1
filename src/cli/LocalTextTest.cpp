/*
 * Sends byte strings through ArgumentText and back through LocalBytes and checks both directions.
 * The decoded text is compared in a readable form, with each escaped byte as "<XX>", and the bytes
 * that come back must equal those that went in.
 */
#include "LocalText.h"

#include <QTest>

class LocalTextTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheBytesBack_data();
    void givesTheBytesBack();
};

void LocalTextTest::givesTheBytesBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // as shown, with each escaped byte as "<XX>"

    QTest::newRow("ASCII") << QByteArray("Makefile") << QStringLiteral("Makefile");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
    QTest::newRow("four-byte UTF-8")
        << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600");
    // Its second half, U+DCA9, lies among the characters that stand for bytes.
    QTest::newRow("four-byte UTF-8 whose low surrogate looks like a byte")
        << QByteArray("\xf0\x9f\x92\xa9.mk") << QStringLiteral("\U0001F4A9.mk");
    QTest::newRow("Latin-1") << QByteArray("lat\xe9.mk") << QStringLiteral("lat<E9>.mk");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << QStringLiteral("a<C3>");
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << QStringLiteral("<C0><AF>");
    // The bytes would decode to U+DC80, itself one of the escape characters, so they are escaped
    // one by one.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xb2\x80") << QStringLiteral("<ED><B2><80>");
    QTest::newRow("beyond Unicode")
        << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("<F4><90><80><80>");
}

void LocalTextTest::givesTheBytesBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const QString decoded = ArgumentText(bytes);
    QString shown;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const char16_t c = decoded[i].unicode();
        // The same test for a lone low surrogate as in LocalBytes. U+DCE9 less 0xDC00 is 0xE9 and
        // shows as "<E9>"; after a high surrogate it is left as half of a pair.
        const bool byte =
            c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !decoded[i - 1].isHighSurrogate());
        shown +=
            byte ? QStringLiteral("<%1>").arg(c - 0xDC00, 2, 16).toUpper() : QString(decoded[i]);
    }
    QCOMPARE(shown, text);
    QCOMPARE(LocalBytes(decoded), bytes);
}

QTEST_GUILESS_MAIN(LocalTextTest)
#include "LocalTextTest.moc"
