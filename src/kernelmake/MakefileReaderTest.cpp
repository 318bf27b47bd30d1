#include <QTest>
class MakefileReaderTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(MakefileReaderTest)
#include "MakefileReaderTest.moc"
