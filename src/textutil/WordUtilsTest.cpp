#include <QTest>
class WordUtilsTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(WordUtilsTest)
#include "WordUtilsTest.moc"
