/*
 * Checks that messages are filled in correctly and reach the catcher of an Exception unchanged. A
 * table of formats, texts and expected messages drives one test; numbers and the throw itself have
 * tests of their own, since the table's column holds only strings.
 */
#include "Exception.h"

#include <QTest>

class ExceptionTest : public QObject {
    Q_OBJECT

private slots:
    void formatMessage_data();
    void formatMessage();
    void formatMessageNumbers();
    void raiseErrorThrowsTheFormattedMessage();
};

void ExceptionTest::formatMessage_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");

    QTest::newRow("no placeholder") << QStringLiteral("no overlays in phase 2?") << QStringList()
                                    << QStringLiteral("no overlays in phase 2?");
    QTest::newRow("quoted name") << QStringLiteral("Overlay \"%s\" not found")
                                 << QStringList{QStringLiteral("CONF")}
                                 << QStringLiteral("Overlay \"CONF\" not found");
    QTest::newRow("two placeholders in order")
        << QStringLiteral("%s and %s") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringLiteral("a and b");
    // "%%" uses up no argument, so OV1 is still there for the "%s" after it.
    QTest::newRow("percent sign doubled")
        << QStringLiteral("100%% of %s") << QStringList{QStringLiteral("OV1")}
        << QStringLiteral("100% of OV1");
    // Only the format is scanned, not the text already put in; otherwise "x" would land in the
    // first argument's "%s".
    QTest::newRow("placeholders inside an argument stay")
        << QStringLiteral("%s-%s") << QStringList{QStringLiteral("%s"), QStringLiteral("x")}
        << QStringLiteral("%s-x");
    // The NUL is added as a QChar and counts towards the length, so a formatter that stopped at it
    // would fail here.
    QTest::newRow("argument with NUL and apostrophes")
        << QStringLiteral("''%s''")
        << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b")}
        << (QStringLiteral("''a") + QChar(0) + QStringLiteral("b''"));
    QTest::newRow("empty argument")
        << QStringLiteral("\"%s\" is not a valid overlay name!") << QStringList{QString()}
        << QStringLiteral("\"\" is not a valid overlay name!");
}

void ExceptionTest::formatMessage() {
    QFETCH(QString, format);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QString result;
    // A braced list has its length fixed in the source, so each number of texts needs its own
    // call. A row with three texts would need a new case, as the default passes just two.
    switch (texts.size()) {
    case 0:
        result = FormatMessage(format, {});
        break;
    case 1:
        result = FormatMessage(format, {texts[0]});
        break;
    default:
        result = FormatMessage(format, {texts[0], texts[1]});
        break;
    }
    QCOMPARE(result, message);
}

// The -5 and the qint64 take different FormatArg constructors; cut to 32 bits, 4294967294 would
// read -2.
void ExceptionTest::formatMessageNumbers() {
    // Numbers for "%d", negative and beyond 32 bits too.
    QCOMPARE(
        FormatMessage(u"%s has %d bytes, %d left", {QStringLiteral("OV2"), -5, qint64(4294967294)}),
        QStringLiteral("OV2 has -5 bytes, 4294967294 left"));
}

void ExceptionTest::raiseErrorThrowsTheFormattedMessage() {
    // Eight bytes that decode to six characters, so what() must really encode to UTF-8 to match.
    const QString name = QString::fromUtf8("gr\xc3\xbc\xc3\x9f.o");
    try {
        RaiseError(u"Object file \"%s\" not found", {name});
        QFAIL("RaiseError returned");
    } catch (const Exception& error) {
        QCOMPARE(error.Message(),
                 QStringLiteral("Object file \"") + name + QStringLiteral("\" not found"));
        QCOMPARE(QByteArray(error.what()), error.Message().toUtf8());
    }
}

QTEST_GUILESS_MAIN(ExceptionTest)
#include "ExceptionTest.moc"
