#include "FewestMoves.h"
#include "ExhaustivePacker.h"
#include "FewestMovesCheck.h"
#include "MakefileReader.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "PackChecks.h"
#include "Request.h"
#include "RequestSteps.h"
#include "SizeListing.h"

#include <QFile>
#include <QRandomGenerator>

#include <QTest>

using namespace fixture;

namespace {

/// A listing that names every object file of `makefile`, so that only the packing warns.
/// The warnings about the packing itself: BASE too small or an empty overlay.
QStringList PackingWarnings(const TMakefile& makefile) {
    QStringList kinds;
    for (const TWarning& warning : CheckPackedMakefile(makefile, FullListing(makefile)))
        if (WarningKindName(warning.Kind) == u"base-below-minimum" ||
            WarningKindName(warning.Kind) == u"empty-overlay")
            kinds.append(WarningKindName(warning.Kind));
    return kinds;
}

/// A small random kernel near the limits: CONF, BASE and a few overlays, at most five object
/// files that may move, some of 0 bytes, some of one size, scb.o anywhere.
QString RandomKernel(QRandomGenerator& random, int& enlargement) {
    enlargement = random.bounded(3000, 6000);
    QStringList groups{QStringLiteral("CONF: c.o=%1").arg(random.bounded(4000))};
    QString base = QStringLiteral("BASE: k.o=%1").arg(random.bounded(38000, 50000));
    QList<int> numbers{1, 2, 3, 4};
    QStringList overlays;
    for (int count = random.bounded(4); count > 0; --count)
        overlays.append(
            QStringLiteral("OV%1:").arg(numbers.takeAt(random.bounded(numbers.size()))));
    const int files = random.bounded(5);
    // Files of one size and as many functions, interchangeable in every group.
    const int common = random.bounded(1000, 6000);
    const int commonSymbols = random.bounded(3);
    for (int i = 0; i < files; ++i) {
        const int kind = random.bounded(10);
        const int size = kind == 0   ? 0
                         : kind == 1 ? 64 * random.bounded(1, 129)
                         : kind == 2 ? random.bounded(8100, 9500)
                         : kind <= 4 ? common
                                     : random.bounded(1, 8192);
        // Global functions that the linker gives thunks in BASE when the file is in an
        // overlay; at times more thunk bytes than text. A file without text has none.
        const int symbols = size == 0                ? 0
                            : kind == 3              ? commonSymbols
                            : random.bounded(8) == 0 ? 40
                                                     : random.bounded(6);
        const QString file = QStringLiteral(" f%1.o=%2:%3").arg(i).arg(size).arg(symbols);
        const qsizetype where = random.bounded(overlays.size() + 1);
        if (where == overlays.size())
            base += file;
        else
            overlays[where] += file;
    }
    const int pinnedSize = random.bounded(3) * 500;
    const QString pinned =
        QStringLiteral(" scb.o=%1:%2").arg(pinnedSize).arg(pinnedSize > 0 ? random.bounded(3) : 0);
    const qsizetype pinnedWhere = random.bounded(overlays.size() + 2);
    if (pinnedWhere == 0)
        groups[0] += pinned;
    else if (pinnedWhere == 1)
        base += pinned;
    else
        overlays[pinnedWhere - 2] += pinned;
    groups.append(base);
    groups += overlays;
    return groups.join(QStringLiteral(" | "));
}

} // namespace

class FewestMovesTest : public QObject {
    Q_OBJECT

private slots:
    void packs_data();
    void packs();
    void packsWhereTheRulesFallShort_data();
    void packsWhereTheRulesFallShort();
    void failsWithoutChangingTheModel_data();
    void failsWithoutChangingTheModel();
    void timeLimitGivesAValidUnprovenPacking();
    void keptFilesStay_data();
    void keptFilesStay();
    void gapText_data();
    void gapText();
    void limitOfTheWholeRunSpentBeforeTheSearch();
    void hardShapes_data();
    void hardShapes();
    void hundredThousandMovableFiles_data();
    void hundredThousandMovableFiles();
    void exampleKernel();
    void agreesWithTryingEveryAssignment();
    void pinnedFilesStayUnderBothStrategies_data();
    void pinnedFilesStayUnderBothStrategies();
};

void FewestMovesTest::packs_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("enlargement");
    QTest::addColumn<QString>("expected"); // the layout after packing
    QTest::addColumn<int>("moves");

    // BASE: 1000 + 40000 + 4200 = 45200 before; big.o fits into no overlay.
    QTest::newRow("file too big for an overlay goes to BASE")
        << "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100" << 4200
        << "CONF: scb.o | BASE: k.o big.o | OV1: a.o" << 1;
    QTest::newRow("valid kernel stays as it is")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=8192 | OV2: b.o=1" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o" << 0;
    // OV2 is not defined: the one file of OV3 moves down and the new group follows the others.
    QTest::newRow("empty overlay number filled")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=100 | OV3: b.o=8000 c.o=8000" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: a.o | OV3: b.o | OV2: c.o" << 1;
    QTest::newRow("lone overlay file goes to BASE to close a gap")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: | OV2: a.o=100" << 4200
        << "CONF: scb.o | BASE: k.o a.o | OV1: | OV2:" << 1;
    QTest::newRow("defined empty overlay filled from above")
        << "CONF: scb.o=1000 | BASE: k.o=52000 | OV1: | OV2: a.o=200" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: a.o | OV2:" << 1;
    // BASE (57200) takes nothing more here. An overlay of 0-byte files counts as empty, and
    // 0-byte files never move.
    QTest::newRow("overlay of 0-byte files is empty")
        << "CONF: scb.o=1000 | BASE: k.o=52000 | OV1: z.o=0 | OV2: a.o=200 z2.o=0" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: z.o a.o | OV2: z2.o" << 1;
    QTest::newRow("only 0-byte overlays need nothing")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: z.o=0 | OV3: z2.o=0" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: z.o | OV3: z2.o" << 0;
    // BASE is full (57344): both of OV1's files end its excess of 100; the larger one stays.
    QTest::newRow("tie: the smaller of two files that end the excess moves")
        << "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=5092 b.o=200 c.o=3000" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: a.o c.o | OV2: b.o" << 1;
    QTest::newRow("tie: of equal files the later one moves")
        << "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=4100 b.o=4100" << 4200
        << "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o" << 1;
    QTest::newRow("tie: of equal destinations the lower number")
        << "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=8000 b.o=300 | OV3: c.o=7000 | "
           "OV2: d.o=7000"
        << 4200 << "CONF: scb.o | BASE: k.o | OV1: a.o | OV3: c.o | OV2: d.o b.o" << 1;
    // Two files must leave BASE (excess 3000); of the pairs that do it, the one that leaves
    // BASE largest wins (57280 with 2000 + 1100 against 57152 with 2000 + 1200).
    QTest::newRow("largest BASE among the fewest moves")
        << "CONF: scb.o=1000 | BASE: k.o=49944 s.o=2000 t.o=1200 u.o=1100 v.o=900 | OV1:" << 4200
        << "CONF: scb.o | BASE: k.o t.o v.o | OV1: s.o u.o" << 2;
}

void FewestMovesTest::packs() {
    QFETCH(QString, groups);
    QFETCH(int, enlargement);
    QFETCH(QString, expected);
    QFETCH(int, moves);

    TMakefile makefile;
    Build(makefile, groups, enlargement);
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile);

    QCOMPARE(result.Outcome, TSearchOutcome::Proven);
    QCOMPARE(Layout(makefile), expected);
    QCOMPARE(result.Moves, moves);
    QCOMPARE(result.LowerBound, moves);
    QCOMPARE(MovesFrom(makefile, start), moves);
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(result.BaseAfter,
             makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("BASE"), true)));
    QCOMPARE(PackingWarnings(makefile), QStringList());
}

void FewestMovesTest::packsWhereTheRulesFallShort_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("byTheRules"); // the rules' error, or the warning they leave
    QTest::addColumn<QString>("expected");

    QTest::newRow("the rules stop with an error")
        << "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100"
        << "Can remove no more object files from overlay \"OV1\"?!"
        << "CONF: scb.o | BASE: k.o big.o | OV1: a.o";
    QTest::newRow("the rules leave BASE too small")
        << "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: a.o=4000 b.o=3000"
        << "base-below-minimum"
        << "CONF: scb.o | BASE: k.o a.o | OV1: b.o";
    QTest::newRow("the rules leave an empty overlay")
        << "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=100 | OV3: b.o=100"
        << "empty-overlay"
        << "CONF: scb.o | BASE: k.o b.o | OV1: a.o | OV3:";
}

void FewestMovesTest::packsWhereTheRulesFallShort() {
    QFETCH(QString, groups);
    QFETCH(QString, byTheRules);
    QFETCH(QString, expected);

    TMakefile rules;
    Build(rules, groups);
    const QString error = MessageOf([&] { PackOverlays(rules); });
    QCOMPARE(error == u"<no error>" ? PackingWarnings(rules).join(u' ') : error, byTheRules);

    TMakefile makefile;
    Build(makefile, groups);
    const TStartLayout start = StartLayout(makefile);
    QCOMPARE(PackFewestMoves(makefile).Outcome, TSearchOutcome::Proven);
    QCOMPARE(Layout(makefile), expected);
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(PackingWarnings(makefile), QStringList());
}

void FewestMovesTest::failsWithoutChangingTheModel_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("message"); // of the error raised, or of the result Impossible

    // Proofs that no packing exists.

    QTest::newRow("BASE can never be large enough")
        << "CONF: scb.o=1000 | BASE: k.o=30000 | OV1: a.o=8000 | OV2: b.o=5000"
        << "No packing exists: BASE comes to at most 48256 bytes with every object file that "
           "may move in it, and it must be above 49152";
    QTest::newRow("files too big for any overlay overflow BASE")
        << "CONF: scb.o=1000 | BASE: k.o=45000 | OV1: big.o=8193 a.o=100"
        << "No packing exists: CONF, the enlargement and the object files too big for any "
           "overlay (above 8192 bytes) make BASE 58432 bytes, above 57344";
    QTest::newRow("scb.o overflows its overlay")
        << "CONF: | BASE: k.o=46000 | OV1: scb.o=8200"
        << "No packing exists: scb.o cannot leave OV1 and makes it 8256 bytes, above 8192";
    QString sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += QStringLiteral(" a%1.o=8000").arg(i);
    QTest::newRow("the total does not fit")
        << "CONF: scb.o=1000 | BASE: k.o=50000 | OV1:" + sixteen + " b.o=5000"
        << "No packing exists: BASE and the overlays must hold 188200 bytes, CONF and the "
           "enlargement counted, and together they hold at most 180224";
    // 146 files of about 1000 bytes: an overlay holds 8 of them, BASE 24 beside CONF and the
    // enlargement, so 144 places for 146 files.
    QString many = QStringLiteral("CONF: scb.o=28644 | BASE:");
    for (int group = 0; group < 16; ++group) {
        if (group > 0)
            many += QStringLiteral(" | OV%1:").arg(group);
        for (int i = group; i < 146; i += 16)
            many += QStringLiteral(" f%1.o=%2").arg(i).arg(1000 + 2 * (i % 3 == 0));
    }
    QTest::newRow("too many files") << many
                                    << "No packing exists: 146 object files may move, and BASE "
                                       "has room for at most 24 of them and OV1 to OV15 "
                                       "together for at most 120";
    // Every sum allows it, but OV1 must be used below scb.o's OV2 and only k.o could go.
    QTest::newRow("no way fits")
        << "CONF: c.o=1000 | BASE: k.o=45000 | OV2: scb.o=100"
        << "No packing exists: no way of moving the object files keeps BASE above 49152 bytes "
           "and within 57344, every overlay within 8192 and the used overlays numbered from "
           "OV1 without gaps";

    // Models that the search cannot take.
    const QString onlySome = QStringLiteral(
        "cannot be packed with the fewest moves: only CONF, NCONF, BASE and OV1 to OV15 can");
    for (const char* name : {"OV16", "OV01", "OVX", "OV", "OV0"})
        QTest::newRow(name) << QStringLiteral("CONF: scb.o=1 | BASE: k.o=50000 | %1: a.o=1")
                                   .arg(QLatin1String(name))
                            << QStringLiteral("Overlay \"%1\" ").arg(QLatin1String(name)) +
                                   onlySome;
    QTest::newRow("group named twice")
        << "CONF: scb.o=1 | BASE: k.o=50000 | OV1: a.o=1 | OV1: b.o=1"
        << "Overlay \"OV1\" is defined twice: the fewest-moves packing needs one group of each "
           "name";
    QTest::newRow("negative size")
        << "CONF: scb.o=1 | BASE: k.o=50000 | OV1: a.o=-64"
        << "Object file \"a.o\" has a negative text size (-64): the fewest-moves packing "
           "cannot take it";
    QTest::newRow("no scb.o") << "CONF: c.o=1 | BASE: k.o=50000"
                              << "Object file \"scb.o\" not found";
    QTest::newRow("no CONF") << "BASE: scb.o=1 k.o=50000"
                             << "Overlay \"CONF\" not found";
    QTest::newRow("no BASE") << "CONF: scb.o=1 | OV1: k.o=5000"
                             << "Overlay \"BASE\" not found";
}

void FewestMovesTest::failsWithoutChangingTheModel() {
    QFETCH(QString, groups);
    QFETCH(QString, message);

    TMakefile makefile;
    Build(makefile, groups);
    const QString before = Layout(makefile);
    TSearchResult result;
    const QString raised = MessageOf([&] { result = PackFewestMoves(makefile); });
    if (raised == u"<no error>") {
        QCOMPARE(result.Outcome, TSearchOutcome::Impossible);
        QCOMPARE(result.Message, message);
        QCOMPARE(result.BaseAfter, result.BaseBefore);
    } else {
        QCOMPARE(raised, message);
    }
    QCOMPARE(Layout(makefile), before);
}

void FewestMovesTest::timeLimitGivesAValidUnprovenPacking() {
    // BASE is 20 KiB over its maximum with forty files of distinct sizes: many packings with
    // the fewest moves to look through. With no time at all the search stops at its first
    // node, the greedy packing stands in, and the first lower bound is all that is proven.
    QString groups = QStringLiteral("CONF: scb.o=1000 | BASE:");
    for (int i = 0; i < 40; ++i)
        groups += QStringLiteral(" b%1.o=%2").arg(i).arg(1201 + 37 * i);
    for (int i = 1; i <= 6; ++i)
        groups += QStringLiteral(" | OV%1: o%1.o=%2").arg(i).arg(4000 + 311 * i);
    TMakefile makefile;
    Build(makefile, groups, 0);
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile, std::chrono::milliseconds(0));

    QCOMPARE(result.Outcome, TSearchOutcome::BestFound);
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(result.Moves, MovesFrom(makefile, start));
    QVERIFY(result.LowerBound > 0);
    QVERIFY(result.LowerBound <= result.Moves);
    QVERIFY(result.Message.startsWith(u"Time ran out"));
    QCOMPARE(result.Gap, GapText(result.Moves, result.LowerBound));
}

void FewestMovesTest::keptFilesStay_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("expected"); // the layout after packing; empty: no packing exists

    // BASE is 57700 bytes, 356 over: c.o leaves, or where it stays b.o, which leaves BASE
    // larger than a.o would.
    QTest::newRow("none kept") << QString() << "CONF: scb.o | BASE: k.o a.o b.o | OV1: d.o c.o";
    QTest::newRow("the best leaver kept")
        << QStringLiteral("c.o") << "CONF: scb.o | BASE: k.o a.o c.o | OV1: d.o b.o";
    QTest::newRow("every leaver kept") << QStringLiteral("a.o b.o c.o") << QString();
}

void FewestMovesTest::keptFilesStay() {
    QFETCH(QString, kept);
    QFETCH(QString, expected);

    TMakefile makefile;
    Build(makefile,
          QStringLiteral("CONF: scb.o=1000 | BASE: k.o=44000 a.o=4000 b.o=3500 c.o=1000 | OV1: "
                         "d.o=100"),
          4200);
    const QStringList names = kept.split(u' ', Qt::SkipEmptyParts);
    AddPins(makefile, names);
    const TSearchResult result = PackFewestMoves(makefile);

    if (expected.isEmpty()) {
        QCOMPARE(result.Outcome, TSearchOutcome::Impossible);
        return;
    }
    QCOMPARE(result.Outcome, TSearchOutcome::Proven);
    QCOMPARE(Layout(makefile), expected);
    for (const QString& name : names)
        QVERIFY(!makefile.FindObjectFile(name, true)->Movable);
}

void FewestMovesTest::gapText_data() {
    QTest::addColumn<int>("moves"); // -1: no packing found
    QTest::addColumn<int>("lowerBound");
    QTest::addColumn<QString>("text");
    QTest::newRow("a gap") << 15 << 11 << QStringLiteral("15 moves; at least 11 are needed");
    QTest::newRow("one move") << 1 << 1 << QStringLiteral("1 move; at least 1 is needed");
    QTest::newRow("no packing") << -1 << 11
                                << QStringLiteral("no packing found; at least 11 moves are needed");
    QTest::newRow("no packing, one move")
        << -1 << 1 << QStringLiteral("no packing found; at least 1 move is needed");
}

void FewestMovesTest::gapText() {
    QFETCH(int, moves);
    QFETCH(int, lowerBound);
    QFETCH(QString, text);
    QCOMPARE(GapText(moves < 0 ? std::nullopt : std::optional<int>(moves), lowerBound), text);
}

void FewestMovesTest::limitOfTheWholeRunSpentBeforeTheSearch() {
    // The run began long before the search: reading the inputs used up its limit, which the
    // message says, and the model stays as it was.
    TMakefile makefile;
    Build(makefile, QStringLiteral("CONF: scb.o=1000 | BASE: a.o=50000 b.o=7000 | OV1: c.o=100"),
          0);
    const QString before = Layout(makefile);
    const auto started = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    const TSearchResult result =
        PackFewestMoves(makefile, std::chrono::milliseconds(1000), started);

    QCOMPARE(result.Outcome, TSearchOutcome::NoneFound);
    QVERIFY2(result.Message.startsWith(u"No packing found in 1000 ms: reading the 4 object files "
                                       u"and setting up the search took "),
             qPrintable(result.Message));
    QVERIFY(result.Message.endsWith(u"the input is too large for this time limit"));
    QCOMPARE(result.Gap, GapText(std::nullopt, result.LowerBound));
    QCOMPARE(Layout(makefile), before);
}

void FewestMovesTest::hardShapes_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("outcome"); // a TSearchOutcome
    QTest::addColumn<int>("moves");   // for Proven

    // Only OV13 and OV14 are used and BASE is 3000 bytes over: OV1 ... OV12 must each get a
    // file, which a bound that waits for the files above to be decided does not see.
    QString high = QStringLiteral("CONF: c.o=3000 | BASE: scb.o=1000 k.o=9359");
    for (int i = 0; i < 10; ++i)
        high += QStringLiteral(" b%1.o=%2").arg(i).arg(3500 + 173 * i);
    high += QStringLiteral(" | OV13:");
    for (int i = 0; i < 6; ++i)
        high += QStringLiteral(" p%1.o=%2").arg(i).arg(600 + 97 * i);
    high += QStringLiteral(" | OV14:");
    for (int i = 0; i < 5; ++i)
        high += QStringLiteral(" q%1.o=%2").arg(i).arg(700 + 89 * i);
    QTest::newRow("only high overlays used") << high << int(TSearchOutcome::Proven) << 12;

    // All fifteen overlays within 60 to 158 bytes of full and BASE 1200 bytes over: room must
    // be made by moves between the overlays, and the search stops with a packing in time.
    QString full = QStringLiteral("CONF: c.o=3000 | BASE: scb.o=1000 k.o=9844");
    for (int i = 0; i < 12; ++i)
        full += QStringLiteral(" b%1.o=%2").arg(i).arg(2000 + 250 * i);
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        full += QStringLiteral(" | OV%1:").arg(number);
        qint64 left = kOverlayMaxSize - 60 - (number * 37) % 99;
        for (int i = 0; left > 0; ++i) {
            const qint64 size = std::min<qint64>(left, 300 + (number * 131 + i * 577) % 1500);
            full += QStringLiteral(" o%1_%2.o=%3").arg(number).arg(i).arg(size);
            left -= size;
        }
    }
    QTest::newRow("every overlay nearly full") << full << int(TSearchOutcome::BestFound) << 0;

    // scb.o keeps OV12 in use, so OV1 ... OV11 need a file each, and BASE is then too small.
    QString pinned = QStringLiteral("CONF: c.o=3000 | BASE:");
    for (int i = 0; i < 12; ++i)
        pinned += QStringLiteral(" b%1.o=%2").arg(i).arg(3000 + 127 * i);
    pinned += QStringLiteral(" | OV12: scb.o=1000");
    QTest::newRow("scb.o pinned high") << pinned << int(TSearchOutcome::Impossible) << 0;
}

void FewestMovesTest::hardShapes() {
    QFETCH(QString, groups);
    QFETCH(int, outcome);
    QFETCH(int, moves);

    TMakefile makefile;
    Build(makefile, groups);
    const TStartLayout start = StartLayout(makefile);
    // A proof ends the search as soon as it stands; the limit only keeps a slow machine (or a
    // sanitizer build) from turning a proof into a time-out. `make bench` times the shapes.
    const bool proof = TSearchOutcome(outcome) != TSearchOutcome::BestFound;
    const TSearchResult result =
        PackFewestMoves(makefile, proof ? std::chrono::seconds(60) : kDefaultSearchTime);

    switch (TSearchOutcome(outcome)) {
    case TSearchOutcome::Proven:
        QCOMPARE(result.Outcome, TSearchOutcome::Proven);
        QCOMPARE(result.Moves, moves);
        break;
    case TSearchOutcome::BestFound:
        // Proven would be welcome too; what matters is a packing.
        QVERIFY(result.Outcome == TSearchOutcome::BestFound ||
                result.Outcome == TSearchOutcome::Proven);
        QVERIFY(result.LowerBound <= result.Moves);
        break;
    default:
        QCOMPARE(result.Outcome, TSearchOutcome(outcome));
        return;
    }
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(MovesFrom(makefile, start), result.Moves);
}

void FewestMovesTest::hundredThousandMovableFiles_data() {
    QTest::addColumn<QString>("base"); // BASE and what stands beside it
    QTest::addColumn<int>("lowerBound");

    constexpr int kFiles = 100000;
    QString ones;
    ones.reserve(qsizetype(kFiles) * 12);
    for (int i = 0; i < kFiles; ++i)
        ones += QStringLiteral(" f%1.o=1").arg(i);
    // Half the files must leave BASE, one byte each.
    QTest::newRow("half of BASE leaves")
        << QStringLiteral("CONF: c.o=%1 scb.o=0 | BASE:").arg(kBaseMaxSize - 4200 - kFiles / 2) +
               ones
        << kFiles / 2;
    // The rules fail on drv.o; only BASE can take it, and 9000 more files must leave for it.
    QTest::newRow("a driver too large for any overlay")
        << QStringLiteral("CONF: c.o=3000 | BASE: scb.o=1000") + ones.left(ones.size() * 4 / 10) +
               QStringLiteral(" | OV1: drv.o=9000")
        << 0;
}

void FewestMovesTest::hundredThousandMovableFiles() {
    QFETCH(QString, base);
    QFETCH(int, lowerBound);

    // The search keeps its own stack: no depth of files overflows the machine's.
    TMakefile makefile;
    Build(makefile, base);
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile);

    QVERIFY(result.Outcome == TSearchOutcome::Proven ||
            result.Outcome == TSearchOutcome::BestFound);
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(MovesFrom(makefile, start), result.Moves);
    QVERIFY(result.LowerBound >= lowerBound);
    QVERIFY(result.LowerBound <= result.Moves);
}

void FewestMovesTest::exampleKernel() {
    TMakefile makefile;
    for (const char* name : {"Makefile", "size.txt"}) {
        QFile file(QStringLiteral(OVLPACK_EXAMPLES_DIR "/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TextLines lines = SplitLines(QString::fromUtf8(file.readAll()));
        if (makefile.Overlays.empty())
            ParseMakefile(makefile, lines);
        else
            ParseSizeListing(makefile, lines);
    }
    makefile.Enlargement = 4200;
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile);

    QCOMPARE(result.Outcome, TSearchOutcome::Proven);
    QCOMPARE(result.BaseBefore, 58368);
    QCOMPARE(FewestMovesFault(makefile, start), QString());
    QCOMPARE(PackingWarnings(makefile), QStringList());
    // Two moves, as by the rules, but BASE ends full and the free OV6 is used: kern_descrip.o
    // goes there and kern_sig2.o of the over-full OV8 takes its place in BASE.
    QCOMPARE(result.Moves, 2);
    QCOMPARE(result.BaseAfter, 57344);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("BASE"), true)->ObjectFiles.back()->Name,
             QStringLiteral("kern_sig2.o"));
    QCOMPARE(Layout(makefile).section(QStringLiteral(" | "), -1),
             QStringLiteral("OV6: kern_descrip.o"));
}

void FewestMovesTest::agreesWithTryingEveryAssignment() {
    QRandomGenerator random(2011);
    // Pins of their own, so that the kernels stay those of the rounds without them.
    QRandomGenerator pinning(35);
    int packed = 0;
    for (int round = 0; round < 600; ++round) {
        int enlargement = 0;
        const QString groups = RandomKernel(random, enlargement);
        // Every other round pins some of the files, scb.o and names of no group at times:
        // the optimum is then the one under the pins.
        QStringList pins;
        for (const char16_t* name : {u"f0.o", u"f1.o", u"f2.o", u"f3.o", u"f4.o", u"scb.o"})
            if (round % 2 == 1 && pinning.bounded(3) == 0)
                pins.append(QString::fromUtf16(name));
        TMakefile makefile;
        Build(makefile, groups, enlargement);
        makefile.Pins = pins;
        const TStartLayout start = StartLayout(makefile);
        const TSearchResult result = PackFewestMoves(makefile);
        TMakefile reference;
        Build(reference, groups, enlargement);
        reference.Pins = pins;
        const TExhaustiveAnswer expected = ExhaustivePack(reference);

        const QByteArray what = (groups + QStringLiteral(" pins: ") + pins.join(u' ')).toUtf8();
        QVERIFY2(result.Outcome ==
                     (expected.Found ? TSearchOutcome::Proven : TSearchOutcome::Impossible),
                 what);
        QVERIFY2(Layout(makefile) == Layout(reference), what);
        if (!expected.Found)
            continue;
        ++packed;
        QVERIFY2(result.Moves == expected.Moves, what);
        QVERIFY2(result.BaseAfter == expected.BaseEffective, what);
        QVERIFY2(FewestMovesFault(makefile, start).isEmpty(), what);
        QVERIFY2(PackingWarnings(makefile).isEmpty(), what);
    }
    // The kernels are near their limits: both outcomes come up often.
    QVERIFY(packed > 100);
    QVERIFY(packed < 550);
}

void FewestMovesTest::pinnedFilesStayUnderBothStrategies_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("pins");
    QTest::addColumn<QString>("byTheRules"); // the layout after packing, or the error
    QTest::addColumn<QString>("bySearch");   // the same; an error with a pinned file fixed
                                             // ends with what the pins did
    QTest::addColumn<QString>("inTheWay");   // PinsInTheWay, where the rules fail

    // BASE 57920, over by 576: a.o (the smallest that ends it, and the one that leaves BASE
    // largest) is pinned, so b.o leaves instead.
    const QString base =
        QStringLiteral("CONF: scb.o=1000 | BASE: k.o=50000 a.o=1200 b.o=1500 | OV1: x.o=100");
    QTest::newRow("pinned in BASE: the next file leaves")
        << base << "a.o"
        << "CONF: scb.o | BASE: k.o a.o | OV1: x.o b.o"
        << "CONF: scb.o | BASE: k.o a.o | OV1: x.o b.o"
        << "";
    QTest::newRow("a pin on an unknown file changes nothing")
        << base << "nosuch.o"
        << "CONF: scb.o | BASE: k.o b.o | OV1: x.o a.o"
        << "CONF: scb.o | BASE: k.o b.o | OV1: x.o a.o"
        << "";
    // OV1 9024, over by 832. The rules take the smallest that ends it, the search the one
    // that fills BASE most.
    const QString overlay =
        QStringLiteral("CONF: scb.o=1000 | BASE: k.o=44000 | OV1: a.o=5000 b.o=4000");
    QTest::newRow("pinned in an overlay, rules") << overlay << "b.o"
                                                 << "CONF: scb.o | BASE: k.o | OV1: b.o | OV2: a.o"
                                                 << "CONF: scb.o | BASE: k.o a.o | OV1: b.o"
                                                 << "";
    QTest::newRow("pinned in an overlay, search") << overlay << "a.o"
                                                  << "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o"
                                                  << "CONF: scb.o | BASE: k.o b.o | OV1: a.o"
                                                  << "";
    QTest::newRow("every file of the over-full overlay pinned")
        << overlay << "a.o b.o"
        << "Can remove no more object files from overlay \"OV1\"?!"
        << "No packing exists: the object files that cannot leave OV1 make it 9024 bytes, above "
           "8192"
        << "b.o";
    // Without the pin the rules fail as well (big.o fits nowhere): no pin is in the way. With
    // it BASE cannot take big.o, and the search says what BASE then lacks.
    QTest::newRow("a file too big for any overlay pinned in one")
        << "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100"
        << "big.o"
        << "Can remove no more object files from overlay \"OV1\"?!"
        << "No packing exists: BASE comes to at most 45312 bytes with every object file that may "
           "move in it, and it must be above 49152"
        << "";
    // BASE 57408: k.o fits into no overlay, and a.o, which would do, is pinned.
    QTest::newRow("the one file that could leave BASE pinned")
        << "CONF: scb.o=1000 | BASE: k.o=51000 a.o=1200 | OV1: x.o=100"
        << "a.o"
        << "Can remove no more object files from overlay \"BASE\"?!"
        << "No packing exists: CONF, the enlargement and the object files too big for any "
           "overlay (above 8192 bytes) make BASE 57408 bytes, above 57344"
        << "a.o";
}

void FewestMovesTest::pinnedFilesStayUnderBothStrategies() {
    QFETCH(QString, groups);
    QFETCH(QString, pins);
    QFETCH(QString, byTheRules);
    QFETCH(QString, bySearch);
    QFETCH(QString, inTheWay);
    const QStringList pinned = pins.split(u' ');
    const QString pinnedSuffix =
        QStringLiteral(", the pinned object files staying in their groups");

    TMakefile rules;
    Build(rules, groups);
    rules.Pins = pinned;
    TMakefile asRead;
    CopyModel(rules, asRead);
    const QString error = MessageOf([&] { PackOverlays(rules); });
    QCOMPARE(error == u"<no error>" ? Layout(rules) : error, byTheRules);
    if (error != u"<no error>")
        QCOMPARE(PinsInTheWay(asRead).join(u' '), inTheWay);

    TMakefile search;
    Build(search, groups);
    search.Pins = pinned;
    const TStartLayout start = StartLayout(search);
    const TSearchResult result = PackFewestMoves(search);
    if (result.Outcome == TSearchOutcome::Proven) {
        QCOMPARE(Layout(search), bySearch);
        QCOMPARE(FewestMovesFault(search, start), QString());
    } else {
        QCOMPARE(result.Outcome, TSearchOutcome::Impossible);
        QCOMPARE(result.Message, bySearch + pinnedSuffix);
    }

    // A pin names every file of that name, and one of no group is a warning.
    for (const QString& name : pinned) {
        const bool known = search.FindObjectFile(name, false) != nullptr;
        const std::vector<TWarning> warnings = CheckPackedMakefile(search, FullListing(search));
        const bool warned = std::any_of(warnings.begin(), warnings.end(), [&](const TWarning& w) {
            return w.Kind == TWarningKind::UnknownPin && w.Message.contains(name);
        });
        QCOMPARE(warned, !known);
    }
}

QTEST_GUILESS_MAIN(FewestMovesTest)
#include "FewestMovesTest.moc"
