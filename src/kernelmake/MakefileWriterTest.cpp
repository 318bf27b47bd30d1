#include <QTest>
class MakefileWriterTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(MakefileWriterTest)
#include "MakefileWriterTest.moc"
