#include <QTest>
class MakefileModelTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(MakefileModelTest)
#include "MakefileModelTest.moc"
