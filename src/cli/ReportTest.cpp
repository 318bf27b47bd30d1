#include "Report.h"
#include "ModelFixture.h"

#include <QTest>

using namespace fixture;

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void manyGroupsAreMeasuredInOnePass();
};

void ReportTest::manyGroupsAreMeasuredInOnePass() {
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
    std::vector<const TOverlay*> startGroups;
    for (const auto& overlay : makefile.Overlays)
        for (qsizetype i = 0; i < overlay->ObjectFiles.size(); ++i)
            startGroups.push_back(overlay.get());
    makefile.PackOverlays();

    makefile.Work = {};
    const QStringList rows = FormatReport(makefile, startGroups, {}).split(u'\n');
    QCOMPARE(makefile.Work.StartGroupsRead, qint64(makefile.ObjectFiles.size()));
    QVERIFY2(makefile.Work.OverlaysCompared <= 3 * qint64(makefile.Overlays.size()),
             qPrintable(QString::number(makefile.Work.OverlaysCompared)));

    const auto cells = [&rows](int position) {
        return rows[1 + position].split(u' ', Qt::SkipEmptyParts);
    };
    // group, objects, sum, before, effective, limit, free or over
    QCOMPARE(cells(2),
             QStringList({QStringLiteral("OV1"), QStringLiteral("1"), QStringLiteral("5000"),
                          QStringLiteral("9024"), QStringLiteral("5056"), QStringLiteral("8192"),
                          QStringLiteral("3136"), QStringLiteral("free")}));
    QCOMPARE(cells(2 + overFull),
             QStringList({QStringLiteral("OV2"), QStringLiteral("2"), QStringLiteral("8000"),
                          QStringLiteral("0"), QStringLiteral("8000"), QStringLiteral("8192"),
                          QStringLiteral("192"), QStringLiteral("free")}));
    // 100 + 100 + 4200 for a BASE group that kept its file.
    QCOMPARE(cells(2 + overFull + overFull / 2).mid(0, 5),
             QStringList({QStringLiteral("BASE"), QStringLiteral("1"), QStringLiteral("100"),
                          QStringLiteral("4416"), QStringLiteral("4416")}));
}

QTEST_GUILESS_MAIN(ReportTest)
#include "ReportTest.moc"
