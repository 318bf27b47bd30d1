#include <QTest>
class SizeListingTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(SizeListingTest)
#include "SizeListingTest.moc"
