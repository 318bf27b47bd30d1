#include "BsdSum.h"

#include <QTest>

class BsdSumTest : public QObject {
    Q_OBJECT

private slots:
    void sumAsTheBsdSumPrintsIt_data();
    void sumAsTheBsdSumPrintsIt();
};

void BsdSumTest::sumAsTheBsdSumPrintsIt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("printed");
    // Worked out step by step: before each byte the sum is rotated right by one bit.
    QTest::newRow("nothing") << QByteArray() << "00000     0";
    QTest::newRow("one byte") << QByteArray("a") << "00097     1";
    // 97 is odd: 48 + 0x8000 = 32816, + 98.
    QTest::newRow("rotation carries the low bit up") << QByteArray("ab") << "32914     1";
    // 32914 / 2 = 16457, + 99 = 16556; / 2 = 8278, + 10.
    QTest::newRow("a line") << QByteArray("abc\n") << "08288     1";
    // Bytes count as unsigned: 255; 127 + 0x8000 + 255 = 33150; 16575 + 255.
    QTest::newRow("high bytes") << QByteArray(3, '\xff') << "16830     1";
    // Past the ninth 0xFF the addition goes beyond 16 bits and wraps.
    QTest::newRow("wraps at 16 bits") << QByteArray(20, '\xff') << "00478     1";
    // Zeros add nothing and rotate zero; the blocks are of 1024 bytes, rounded up.
    QTest::newRow("one whole block") << QByteArray(1024, '\0') << "00000     1";
    QTest::newRow("a byte into the next block") << QByteArray(1025, '\0') << "00000     2";
    QTest::newRow("blocks right-aligned")
        << QByteArray(qsizetype(1024) * 1000, '\0') << "00000  1000";
}

void BsdSumTest::sumAsTheBsdSumPrintsIt() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, printed);
    QCOMPARE(BsdSumText(BsdSum(bytes)), printed);
}

QTEST_APPLESS_MAIN(BsdSumTest)
#include "BsdSumTest.moc"
