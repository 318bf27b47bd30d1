#include "MakefileWriter.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "RequestSteps.h"
#include "SizeListing.h"
#include "WorkCounter.h"

#include <QTest>

using namespace fixture;

namespace {

/// The lines the writer appends for `makefile`.
TextLines Written(const TMakefile& makefile) {
    TextLines lines;
    WriteMakefile(makefile, lines);
    return lines;
}

/// The assignment lines only: the lines up to the group's first comment line.
TextLines Assignment(const TMakefile& makefile) {
    TextLines lines = Written(makefile);
    return lines.mid(0, lines.indexOf(QStringLiteral("# calculated text size for ") +
                                      makefile.Overlays.front()->Name));
}

QString Names(const QString& prefix, int from, int to) {
    QString names;
    for (int i = from; i <= to; ++i)
        names += prefix + QString::number(i).rightJustified(2, u'0') + QStringLiteral(".o ");
    return names;
}

} // namespace

class MakefileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void writesTwelveObjectFilesOnTwoLines();
    void wrapsOnlyPastSixtySixCharacters_data();
    void wrapsOnlyPastSixtySixCharacters();
    void writesSizeComments();
    void writesEmptyGroups();
    void writesHeadAndTailThroughEntab();
    void appendsToWhatTheListHolds();
    void baseWithoutConfStopsAtBase();
    void manyBaseGroupsLookConfUpOnce();
    void pinLinesComeBackInPlace();
};

void MakefileWriterTest::writesTwelveObjectFilesOnTwoLines() {
    TMakefile makefile;
    QString group = QStringLiteral("OV1:");
    for (int i = 1; i <= 12; ++i)
        group += QStringLiteral(" obj%1.o=%2").arg(i, 2, 10, QChar(u'0')).arg(1000 + i);
    Build(makefile, group);

    const TextLines lines = Written(makefile);
    const QString first = QStringLiteral("OV1=\t") + Names(QStringLiteral("obj"), 1, 8) + u'\\';
    const QString second = u'\t' + Names(QStringLiteral("obj"), 9, 12);
    QCOMPARE(first.size(), 70);
    QCOMPARE(second.size(), 33);
    QCOMPARE(lines.value(0), first);
    QCOMPARE(lines.value(1), second);
    QCOMPARE(lines.value(2), QStringLiteral("# calculated text size for OV1"));
    QCOMPARE(lines.value(3),
             QStringLiteral("# ") + QString(29, u' ') + QStringLiteral("obj01.o   1001"));
    QCOMPARE(lines.value(3).size(), 45);
    QCOMPARE(lines.value(15), QStringLiteral("#                      File size sum =  12078"));
    QCOMPARE(lines.value(16), QStringLiteral("#           Effective corrected size =  12096"));
    QCOMPARE(lines.size(), 17);

    // With eight object files the one line is as long, but ends in its space.
    Build(makefile, QStringLiteral("OV1: obj01.o obj02.o obj03.o obj04.o obj05.o obj06.o obj07.o "
                                   "obj08.o"));
    QCOMPARE(Assignment(makefile),
             TextLines{QStringLiteral("OV1=\t") + Names(QStringLiteral("obj"), 1, 8)});
}

void MakefileWriterTest::wrapsOnlyPastSixtySixCharacters_data() {
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("otherNames");
    QTest::addColumn<QStringList>("expected");

    // "OV1=\t" is 5 characters; a first name of 60 and its space make the line 66.
    const QString name60 = QString(58, u'x') + QStringLiteral(".o");
    const QString name61 = QString(59, u'x') + QStringLiteral(".o");
    QTest::newRow("66 characters go on")
        << name60 << "b.o c.o"
        << QStringList{QStringLiteral("OV1=\t") + name60 + QStringLiteral(" b.o \\"),
                       QStringLiteral("\tc.o ")};
    QTest::newRow("67 characters are continued")
        << name61 << "b.o c.o"
        << QStringList{QStringLiteral("OV1=\t") + name61 + QStringLiteral(" \\"),
                       QStringLiteral("\tb.o c.o ")};
    QTest::newRow("last line never continued")
        << name61 << "" << QStringList{QStringLiteral("OV1=\t") + name61 + u' '};
    const QString huge = QString(200, u'y') + QStringLiteral(".o");
    QTest::newRow("long name stays on the first line")
        << huge << "b.o"
        << QStringList{QStringLiteral("OV1=\t") + huge + QStringLiteral(" \\"),
                       QStringLiteral("\tb.o ")};
}

void MakefileWriterTest::wrapsOnlyPastSixtySixCharacters() {
    QFETCH(QString, firstName);
    QFETCH(QString, otherNames);
    QFETCH(QStringList, expected);

    TMakefile makefile;
    Build(makefile, QStringLiteral("OV1: ") + firstName + u' ' + otherNames);
    QCOMPARE(Assignment(makefile), expected);
}

void MakefileWriterTest::writesSizeComments() {
    TMakefile makefile;
    const QString longName = QString(40, u'n') + QStringLiteral(".o");
    Build(makefile,
          QStringLiteral("OV2: neg.o=-5 big.o=12345678 ") + longName + QStringLiteral("=7"));

    const TextLines lines = Written(makefile);
    QCOMPARE(lines.mid(2), (TextLines{
                               QStringLiteral("#                                neg.o     -5"),
                               QStringLiteral("#                                big.o 12345678"),
                               QStringLiteral("# ") + longName + QStringLiteral("      7"),
                               QStringLiteral("#                      File size sum = 12345680"),
                               QStringLiteral("#           Effective corrected size = 12345728"),
                           }));
}

void MakefileWriterTest::writesEmptyGroups() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: c.o=3000 | NCONF: | BASE: | OV4:"), 4200);

    QCOMPARE(Written(makefile), (TextLines{
                                    QStringLiteral("CONF=\tc.o "),
                                    QStringLiteral("# calculated text size for CONF"),
                                    QStringLiteral("#                                  c.o   3000"),
                                    QStringLiteral("#                      File size sum =   3000"),
                                    QStringLiteral("#           Effective corrected size =   3008"),
                                    QStringLiteral("NCONF=\t"),
                                    QStringLiteral("# calculated text size for NCONF"),
                                    QStringLiteral("#                      File size sum =      0"),
                                    QStringLiteral("#           Effective corrected size =      0"),
                                    QStringLiteral("BASE=\t"),
                                    QStringLiteral("# calculated text size for BASE"),
                                    QStringLiteral("#                      File size sum =      0"),
                                    QStringLiteral("#           Effective corrected size =   7232"),
                                    QStringLiteral("OV4=\t"),
                                    QStringLiteral("# calculated text size for OV4"),
                                    QStringLiteral("#                      File size sum =      0"),
                                    QStringLiteral("#           Effective corrected size =      0"),
                                }));
}

void MakefileWriterTest::writesHeadAndTailThroughEntab() {
    TMakefile makefile;
    makefile.HeadLines = {QStringLiteral("H=      ../h"), QString(), QStringLiteral("# note   ")};
    makefile.TailLines = {QStringLiteral("KERNOBJ=${CONF} ${BASE} \\"),
                          QStringLiteral("        vers.o  param.o\t")};

    QCOMPARE(Written(makefile),
             (TextLines{QStringLiteral("H=\t../h"), QString(), QStringLiteral("# note"),
                        QStringLiteral("KERNOBJ=${CONF} ${BASE} \\"),
                        QStringLiteral("\tvers.o\tparam.o")}));

    makefile.HeadLines.clear();
    makefile.TailLines.clear();
    QCOMPARE(Written(makefile), TextLines());
}

void MakefileWriterTest::appendsToWhatTheListHolds() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("OV1: a.o=1"));
    TextLines lines{QStringLiteral("cat >Makefile")};
    WriteMakefile(makefile, lines);
    WriteMakefile(makefile, lines);
    QCOMPARE(lines.size(), 1 + 2 * 5);
    QCOMPARE(lines.front(), QStringLiteral("cat >Makefile"));
    QCOMPARE(lines.mid(1, 5), lines.mid(6, 5));
}

void MakefileWriterTest::baseWithoutConfStopsAtBase() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("OV1: a.o=1 | BASE: b.o=2 | OV2: c.o=3"));
    TextLines lines;
    QCOMPARE(MessageOf([&] { WriteMakefile(makefile, lines); }),
             QStringLiteral("Overlay \"CONF\" not found"));
    // Everything up to the effective size of BASE was appended.
    QCOMPARE(lines.size(), 5 + 4);
    QCOMPARE(lines.back(), QStringLiteral("#                      File size sum =      2"));
}

void MakefileWriterTest::manyBaseGroupsLookConfUpOnce() {
    // A lookup of CONF for every BASE group walks all groups for each of them.
    QString groups = QStringLiteral("CONF:");
    for (int i = 0; i < 100; ++i)
        groups += QStringLiteral(" c%1.o=10").arg(i);
    const int baseGroups = 3000;
    for (int i = 0; i < baseGroups; ++i)
        groups += QStringLiteral(" | BASE: b%1.o=%1").arg(i);
    TWorkCounter work;
    TMakefile makefile;
    Build(makefile, groups, 4200);
    const TextLines lines = Written(makefile);
    QVERIFY2(work[TWork::OverlaysCompared] <= qint64(makefile.Overlays.size()),
             qPrintable(QString::number(work[TWork::OverlaysCompared])));

    // Each BASE group counts CONF's 1000 bytes and the enlargement on top of its own file.
    const TextLines effective = lines.filter(QStringLiteral("Effective corrected size ="));
    QCOMPARE(effective.size(), baseGroups + 1);
    for (int i : {0, 1, 47, baseGroups - 1})
        QCOMPARE(effective[i + 1], QStringLiteral("#           Effective corrected size = %1")
                                       .arg((i + 5200 + 63) / 64 * 64, 6));
}

void MakefileWriterTest::pinLinesComeBackInPlace() {
    // Pin lines in the head, between groups, after the last group and in the tail; the rules
    // append OV2 (BASE is over by 576 and b.o leaves, a.o being pinned).
    TMakefile makefile;
    ParseMakefile(makefile, {"# ovlpack: keep a.o", "CONF=\tscb.o", "# gone", "BASE=\tk.o a.o b.o",
                             "# ovlpack: keep\tk.o", "OV1=\tx.o", "", "# ovlpack: keep x.o",
                             "KERNOBJ=${CONF}", "# ovlpack: keep scb.o"});
    ParseSizeListing(makefile,
                     {"text data bss dec hex filename", "1000 0 0 0 0 scb.o", "50000 0 0 0 0 k.o",
                      "1200 0 0 0 0 a.o", "1500 0 0 0 0 b.o", "8000 0 0 0 0 x.o"});
    makefile.Enlargement = 4200;
    PackOverlays(makefile);

    TextLines pinLines;
    for (const QString& line : Written(makefile))
        if (line.startsWith(u"# ovlpack") || (line.contains(u'=') && !line.startsWith(u'#')))
            pinLines.append(line);
    QCOMPARE(pinLines, (TextLines{"# ovlpack: keep a.o", "CONF=\tscb.o ", "BASE=\tk.o a.o ",
                                  "# ovlpack: keep\tk.o", "OV1=\tx.o ", "# ovlpack: keep x.o",
                                  "OV2=\tb.o ", "KERNOBJ=${CONF}", "# ovlpack: keep scb.o"}));

    // Read back, the new Makefile pins what the old one did.
    TMakefile again;
    ParseMakefile(again, Written(makefile));
    QCOMPARE(again.Pins, (QStringList{"a.o", "k.o", "x.o", "scb.o"}));
}

QTEST_GUILESS_MAIN(MakefileWriterTest)
#include "MakefileWriterTest.moc"
