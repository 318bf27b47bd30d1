#include "PackChecks.h"
#include "ModelFixture.h"
#include "Request.h"
#include "RequestSteps.h"

#include <QTest>

using namespace fixture;

namespace {

/// The warnings as "kind: message" lines.
QStringList Warnings(const TMakefile& makefile, const TextLines& listing) {
    QStringList lines;
    for (const TWarning& warning : CheckPackedMakefile(makefile, listing))
        lines.append(WarningKindName(warning.Kind) + QStringLiteral(": ") + warning.Message);
    return lines;
}

} // namespace

class PackChecksTest : public QObject {
    Q_OBJECT

private slots:
    void warns_data();
    void warns();
    void listingChecks();
};

void PackChecksTest::warns_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("enlargement");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("nothing to say")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: b.o=10" << 4200
        << QStringList();
    // 1000 + 44000 + 4152 = 49152 exactly: refused by the kernel.
    QTest::newRow("base at its minimum")
        << "CONF: scb.o=1000 | BASE: k.o=44000" << 4152
        << QStringList{
               "base-below-minimum: BASE is 49152 bytes, at or below the 49152 minimum: the "
               "kernel refuses a base segment of 48 KiB or less"};
    QTest::newRow("base one block above its minimum")
        << "CONF: scb.o=1000 | BASE: k.o=44001" << 4152 << QStringList();
    QTest::newRow("empty overlay between used ones")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: | OV3: c.o=10 | OV4:" << 4200
        << QStringList{
               "empty-overlay: OV2 has no object files, but overlays before and after it do: "
               "the kernel does not boot with an empty overlay between used ones"};
    QTest::newRow("missing overlay between used ones, by number not by place")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV3: c.o=10 | OV1: a.o=10" << 4200
        << QStringList{"empty-overlay: OV2 is not defined, but overlays before and after it do: "
                       "the kernel does not boot with an empty overlay between used ones"};
    // The linked overlay of 0-byte files is empty, whatever the group line names.
    QTest::newRow("overlay of 0-byte files between used ones")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: z.o=0 | OV3: c.o=10" << 4200
        << QStringList{"empty-overlay: OV2 has no text (only 0-byte object files), but overlays "
                       "before and after it do: the kernel does not boot with an empty overlay "
                       "between used ones"};
    QTest::newRow("used overlays that do not begin at OV1")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV2: z.o=0 | OV3: c.o=10" << 4200
        << QStringList{"empty-overlay: OV1 is not defined, but later overlays have text: the "
                       "kernel does not boot with an empty overlay before used ones",
                       "empty-overlay: OV2 has no text (only 0-byte object files), but later "
                       "overlays have text: the kernel does not boot with an empty overlay before "
                       "used ones"};
    QTest::newRow("overlay of 0-byte files after the used ones is fine")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV3: z.o=0" << 4200 << QStringList();
    QTest::newRow("only OV1 to OV15 are numbered overlays")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: c.o=10 | OV+3: a.o=10 | OV03: b.o=1" << 4200
        << QStringList();
    QTest::newRow("empty overlays at the end are fine")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: | OV15:" << 4200
        << QStringList();
    QTest::newRow("a name repeated")
        << "CONF: scb.o=1000 | BASE: k.o=46000 tty.o=1 | OV1: tty.o=1 k.o=2" << 4200
        << QStringList{"repeated-object: the groups list tty.o, k.o more than once"};
}

void PackChecksTest::warns() {
    QFETCH(QString, groups);
    QFETCH(int, enlargement);
    QFETCH(QStringList, warnings);

    TMakefile makefile;
    Build(makefile, groups, enlargement);
    QCOMPARE(Warnings(makefile, fixture::FullListing(makefile)), warnings);
}

void PackChecksTest::listingChecks() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: scb.o=1000 | BASE: k.o=46000 a.o b.o | OV1: c.o"));
    const QString listing = QStringLiteral("a.o 1 2 3 4 5\n"
                                           "text data bss dec hex\n"
                                           "1000 0 0 0 0 scb.o\n"
                                           "46000 0 0 0 0 k.o\n"
                                           "5 0 0 0 0 c.o\n"
                                           "1 0 0 0 0 vers.o\n"
                                           "1 0 0 0 0 param.o\n"
                                           "1 0 0 0 0 lost.o\n"
                                           "1 0 0 0 0 lost.o\n");
    QCOMPARE(Warnings(makefile, SplitLines(listing)),
             (QStringList{"unsized-object: the size listing does not name a.o, b.o (counted as 0 "
                          "bytes; was the listing pasted whole?)",
                          "unlisted-object: no group lists lost.o of the size listing"}));
}

QTEST_GUILESS_MAIN(PackChecksTest)
#include "PackChecksTest.moc"
