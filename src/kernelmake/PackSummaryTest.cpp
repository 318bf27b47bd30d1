#include "PackSummary.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "WorkCounter.h"

#include <QTest>

using namespace fixture;

class PackSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void manyGroupsAreMeasuredInOnePass();
    void packingTextSaysWhatIsProven_data();
    void packingTextSaysWhatIsProven();
};

void PackSummaryTest::manyGroupsAreMeasuredInOnePass() {
    // Gathering every group's files of before packing by a walk over all object files, or
    // looking CONF up for every BASE group, costs the number of groups for every group.
    QString groups = QStringLiteral("CONF: conf.o=100 | BASE: scb.o=1000");
    const int overFull = 1000;
    for (int i = 0; i < overFull; ++i)
        groups += QStringLiteral(" | OV1: a%1.o=5000 b%1.o=4000").arg(i);
    for (int i = 0; i < overFull / 2; ++i)
        groups += QStringLiteral(" | OV2:");
    for (int i = 0; i < 1000; ++i)
        groups += QStringLiteral(" | BASE: x%1.o=100").arg(i);
    TMakefile makefile;
    Build(makefile, groups, 4200);
    TGenerateResult result;
    for (const auto& overlay : makefile.Overlays)
        for (qsizetype i = 0; i < overlay->ObjectFiles.size(); ++i)
            result.StartGroups.push_back(overlay.get());
    PackOverlays(makefile);

    const TWorkCounter work;
    const TPackSummary summary = SummarizePackedKernel(makefile, result);
    QCOMPARE(work[TWork::StartGroupsRead], qint64(makefile.ObjectFiles.size()));
    QVERIFY2(work[TWork::OverlaysCompared] <= 20 * qint64(makefile.Overlays.size()),
             qPrintable(QString::number(work[TWork::OverlaysCompared])));

    // name, objects, sum, before, effective, limit, drawing limit, minimum
    const auto figures = [&summary](std::size_t position) {
        const TGroupFigures& group = summary.Groups[position];
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(group.Overlay->Name)
            .arg(group.Overlay->ObjectFiles.size())
            .arg(group.Sum)
            .arg(group.EffectiveBefore)
            .arg(group.Effective)
            .arg(group.Limit)
            .arg(group.DrawingLimit)
            .arg(group.Minimum);
    };
    QCOMPARE(figures(0), QStringLiteral("CONF 1 100 128 128 0 8192 0"));
    QCOMPARE(figures(2), QStringLiteral("OV1 1 5000 9024 5056 8192 8192 0"));
    QCOMPARE(figures(2 + overFull), QStringLiteral("OV2 2 8000 0 8000 8192 8192 0"));
    // 100 + 100 + 4200 for a BASE group that kept its file.
    QCOMPARE(figures(2 + overFull + overFull / 2),
             QStringLiteral("BASE 1 100 4416 4416 57344 57344 49152"));
    QCOMPARE(summary.Groups.size(), makefile.Overlays.size());
    QCOMPARE(summary.Moves.size(), std::size_t(overFull)); // every b.o went to an OV2
    QCOMPARE(summary.ConfSum, qint64(100));
    QCOMPARE(summary.Enlargement, qint64(4200));
}

void PackSummaryTest::packingTextSaysWhatIsProven_data() {
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<int>("lowerBound");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("text");
    QTest::newRow("rules") << false << false << -1 << 2 << "Packed by the rules: 2 moves, in 5 ms.";
    QTest::newRow("search finished") << true << true << 2 << 2
                                     << "Packed with the fewest moves (proven optimal): 2 moves, "
                                        "in 5 ms.";
    QTest::newRow("time ran out above the bound")
        << true << false << 8 << 9
        << "Packed with the fewest moves (not proven optimal; at least 8 moves): 9 moves, in 5 ms.";
    // Not "not proven optimal; at least 9 moves: 9 moves".
    QTest::newRow("time ran out at the bound")
        << true << false << 9 << 9
        << "Packed with the fewest moves (the moves are proven minimal; only the fill of BASE is "
           "not proven best): 9 moves, in 5 ms.";
}

void PackSummaryTest::packingTextSaysWhatIsProven() {
    QFETCH(bool, search);
    QFETCH(bool, proven);
    QFETCH(int, lowerBound);
    QFETCH(int, moves);
    QFETCH(QString, text);
    TPackSummary summary;
    summary.Packing = {search ? TPackStrategy::FewestMoves : TPackStrategy::Rules,
                       proven,
                       lowerBound,
                       5,
                       QString(),
                       QString()};
    summary.Moves.resize(std::size_t(moves));
    QCOMPARE(PackingText(summary), text);
}

QTEST_GUILESS_MAIN(PackSummaryTest)
#include "PackSummaryTest.moc"
