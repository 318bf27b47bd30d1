#include <QTest>
class OvlpackCliTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(OvlpackCliTest)
#include "OvlpackCliTest.moc"
