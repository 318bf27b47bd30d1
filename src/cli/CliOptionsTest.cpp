#include <QTest>
class CliOptionsTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(CliOptionsTest)
#include "CliOptionsTest.moc"
