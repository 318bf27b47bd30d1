#include "PackingProblem.h"
#include "BaseFill.h"
#include "FewestMovesSearch.h"
#include "ProblemOracle.h"
#include "Repacking.h"
#include "StartPacking.h"

#include <QRandomGenerator>

#include <QTest>

#include <bit>
#include <chrono>

using namespace fixture;

namespace {

/// A small random problem near the limits: at most five items, some too large for an
/// overlay, some of nearly one size, some with more thunk bytes than text, now and then a
/// fixed scb.o in an overlay.
TPackingProblem RandomProblem(QRandomGenerator& random) {
    TPackingProblem problem;
    const int homes = random.bounded(1, 5); // BASE and OV1 ... OV(homes - 1)
    problem.Fixed[0] = random.bounded(36000, 56000);
    if (random.bounded(6) == 0) {
        const int pinned = random.bounded(1, 6);
        problem.Fixed[pinned] = random.bounded(200, 8500);
        problem.FixedUsed[pinned] = true;
    }
    const int count = random.bounded(1, 6);
    const int common = random.bounded(1500, 4500); // for items of nearly one size
    for (int i = 0; i < count; ++i) {
        TPackingProblem::Item item;
        const int kind = random.bounded(6);
        item.Size = kind == 0   ? random.bounded(8193, 12000)
                    : kind == 1 ? common + 2 * random.bounded(0, 20)
                    : kind == 2 ? random.bounded(7000, 8192)
                                : random.bounded(1, 6000);
        item.ThunkBytes = random.bounded(8) == 0 ? item.Size + 8 * qint64(random.bounded(1, 40))
                                                 : 8 * qint64(random.bounded(0, 6));
        item.Home = random.bounded(homes);
        problem.Items.push_back(item);
    }
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

/// A small problem with nearly full overlays: one or two items in each of up to three, BASE
/// over its limit by a little, with small items of its own that the overlays' room may take
/// whole or only after an exchange.
TPackingProblem NearlyFullProblem(QRandomGenerator& random) {
    TPackingProblem problem;
    const int overlays = random.bounded(1, 4);
    int count = 0;
    for (int group = 1; group <= overlays && count < 4; ++group) {
        const int items = std::min(random.bounded(1, 3), 4 - count);
        qint64 left = kOverlayMaxSize - 2 * qint64(random.bounded(0, 300));
        for (int k = 0; k < items; ++k, ++count) {
            const qint64 size =
                k + 1 == items ? left : 2 * qint64(random.bounded(50, int(left / 2)));
            left -= size;
            problem.Items.push_back({size, group, 8 * qint64(random.bounded(0, 30))});
        }
    }
    qint64 inBase = 0;
    for (int k = random.bounded(1, 3); k > 0 && count < 5; --k, ++count) {
        problem.Items.push_back(
            {2 * qint64(random.bounded(30, 500)), 0, 8 * qint64(random.bounded(0, 10))});
        inBase += problem.Items.back().BaseSize();
    }
    for (const TPackingProblem::Item& item : problem.Items)
        if (item.Home != 0)
            inBase += item.ThunkBytes;
    problem.Fixed[0] = kBaseMaxSize + random.bounded(-100, 800) - inBase;
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

QString Describe(const TPackingProblem& problem) {
    QStringList parts{QStringLiteral("fixed BASE %1").arg(problem.Fixed[0])};
    for (int group = 1; group < kPackingGroups; ++group)
        if (problem.FixedUsed[group])
            parts.append(QStringLiteral("fixed OV%1 %2").arg(group).arg(problem.Fixed[group]));
    for (const TPackingProblem::Item& item : problem.Items)
        parts.append(QStringLiteral("%1 (thunks %2) in %3")
                         .arg(item.Size)
                         .arg(item.ThunkBytes)
                         .arg(item.Home));
    return parts.join(QStringLiteral(", "));
}

/// A problem too large to try every packing of, for the repacking: up to 40 items over BASE
/// and up to eight overlays, BASE over by up to a few thousand bytes.
TPackingProblem LargerProblem(QRandomGenerator& random) {
    TPackingProblem problem;
    const int homes = random.bounded(2, 9);
    const int count = random.bounded(8, 41);
    qint64 inBase = 0;
    for (int i = 0; i < count; ++i) {
        TPackingProblem::Item item;
        item.Size = 2 * qint64(random.bounded(20, 2000));
        item.ThunkBytes =
            random.bounded(10) == 0 ? item.Size + 8 : 8 * qint64(random.bounded(0, 9));
        item.Home = random.bounded(homes);
        inBase += item.Home == 0 ? item.BaseSize() : item.ThunkBytes;
        problem.Items.push_back(item);
    }
    problem.Fixed[0] = std::max<qint64>(kBaseMinSize + 2000 - inBase,
                                        kBaseMaxSize + random.bounded(-500, 4000) - inBase);
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

/// Six items over BASE and two overlays near their limits: four of BASE of one size and
/// different thunks, two that each overlay has room for, now and then with more thunk bytes
/// than text, and BASE over by more than one of them, so that the search meets one state by
/// many paths.
TPackingProblem ManyPathsProblem(QRandomGenerator& random) {
    TPackingProblem problem;
    const qint64 size = 2 * qint64(random.bounded(300, 1500));
    for (int i = 0; i < 4; ++i)
        problem.Items.push_back({size, 0, 8 * qint64(random.bounded(0, 4))});
    for (int i = 0; i < 2; ++i) {
        const qint64 other = 2 * qint64(random.bounded(50, 1500));
        const qint64 thunks = random.bounded(3) == 0 ? other + 8 * qint64(random.bounded(1, 30))
                                                     : 8 * qint64(random.bounded(0, 4));
        problem.Items.push_back({other, random.bounded(3), thunks});
    }
    for (int group = 1; group <= 2; ++group) {
        problem.Fixed[std::size_t(group)] =
            kOverlayMaxSize - size * random.bounded(1, 3) - 2 * qint64(random.bounded(0, 200));
        problem.FixedUsed[std::size_t(group)] = true;
    }
    qint64 inBase = 0;
    for (const TPackingProblem::Item& item : problem.Items)
        inBase += item.Home == 0 ? item.BaseSize() : item.ThunkBytes;
    problem.Fixed[0] = kBaseMaxSize + size + random.bounded(-size, 2 * size) - inBase;
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

} // namespace

class PackingProblemTest : public QObject {
    Q_OBJECT

private slots:
    void overlayGaps_data();
    void overlayGaps();
    void countingRefutesTooManyFiles();
    void boundsNeverExceedTheOptimum();
    void suffixSumsAreTheSumsOfTheMoves();
    void repackingKeepsPackingsValid();
    void searchFindsTheFirstBestPacking();
};

void PackingProblemTest::overlayGaps_data() {
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<QList<int>>("gaps");
    QTest::newRow("none used") << QList<int>{} << QList<int>{};
    QTest::newRow("OV1 to OV3") << QList<int>{1, 2, 3} << QList<int>{};
    QTest::newRow("between used ones") << QList<int>{1, 3, 5} << QList<int>{2, 4};
    QTest::newRow("before the first used one") << QList<int>{3} << QList<int>{1, 2};
    QTest::newRow("OV15 alone") << QList<int>{15}
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
}

void PackingProblemTest::overlayGaps() {
    QFETCH(QList<int>, used);
    QFETCH(QList<int>, gaps);
    std::array<bool, kPackingGroups> uses{};
    uses[0] = true; // BASE does not count
    for (const int number : used)
        uses[std::size_t(number)] = true;
    quint32 expected = 0;
    for (const int number : gaps)
        expected |= 1u << number;
    QCOMPARE(OverlayGaps(uses), expected);
    TGroupTotals totals;
    totals.Total[0] = kBaseMaxSize;
    totals.Used = uses;
    QCOMPARE(WithinLimits(totals), gaps.isEmpty());
}

void PackingProblemTest::countingRefutesTooManyFiles() {
    // 146 files of about 1000 bytes: an overlay holds 8 of them, BASE 24 beside its fixed
    // part, so 144 places for 146 files.
    TPackingProblem problem;
    problem.Fixed[0] = kBaseMaxSize - 24 * 1000 - 500;
    for (int i = 0; i < 146; ++i)
        problem.Items.push_back({1000 + 2 * (i % 3 == 0), i % 16, 0});
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    const TCountingBounds bounds = CountBounds(problem);
    QCOMPARE(bounds.MostItems[0], 24);
    QCOMPARE(bounds.MostItems[1], 8);
    QVERIFY(NoTopPossible(bounds));
    QCOMPARE(ProofOfNoPacking(problem, bounds),
             QStringLiteral("No packing exists: 146 object files may move, and BASE has room for "
                            "at most 24 of them and OV1 to OV15 together for at most 120"));
    QCOMPARE(RootLowerBound(problem), -1);
}

void PackingProblemTest::boundsNeverExceedTheOptimum() {
    QRandomGenerator random(23);
    const auto never = std::chrono::steady_clock::time_point::max();
    for (int round = 0; round < 4500; ++round) {
        const TPackingProblem problem =
            round % 3 == 2 ? NearlyFullProblem(random) : RandomProblem(random);
        const TProblemOptima optima = TryEveryPacking(problem);
        const QByteArray what = Describe(problem).toUtf8();
        const TCountingBounds bounds = CountBounds(problem);
        for (int top = 0; top < kPackingGroups; ++top) {
            const int fewest = optima.FewestMovesWithTop[std::size_t(top)];
            if (fewest < 0)
                continue;
            QVERIFY2(bounds.PossibleTop[std::size_t(top)], what.constData());
            QVERIFY2(bounds.LeaversByCount[std::size_t(top)] <= fewest, what.constData());
            QVERIFY2(bounds.MovesByCount[std::size_t(top)] <= fewest, what.constData());
        }
        if (optima.Any())
            QVERIFY2(ProofOfNoPacking(problem, bounds).isEmpty(), what.constData());
        const int root = RootLowerBound(problem);
        QVERIFY2(optima.Any() ? root >= 0 && root <= optima.FewestMoves : true, what.constData());
        // The most BASE with at most m moves, by the sums, is at least the best of them.
        qint64 best = -1;
        for (std::size_t moves = 0; moves < optima.MostBaseWithMoves.size(); ++moves) {
            best = std::max(best, optima.MostBaseWithMoves[moves]);
            const qint64 bound = MostBaseWithMoves(problem, int(moves), never);
            QVERIFY2(best < 0 || bound >= best,
                     (what + " moves " + QByteArray::number(qulonglong(moves))).constData());
        }
    }
}

void PackingProblemTest::suffixSumsAreTheSumsOfTheMoves() {
    // Whether the items from some index on can change BASE by a sum within a window with at
    // most so many moves, against every subset of them.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        const TPackingProblem problem = RandomProblem(random);
        const TSuffixSums sums(problem.Items);
        const std::size_t n = problem.Items.size();
        for (std::size_t next = 0; next <= n; ++next)
            for (int moves = 0; moves <= int(n) + 1; ++moves) {
                const qint64 least = random.bounded(-15000, 15000);
                const qint64 most = least + random.bounded(0, 3000);
                bool reached = false;
                const quint32 subsets = quint32(1) << std::min<std::size_t>(n - next, 31);
                for (quint32 subset = 0; subset < subsets && !reached; ++subset) {
                    qint64 sum = 0;
                    for (std::size_t k = 0; k < n - next; ++k)
                        if (subset >> k & 1)
                            sum += BaseChange(problem.Items[next + k]);
                    reached = std::popcount(subset) <= moves && sum >= least && sum <= most;
                }
                QVERIFY2(
                    sums.Reaches(next, moves, least, most) == reached,
                    qPrintable(Describe(problem) + QStringLiteral(" from %1, %2 moves, %3 to %4")
                                                       .arg(next)
                                                       .arg(moves)
                                                       .arg(least)
                                                       .arg(most)));
            }
    }
}

QTEST_GUILESS_MAIN(PackingProblemTest)
#include "PackingProblemTest.moc"

void PackingProblemTest::repackingKeepsPackingsValid() {
    // Whatever groups the repacking frees, BASE among them or not, its packings are valid as
    // worked out by hand, say what they move and hold, and are no worse than where it began.
    QRandomGenerator random(11);
    int improved = 0;
    for (int round = 0; round < 400; ++round) {
        const TPackingProblem problem = LargerProblem(random);
        const auto soon = [] {
            return std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        };
        const std::optional<TPackingSolution> start = StartPacking(problem, soon());
        if (!start)
            continue;
        const TPackingSolution repacked = Repack(problem, *start, 0, kBaseMaxSize, soon());
        std::vector<int> group(problem.Items.size());
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i] = GroupOfItem(problem, repacked.Destination, i);
        const THandCheck check = CheckByHand(problem, group);
        const QByteArray what = Describe(problem).toUtf8();
        QVERIFY2(check.Valid, what.constData());
        QCOMPARE(repacked.Moves, check.Moves);
        QCOMPARE(RoundedSize(repacked.BaseTotal), check.Base);
        QVERIFY2(!ComesFirst(*start, repacked), what.constData());
        improved += ComesFirst(repacked, *start) ? 1 : 0;
    }
    QVERIFY(improved > 0); // the repacking was put to work
}

void PackingProblemTest::searchFindsTheFirstBestPacking() {
    // The packing that the search proves best is the first of the best, item by item, as
    // trying every assignment finds it: paths to one state that the search cuts short never
    // hide it, and neither do the cuts of nodes whose moves left are all forced.
    std::vector<TPackingProblem> problems;
    // BASE over its limit by 100 and OV1 over its own by a file of more thunk bytes than
    // text: the one move brings that file into BASE, which then sheds 200 bytes.
    TPackingProblem shedding;
    shedding.Items.push_back({600, 1, 800});
    shedding.Fixed[1] = kOverlayMaxSize - 400;
    shedding.FixedUsed[1] = true;
    shedding.Fixed[0] = kBaseMaxSize + 100 - 800;
    problems.push_back(shedding);
    QRandomGenerator random(5);
    for (int round = 0; round < 150; ++round)
        problems.push_back(ManyPathsProblem(random));
    int packed = 0;
    for (const TPackingProblem& problem : problems) {
        const QByteArray what = Describe(problem).toUtf8();
        const std::optional<std::vector<int>> expected = FirstBestPacking(problem);
        const TCountingBounds bounds = CountBounds(problem);
        if (!ProofOfNoPacking(problem, bounds).isEmpty()) {
            QVERIFY2(!expected, what.constData());
            continue;
        }
        const TPackingAnswer answer =
            SearchFewestMoves(problem, bounds, std::chrono::steady_clock::time_point::max());
        QVERIFY2(answer.Complete, what.constData());
        QCOMPARE(answer.Found, expected.has_value());
        if (!expected)
            continue;
        ++packed;
        for (std::size_t i = 0; i < problem.Items.size(); ++i)
            QVERIFY2(GroupOfItem(problem, answer.Best.Destination, i) == (*expected)[i],
                     what.constData());
    }
    QVERIFY(packed > 40);
}
