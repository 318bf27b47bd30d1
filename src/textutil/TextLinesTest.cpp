#include <QTest>
class TextLinesTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TextLinesTest)
#include "TextLinesTest.moc"
