#include <QTest>
class OverlayPackerTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(OverlayPackerTest)
#include "OverlayPackerTest.moc"
