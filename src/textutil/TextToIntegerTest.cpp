#include <QTest>
class TextToIntegerTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TextToIntegerTest)
#include "TextToIntegerTest.moc"
