/*
 * Checks TextToInteger from both sides: texts it must convert, with their values, and texts it
 * must refuse, with the exact message raised. The accepted rows sit at the edges of the signed
 * 32-bit range and of the 32-bit hexadecimal patterns, the refused rows just beyond them or at a
 * character out of place. Refusals go through MessageOf, whose result is compared with a message
 * spelled out here and not built from kNotAnInteger, so a change of that constant makes the tests
 * fail.
 */
#include "TextToInteger.h"
#include "MessageOf.h"

#include <QTest>

#include <limits>

namespace {

QString NotAnInteger(const QString& text) {
    // The inherited message, literally: it must stay as users know it.
    return QStringLiteral("''") + text + QString::fromUtf8("'' ist kein gültiger Integer-Wert");
}

} // namespace

class TextToIntegerTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void messageText();
};

void TextToIntegerTest::accepted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");

    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();

    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("decimal") << QStringLiteral("4200") << 4200;
    QTest::newRow("plus sign") << QStringLiteral("+42") << 42;
    QTest::newRow("minus sign") << QStringLiteral("-42") << -42;
    // Negating the magnitude 0 gives 0 again; the sign leaves no trace.
    QTest::newRow("minus zero") << QStringLiteral("-0") << 0;
    QTest::newRow("leading spaces") << QStringLiteral("   7") << 7;
    QTest::newRow("leading spaces before the sign") << QStringLiteral("  -7") << -7;
    // Fourteen digits pass, because the value is limited and not the number of digits.
    QTest::newRow("leading zeros") << QStringLiteral("00000000000012") << 12;
    QTest::newRow("largest") << QStringLiteral("2147483647") << kMax;
    // Below zero the magnitude may reach 2147483648, one more than above it. Negated modulo 2^32
    // that is the pattern 80000000, the smallest value.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << kMin;
    QTest::newRow("smallest with leading zeros") << QStringLiteral("-0002147483648") << kMin;

    QTest::newRow("dollar, lower case") << QStringLiteral("$ff") << 255;
    QTest::newRow("dollar, upper case") << QStringLiteral("$FF") << 255;
    QTest::newRow("x") << QStringLiteral("x1F") << 31;
    QTest::newRow("X, mixed case") << QStringLiteral("X1f") << 31;
    QTest::newRow("0x") << QStringLiteral("0x20") << 32;
    // The prefix and the digits may each be in either case.
    QTest::newRow("0X") << QStringLiteral("0X7FFFFFFF") << kMax;
    QTest::newRow("hex zero") << QStringLiteral("$0") << 0;
    QTest::newRow("hex with plus sign") << QStringLiteral("+$10") << 16;
    QTest::newRow("hex with minus sign") << QStringLiteral("-0x10") << -16;
    QTest::newRow("hex after spaces and sign") << QStringLiteral("  -x1") << -1;
    // Sixteen digits, but counting starts at the first one that is not zero, so eight are
    // significant and the limit of eight is kept.
    QTest::newRow("leading zeros are not significant")
        << QStringLiteral("$0000000000FFFFFFFF") << -1;
    // A hexadecimal text gives the bit pattern, not a magnitude, so it may exceed 7FFFFFFF and
    // then comes out negative.
    QTest::newRow("pattern with the top bit set") << QStringLiteral("$FFFFFFFF") << -1;
    QTest::newRow("pattern of the smallest value") << QStringLiteral("$80000000") << kMin;
    // A minus sign negates the 32-bit pattern modulo 2^32.
    QTest::newRow("negated smallest pattern") << QStringLiteral("-$80000000") << kMin;
    QTest::newRow("negated one") << QStringLiteral("-$1") << -1;
    // 0 - FFFFFFFF modulo 2^32 is 1, so a minus sign can lead to a positive result.
    QTest::newRow("negated all ones") << QStringLiteral("-$FFFFFFFF") << 1;
    // 0 - 7FFFFFFF modulo 2^32 is 80000001, which is -2147483647 as a signed number.
    QTest::newRow("negated largest pattern") << QStringLiteral("-$7FFFFFFF") << -kMax;
}

void TextToIntegerTest::accepted() {
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(TextToInteger(text), value);
}

void TextToIntegerTest::refused_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("spaces only") << QStringLiteral("   ");
    QTest::newRow("plus alone") << QStringLiteral("+");
    // A sign or a prefix must be followed by at least one digit; nothing left over is refused and
    // not read as 0.
    QTest::newRow("minus alone") << QStringLiteral("-");
    QTest::newRow("dollar alone") << QStringLiteral("$");
    QTest::newRow("x alone") << QStringLiteral("x");
    QTest::newRow("0x alone") << QStringLiteral("0x");
    QTest::newRow("sign and prefix alone") << QStringLiteral("-$");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("trailing letter") << QStringLiteral("12a");
    QTest::newRow("trailing space") << QStringLiteral("12 ");
    QTest::newRow("space inside") << QStringLiteral("1 2");
    // Spaces are skipped only before the sign.
    QTest::newRow("space after the sign") << QStringLiteral("- 1");
    QTest::newRow("leading tab") << QStringLiteral("\t12");
    QTest::newRow("two signs") << QStringLiteral("+-1");
    QTest::newRow("doubled minus") << QStringLiteral("--1");
    // The sign belongs before the prefix; after it, "-" is merely a character that is no
    // hexadecimal digit.
    QTest::newRow("sign after the prefix") << QStringLiteral("$-1");
    QTest::newRow("space after the prefix") << QStringLiteral("0x 1");
    QTest::newRow("decimal point") << QStringLiteral("12.5");
    QTest::newRow("exponent") << QStringLiteral("1e3");
    QTest::newRow("one above the largest") << QStringLiteral("2147483648");
    // The wider limit for negative numbers ends at 2147483648, so this magnitude is one too many.
    QTest::newRow("one below the smallest") << QStringLiteral("-2147483649");
    // The value is compared with the limit after each digit, so the conversion stops long before
    // its 64-bit sum could wrap round to something acceptable.
    QTest::newRow("far beyond 64 bits") << QStringLiteral("123456789012345678901234567890");
    // A 1 and eight zeros: the zeros after the first significant digit count, which makes nine.
    QTest::newRow("nine significant hex digits") << QStringLiteral("$100000000");
    QTest::newRow("bad hex digit") << QStringLiteral("$fg");
    QTest::newRow("hex digits without prefix") << QStringLiteral("ff");
    // The prefix is looked for only at the very start. "00x1" begins with neither "0x" nor "x", so
    // it is read as decimal and fails at the x.
    QTest::newRow("prefix 0x after a zero") << QStringLiteral("00x1");
    // Unicode classes these characters as digits too, but only "0" to "9" count here; a test such
    // as QChar::isDigit would let them through.
    QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92");
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\xd9\xa3");
    // Only the plain space is skipped at the start, no other kind of blank.
    QTest::newRow("no-break space before the digits") << (QChar(160) + QStringLiteral("1"));
}

void TextToIntegerTest::refused() {
    QFETCH(QString, text);
    // The whole message is compared, so the refused text must appear in it unchanged.
    QCOMPARE(MessageOf([&] { TextToInteger(text); }), NotAnInteger(text));
}

void TextToIntegerTest::messageText() {
    QCOMPARE(MessageOf([] { TextToInteger(QStringLiteral("abc")); }),
             QString::fromUtf8("''abc'' ist kein gültiger Integer-Wert"));
    // The text is quoted as given, leading spaces included.
    QCOMPARE(MessageOf([] { TextToInteger(QStringLiteral("  1x")); }),
             QString::fromUtf8("''  1x'' ist kein gültiger Integer-Wert"));
    // With nothing to quote, the two pairs of quotation marks stand side by side.
    QCOMPARE(MessageOf([] { TextToInteger(QString()); }),
             QString::fromUtf8("'''' ist kein gültiger Integer-Wert"));
}

// A QCoreApplication is enough for these tests, so they run without a display.
QTEST_GUILESS_MAIN(TextToIntegerTest)
#include "TextToIntegerTest.moc"
