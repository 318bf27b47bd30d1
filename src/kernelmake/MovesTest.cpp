#include "Moves.h"
#include "Request.h"
#include "RequestSteps.h"

#include <QTest>

class MovesTest : public QObject {
    Q_OBJECT

private slots:
    void movesInTheOrderTheyWereMade();
};

void MovesTest::movesInTheOrderTheyWereMade() {
    TMakefile makefile;
    const TGenerateResult result = GenerateMakefile(
        makefile,
        SplitLines(QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o mid.o s1.o s2.o t.o\n"
                                  "OV1=\ta1.o a2.o a3.o a4.o\nOV3=\tg.o h.o\n")),
        SplitLines(QStringLiteral("text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n"
                                  "35660 0 0 0 0 big.o\n9000 0 0 0 0 mid.o\n1984 0 0 0 0 s1.o\n"
                                  "1984 0 0 0 0 s2.o\n700 0 0 0 0 t.o\n3000 0 0 0 0 a1.o\n"
                                  "3000 0 0 0 0 a2.o\n3000 0 0 0 0 a3.o\n2500 0 0 0 0 a4.o\n"
                                  "5000 0 0 0 0 g.o\n1200 0 0 0 0 h.o\n")),
        QStringLiteral("4200"));
    QStringList moves;
    for (const TMove& move : MovesOf(makefile, result.StartGroups))
        moves.append(QStringLiteral("%1 %2 %3>%4")
                         .arg(move.ObjectFile->Name)
                         .arg(move.ObjectFile->TextSize)
                         .arg(move.From->Name, move.To->Name));
    QCOMPARE(moves, (QStringList{"s1.o 1984 BASE>OV2", "a1.o 3000 OV1>OV2", "a4.o 2500 OV1>OV2"}));
}

QTEST_GUILESS_MAIN(MovesTest)
#include "MovesTest.moc"
