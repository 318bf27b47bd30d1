#include "OverlayPacker.h"
#include "MakefileU.h"
#include "ModelFixture.h"
#include "ReferencePacker.h"
#include "WorkCounter.h"

#include <QRandomGenerator>

#include <QTest>

using namespace fixture;

class OverlayPackerTest : public QObject {
    Q_OBJECT

private slots:
    void workedExampleMovesIntoNewGroupAfterGap();
    void workedExampleEndsWhenBaseHoldsNothingMovable();
    void packs_data();
    void packs();
    void sumsBeyond32BitsNeverWrap();
    void packedModelKeepsItsInvariants();
    void secondRunMovesNothing();
    void packsLikeOneMoveAtATime();
    void workGrowsWithTheInputNotItsSquare_data();
    void workGrowsWithTheInputNotItsSquare();
    void chooseObjectToMovePrefersSmallestThenLargest_data();
    void chooseObjectToMovePrefersSmallestThenLargest();
    void newOverlayNameTakesLowestFreeNumber();
    void moveObjectFileRefusesInconsistentCalls();
};

void OverlayPackerTest::workedExampleMovesIntoNewGroupAfterGap() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: conf.o=2800"
                                   "| BASE: scb.o=3000 big.o=35660 mid.o=9000 s1.o=1984 s2.o=1984 "
                                   "t.o=700"
                                   "| OV1: a1.o=3000 a2.o=3000 a3.o=3000 a4.o=2500"
                                   "| OV3: g.o=5000 h.o=1200"));
    PackOverlays(makefile);

    QCOMPARE(Layout(makefile),
             QStringLiteral("CONF: conf.o | BASE: scb.o big.o mid.o s2.o t.o | "
                            "OV1: a2.o a3.o | OV3: g.o h.o | OV2: s1.o a1.o a4.o"));
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("BASE"), true)), 57344);
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("OV1"), true)), 6016);
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("OV2"), true)), 7488);
}

void OverlayPackerTest::workedExampleEndsWhenBaseHoldsNothingMovable() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: conf.o=2800 | BASE: scb.o=3000 huge.o=40000 k.o=9000 "
                                   "m.o=1000 | OV1: x.o=4096"));

    QCOMPARE(MessageOf([&] { PackOverlays(makefile); }),
             QStringLiteral("Can remove no more object files from overlay \"BASE\"?!"));
    // What was done before the error stays; the group that k.o did not fit was never added.
    QCOMPARE(Layout(makefile),
             QStringLiteral("CONF: conf.o | BASE: scb.o huge.o k.o | OV1: x.o m.o"));
    QVERIFY(!makefile.FindObjectFile(QStringLiteral("k.o"), true)->Movable);
    QVERIFY(!makefile.FindObjectFile(QStringLiteral("huge.o"), true)->Movable);
    QVERIFY(makefile.FindObjectFile(QStringLiteral("m.o"), true)->Movable);
}

void OverlayPackerTest::packs_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("enlargement");
    QTest::addColumn<QString>("expected"); // the layout after packing, or the error's message

    // BASE: 3000 + 50144 + 200 conf + 4000 enlargement = 57344 exactly.
    QTest::newRow("base at its maximum stays")
        << "CONF: c.o=200 | BASE: scb.o=3000 k.o=50144 | OV1:" << 4000
        << "CONF: c.o | BASE: scb.o k.o | OV1:";
    QTest::newRow("overlay at its maximum stays")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8000 b.o=192" << 0
        << "CONF: | BASE: scb.o | OV1: a.o b.o";
    // OV1 is 64 over; b.o (64) must go. OV2 holds 8128: 8128 + 64 = 8192 is no fit.
    QTest::newRow("destination reaching its maximum exactly is passed over")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=64 | OV2: c.o=8128" << 0
        << "CONF: | BASE: scb.o | OV1: a.o | OV2: c.o | OV3: b.o";
    // OV2 holds 8064 + 64 = 8128 < 8192: it fits.
    QTest::newRow("destination one block below its maximum takes it")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=64 | OV2: c.o=8064" << 0
        << "CONF: | BASE: scb.o | OV1: a.o | OV2: c.o b.o";
    QTest::newRow("8191 bytes still fit into a new group")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8191 b.o=100" << 0
        << "CONF: | BASE: scb.o | OV1: b.o | OV2: a.o";
    // The larger a.o is chosen first, fits nowhere, and stays; then b.o goes.
    QTest::newRow("8192 bytes fit no overlay and stay")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=4000" << 0
        << "CONF: | BASE: scb.o | OV1: a.o | OV2: b.o";
    QTest::newRow("only an unmovable file left")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=9000" << 0
        << "Can remove no more object files from overlay \"OV1\"?!";
    QTest::newRow("scb.o never moves") << "CONF: | BASE: scb.o=60000 | OV1:" << 0
                                       << "Can remove no more object files from overlay \"BASE\"?!";
    // BASE 57408 is 64 over; p.o (64) and q.o (64) qualify; the first wins.
    QTest::newRow("tie goes to the first file")
        << "CONF: | BASE: scb.o=57280 p.o=64 q.o=64 | OV1:" << 0
        << "CONF: | BASE: scb.o q.o | OV1: p.o";
    // BASE 57408 is 64 over: big.o (960) and small.o (64) both qualify; small.o wins.
    QTest::newRow("smallest candidate wins")
        << "CONF: | BASE: scb.o=56384 big.o=960 small.o=64 | OV1:" << 0
        << "CONF: | BASE: scb.o big.o | OV1: small.o";
    // 57408, 64 over: x.o leaves exactly the minimum of 49152 and goes to the second BASE;
    // y.o would leave 49151. Files this large fit only into a group with BASE's limits.
    QTest::newRow("base kept at exactly its minimum")
        << "CONF: | BASE: scb.o=40895 y.o=8257 x.o=8256 | BASE:" << 0
        << "CONF: | BASE: scb.o y.o | BASE: x.o";
    QTest::newRow("CONF and NCONF neither give nor take")
        << "CONF: c.o=9000 | NCONF: n.o=9000 | OV1: scb.o=100 a.o=8000 b.o=300 | NCONF:" << 0
        << "CONF: c.o | NCONF: n.o | OV1: scb.o a.o | NCONF: | OV2: b.o";
    QTest::newRow("earlier groups are never destinations")
        << "CONF: | OV1: | BASE: scb.o=100 a.o=57300" << 0
        << "Can remove no more object files from overlay \"BASE\"?!";
    QTest::newRow("new group fills the lowest free number and goes last")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=5000 b.o=4000 | OV3: c.o=6000" << 0
        << "CONF: | BASE: scb.o | OV1: a.o | OV3: c.o | OV2: b.o";
    QTest::newRow("file of size 0 is taken only when nothing is larger")
        << "CONF: | BASE: scb.o=100 | OV1: z.o=0 a.o=9000" << 0
        << "Can remove no more object files from overlay \"OV1\"?!";
    QTest::newRow("without scb.o nothing moves")
        << "CONF: | BASE: a.o=90000" << 0 << "Object file \"scb.o\" not found";
    QTest::newRow("base needs CONF") << "BASE: scb.o=100" << 0 << "Overlay \"CONF\" not found";
    QTest::newRow("no name left for a file that no later group takes")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=8000 b.o=1000 | OV2: p.o=8000 | OV3: p.o=8000 "
           "| OV4: p.o=8000 | OV5: p.o=8000 | OV6: p.o=8000 | OV7: p.o=8000 | OV8: p.o=8000 "
           "| OV9: p.o=8000 | OV10: p.o=8000 | OV11: p.o=8000 | OV12: p.o=8000 "
           "| OV13: p.o=8000 | OV14: p.o=8000 | OV15: p.o=8000"
        << 0 << "Could not create new overlay name";
    QTest::newRow("name taken before the fit test")
        << "CONF: | BASE: scb.o=100 | OV1: a.o=9000 | OV2: | OV3: | OV4: | OV5: | OV6: | OV7: "
           "| OV8: | OV9: | OV10: | OV11: | OV12: | OV13: | OV14: | OV15:"
        << 0 << "Could not create new overlay name";
    QTest::newRow("model without groups") << "" << 0 << "Object file \"scb.o\" not found";
}

void OverlayPackerTest::packs() {
    QFETCH(QString, groups);
    QFETCH(int, enlargement);
    QFETCH(QString, expected);

    TMakefile makefile;
    if (!groups.isEmpty())
        Build(makefile, groups, enlargement);
    const QString error = MessageOf([&] { PackOverlays(makefile); });
    if (expected.contains(u':')) {
        QCOMPARE(error, QStringLiteral("<no error>"));
        QCOMPARE(Layout(makefile), expected);
    } else {
        QCOMPARE(error, expected);
    }
}

void OverlayPackerTest::sumsBeyond32BitsNeverWrap() {
    // In 32 bits these sums wrap to a small or negative number and the group looks empty.
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: | BASE: scb.o=100 | OV1: a.o=2147483647 b.o=2147483647"));
    const TOverlay& overlay = *makefile.FindOverlay(QStringLiteral("OV1"), true);
    QCOMPARE(overlay.SumOfSizes(), Q_INT64_C(4294967294));
    QVERIFY(makefile.EffectiveSize(overlay) > overlay.MaxSize);
    QCOMPARE(MessageOf([&] { PackOverlays(makefile); }),
             QStringLiteral("Can remove no more object files from overlay \"OV1\"?!"));

    Build(makefile, QStringLiteral("CONF: c.o=2147483647 | BASE: scb.o=2147483647"), 2147483647);
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("BASE"), true)),
             Q_INT64_C(6442450944));
}

void OverlayPackerTest::packedModelKeepsItsInvariants() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: conf.o=2800 | BASE: scb.o=3000 a.o=20000 b.o=20000 "
                                   "c.o=5000 d.o=3000 e.o=2000 f.o=1500 | OV1: g.o=7000 h.o=3000 "
                                   "| OV2: i.o=100 | OV4: j.o=7900 k.o=500 l.o=10"));
    std::vector<TObjectFile*> order;
    QHash<const TObjectFile*, qsizetype> startGroup;
    for (std::size_t g = 0; g < makefile.Overlays.size(); ++g)
        for (TObjectFile* objectFile : makefile.Overlays[g]->ObjectFiles)
            startGroup.insert(objectFile, qsizetype(g));
    for (const auto& objectFile : makefile.ObjectFiles)
        order.push_back(objectFile.get());

    PackOverlays(makefile);

    QHash<const TObjectFile*, int> seen;
    for (std::size_t g = 0; g < makefile.Overlays.size(); ++g) {
        const TOverlay& overlay = *makefile.Overlays[g];
        if (overlay.Packable)
            QVERIFY2(makefile.EffectiveSize(overlay) <= overlay.MaxSize, qPrintable(overlay.Name));
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            ++seen[objectFile];
            QVERIFY(qsizetype(g) >= startGroup.value(objectFile));
        }
    }
    QCOMPARE(seen.size(), qsizetype(order.size()));
    for (int count : std::as_const(seen))
        QCOMPARE(count, 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        QCOMPARE(makefile.ObjectFiles[i].get(), order[i]);
}

void OverlayPackerTest::secondRunMovesNothing() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: conf.o=2800 | BASE: scb.o=3000 big.o=35660 mid.o=9000 "
                                   "s1.o=1984 s2.o=1984 t.o=700 | OV1: a1.o=3000 a2.o=3000 "
                                   "a3.o=3000 a4.o=2500 | OV3: g.o=5000 h.o=1200"));
    PackOverlays(makefile);
    const QString packed = Layout(makefile);
    PackOverlays(makefile);
    QCOMPARE(Layout(makefile), packed);
}

void OverlayPackerTest::packsLikeOneMoveAtATime() {
    // Random kernels near their limits, some of them impossible to pack: the packer's result,
    // flags and error are those of the plain way, every time.
    QRandomGenerator random(1969);
    const QStringList names{QStringLiteral("CONF"), QStringLiteral("BASE"), QStringLiteral("NCONF"),
                            QStringLiteral("OV1"),  QStringLiteral("OV2"),  QStringLiteral("OV3"),
                            QStringLiteral("OV5"),  QStringLiteral("OV9"),  QStringLiteral("OV15")};
    for (int run = 0; run < 2000; ++run) {
        // Now and then without CONF up front, so that BASE may have none to be measured with.
        QString groups = (random.bounded(4) == 0 ? QStringLiteral("OV7") : QStringLiteral("CONF")) +
                         QStringLiteral(": scb.o=") + QString::number(random.bounded(4000));
        const int count = random.bounded(1, 9);
        for (int g = 0; g < count; ++g) {
            groups += QStringLiteral(" | ") + names[random.bounded(names.size())] + u':';
            const int files = random.bounded(12);
            for (int f = 0; f < files; ++f) {
                // Mostly small files, some large, some empty or negative, some equal.
                const int kind = random.bounded(10);
                const int size = kind == 0   ? 0
                                 : kind == 1 ? -random.bounded(300)
                                 : kind == 2 ? 1024
                                 : kind < 5  ? random.bounded(4000, 30000)
                                             : random.bounded(1, 5000);
                groups += QStringLiteral(" f%1.o=%2").arg(random.bounded(30)).arg(size);
            }
        }
        const int enlargement = random.bounded(-500, 9000);
        TMakefile packed;
        TMakefile reference;
        Build(packed, groups, enlargement);
        Build(reference, groups, enlargement);
        const QString packedError = MessageOf([&] { PackOverlays(packed); });
        const QString referenceError = MessageOf([&] { ReferencePack(reference); });
        QCOMPARE(packedError, referenceError);
        QCOMPARE(PackedState(packed), PackedState(reference));
    }
}

namespace {

/// `count` groups "NAME: <file>.o=<size> ...", each file named after its group's number.
QString Groups(int count, const QString& name, const QList<int>& sizes, int first = 0) {
    QString groups;
    for (int g = first; g < first + count; ++g) {
        groups += QStringLiteral(" | ") + name + u':';
        for (qsizetype f = 0; f < sizes.size(); ++f)
            groups += QStringLiteral(" g%1f%2.o=%3").arg(g).arg(f).arg(sizes[f]);
    }
    return groups;
}

/// The least n with 2^n >= value.
qint64 Log2(qint64 value) {
    qint64 bits = 0;
    while ((qint64(1) << bits) < value)
        ++bits;
    return bits;
}

} // namespace

void OverlayPackerTest::workGrowsWithTheInputNotItsSquare_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("error");
    const QString head = QStringLiteral("CONF: conf.o=100 | BASE: scb.o=1000");
    // Each over-full group sends its 4000-byte file past all the others to an empty group.
    QTest::newRow("spill far behind") << head + Groups(1500, QStringLiteral("OV1"), {5000, 4000}) +
                                             Groups(750, QStringLiteral("OV2"), {})
                                      << QStringLiteral("<no error>");
    // BASE groups with too little room for the files stand in the way.
    QTest::newRow("spill past BASE groups")
        << head + Groups(500, QStringLiteral("OV1"), {5000, 4000}) +
               Groups(500, QStringLiteral("BASE"), {50000}, 500) +
               Groups(500, QStringLiteral("OV1"), {5000, 4000}, 1000) +
               Groups(750, QStringLiteral("OV2"), {}, 1500)
        << QStringLiteral("<no error>");
    // The scan that would reach a BASE group without a CONF group to measure it raises there,
    // after the moves that found room before it.
    QTest::newRow("BASE far behind, no CONF")
        << QStringLiteral("OV9: scb.o=0") + Groups(500, QStringLiteral("OV1"), {5000, 4000}) +
               Groups(100, QStringLiteral("OV2"), {}, 500) +
               Groups(500, QStringLiteral("OV1"), {5000, 4000}, 600) +
               Groups(1, QStringLiteral("BASE"), {100}, 1100) +
               Groups(500, QStringLiteral("OV2"), {}, 1101)
        << QStringLiteral("Overlay \"CONF\" not found");
    // Files too large for any overlay, chosen one after the other, each asking for a new name.
    QTest::newRow("files that fit nowhere")
        << QStringLiteral("CONF: conf.o=100 scb.o=0") +
               Groups(1, QStringLiteral("BASE"), QList<int>(400, 8192)) +
               Groups(1000, QStringLiteral("OV8"), {8000})
        << QStringLiteral("Can remove no more object files from overlay \"BASE\"?!");
}

void OverlayPackerTest::workGrowsWithTheInputNotItsSquare() {
    // Scanning the later groups one by one, or looking every name up again for every file
    // that fits nowhere, costs the number of groups for every file; the packer does neither.
    QFETCH(QString, groups);
    QFETCH(QString, error);
    TMakefile packed;
    TMakefile reference;
    Build(packed, groups);
    Build(reference, groups);
    const qint64 groupCount = qint64(packed.Overlays.size());
    const qint64 fileCount = qint64(packed.ObjectFiles.size());
    qint64 destinationSteps = 0;
    qint64 overlaysCompared = 0;
    {
        const TWorkCounter work;
        QCOMPARE(MessageOf([&] { PackOverlays(packed); }), error);
        destinationSteps = work[TWork::DestinationSteps];
        overlaysCompared = work[TWork::OverlaysCompared];
    }
    QCOMPARE(MessageOf([&] { ReferencePack(reference); }), error);
    QCOMPARE(PackedState(packed), PackedState(reference));

    // Every file is chosen at most once; each search climbs and descends a tree of the groups.
    const qint64 appended = qint64(packed.Overlays.size()) - groupCount;
    QVERIFY(destinationSteps > 0);
    QVERIFY2(destinationSteps <= fileCount * 2 * (Log2(groupCount + 16) + 2),
             qPrintable(QString::number(destinationSteps)));
    // One lookup of CONF, and the fifteen names once per appended group and once more.
    QVERIFY2(overlaysCompared <= (appended + 2) * kMaxOverlayNumber * groupCount,
             qPrintable(QString::number(overlaysCompared)));
}

void OverlayPackerTest::chooseObjectToMovePrefersSmallestThenLargest_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("chosen"); // of the last group

    // The first three rows: OV1 effective 8512, 320 over; the third 12544, 4352 over.
    QTest::newRow("pass 1: smallest reaching the excess")
        << "OV1: a.o=3000 b.o=320 c.o=400 d.o=4792"
        << "b.o";
    QTest::newRow("pass 1: equal to the excess is enough") << "OV1: a.o=8192 b.o=320"
                                                           << "b.o";
    QTest::newRow("pass 2: largest, first of equal ones")
        << "OV1: a.o=3000 b.o=3500 c.o=3500 d.o=2500"
        << "b.o";
    QTest::newRow("pass 2 ignores unmovable files") << "OV1: scb.o=9000 b.o=10"
                                                    << "b.o";
    QTest::newRow("nothing movable") << "OV1: scb.o=9000"
                                     << "";
    // BASE 57408, 64 over: x.o leaves exactly the minimum of 49152, y.o one byte less.
    QTest::newRow("base kept at exactly its minimum")
        << "CONF: | BASE: scb.o=40895 y.o=8257 x.o=8256"
        << "x.o";
    // BASE 57472, 128 over: big.o would leave 48064, below the minimum; pass 2 takes it.
    QTest::newRow("pass 2 when every large enough file would cut below the minimum")
        << "CONF: | BASE: scb.o=48000 big.o=9408 t.o=10"
        << "big.o";
}

void OverlayPackerTest::chooseObjectToMovePrefersSmallestThenLargest() {
    QFETCH(QString, groups);
    QFETCH(QString, chosen);

    TMakefile makefile;
    Build(makefile, groups);
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = objectFile->Name != u"scb.o";
    const TObjectFile* choice = ReferenceChoice(makefile, *makefile.Overlays.back());
    QCOMPARE(choice ? choice->Name : QString(), chosen);
}

void OverlayPackerTest::newOverlayNameTakesLowestFreeNumber() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: | OV1: | OV3: | OV10:"));
    QCOMPARE(NewOverlayName(makefile), QStringLiteral("OV2"));
    // Names are compared exactly: "OV02" does not take the place of "OV2".
    Build(makefile, QStringLiteral("OV1: | OV02:"));
    QCOMPARE(NewOverlayName(makefile), QStringLiteral("OV2"));
}

void OverlayPackerTest::moveObjectFileRefusesInconsistentCalls() {
    TMakefile makefile;
    Build(makefile, QStringLiteral("OV1: a.o=1 a.o=2 | OV2: b.o=3"));
    TOverlay& ov1 = *makefile.Overlays[0];
    TOverlay& ov2 = *makefile.Overlays[1];
    TObjectFile* b = ov2.ObjectFiles.front();

    QCOMPARE(MessageOf([&] { MoveObjectFile(b, ov1, ov2); }),
             QStringLiteral("objectfile \"b.o\" not in overlay \"OV1\""));
    QCOMPARE(MessageOf([&] { MoveObjectFile(b, ov2, ov2); }),
             QStringLiteral("objectfile \"b.o\" already in overlay \"OV2\""));
    QCOMPARE(Layout(makefile), QStringLiteral("OV1: a.o a.o | OV2: b.o"));

    // Membership is by identity: of two files named a.o only the one given moves.
    TObjectFile* second = ov1.ObjectFiles[1];
    MoveObjectFile(second, ov1, ov2);
    QCOMPARE(Layout(makefile), QStringLiteral("OV1: a.o | OV2: b.o a.o"));
    QCOMPARE(ov2.ObjectFiles.back(), second);
}

QTEST_GUILESS_MAIN(OverlayPackerTest)
#include "OverlayPackerTest.moc"
