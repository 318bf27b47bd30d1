/*
 * Runs FitWithin on plain rectangles, one table row per case, so no window or real screen takes
 * part in the result.
 */
#include "WindowPlacement.h"

#include <QTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fitsWithinTheScreen_data();
    void fitsWithinTheScreen();
};

void WindowPlacementTest::fitsWithinTheScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    // A 1280x1024 screen less a panel of 40 pixels at the top.
    const QRect screen(0, 40, 1280, 984);
    QTest::newRow("already on the screen")
        << QRect(100, 100, 760, 590) << screen << QRect(100, 100, 760, 590);
    // The right edge gives x = 1280 - 760 = 520, and the bottom edge y = 40 + 984 - 590 = 434.
    QTest::newRow("off at the right and the bottom")
        << QRect(900, 700, 760, 590) << screen << QRect(520, 434, 760, 590);
    QTest::newRow("off at the left and under the panel")
        << QRect(-300, 10, 760, 590) << screen << QRect(0, 40, 760, 590);
    // Only the height is cut, from 1200 to 984; moving the bottom up then puts the top at 40, and
    // x stays 200.
    QTest::newRow("taller than the screen")
        << QRect(200, 300, 760, 1200) << screen << QRect(200, 40, 760, 984);
    QTest::newRow("larger than the screen") << QRect(-50, -50, 1400, 1100) << screen << screen;
    QTest::newRow("second screen to the right")
        << QRect(1200, 100, 760, 590) << QRect(1280, 0, 1024, 768) << QRect(1280, 100, 760, 590);
}

void WindowPlacementTest::fitsWithinTheScreen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(FitWithin(frame, available), fitted);
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
