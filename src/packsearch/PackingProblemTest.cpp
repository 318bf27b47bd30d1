#include "PackingProblem.h"
#include "BaseFill.h"
#include "FewestMovesSearch.h"
#include "ProblemOracle.h"
#include "Repacking.h"
#include "SearchBounds.h"
#include "StartPacking.h"
#include "TestRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <optional>
#include <string>

using namespace fixture;

namespace {

/// A small random problem near the limits: at most five items, some too large for an
/// overlay, some of nearly one size, some with more thunk bytes than text, now and then a
/// fixed scb.o in an overlay.
TPackingProblem RandomProblem(TTestRandom& random) {
    TPackingProblem problem;
    const int homes = random.Bounded(1, 5); // BASE and OV1 ... OV(homes - 1)
    problem.Fixed[0] = random.Bounded(36000, 56000);
    if (random.Bounded(6) == 0) {
        const int pinned = random.Bounded(1, 6);
        problem.Fixed[pinned] = random.Bounded(200, 8500);
        problem.FixedUsed[pinned] = true;
    }
    const int count = random.Bounded(1, 6);
    const int common = random.Bounded(1500, 4500); // for items of nearly one size
    for (int i = 0; i < count; ++i) {
        TPackingProblem::Item item;
        const int kind = random.Bounded(6);
        item.Size = kind == 0   ? random.Bounded(8193, 12000)
                    : kind == 1 ? common + 2 * random.Bounded(0, 20)
                    : kind == 2 ? random.Bounded(7000, 8192)
                                : random.Bounded(1, 6000);
        item.ThunkBytes = random.Bounded(8) == 0
                              ? item.Size + 8 * std::int64_t(random.Bounded(1, 40))
                              : 8 * std::int64_t(random.Bounded(0, 6));
        item.Home = random.Bounded(homes);
        problem.Items.push_back(item);
    }
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

/// A small problem with nearly full overlays: one or two items in each of up to three, BASE
/// over its limit by a little, with small items of its own that the overlays' room may take
/// whole or only after an exchange.
TPackingProblem NearlyFullProblem(TTestRandom& random) {
    TPackingProblem problem;
    const int overlays = random.Bounded(1, 4);
    int count = 0;
    for (int group = 1; group <= overlays && count < 4; ++group) {
        const int items = std::min(random.Bounded(1, 3), 4 - count);
        std::int64_t left = kOverlayHigh - 2 * std::int64_t(random.Bounded(0, 300));
        for (int k = 0; k < items; ++k, ++count) {
            const std::int64_t size =
                k + 1 == items ? left : 2 * std::int64_t(random.Bounded(50, int(left / 2)));
            left -= size;
            problem.Items.push_back({size, group, 8 * std::int64_t(random.Bounded(0, 30))});
        }
    }
    std::int64_t inBase = 0;
    for (int k = random.Bounded(1, 3); k > 0 && count < 5; --k, ++count) {
        problem.Items.push_back({2 * std::int64_t(random.Bounded(30, 500)), 0,
                                 8 * std::int64_t(random.Bounded(0, 10))});
        inBase += problem.Items.back().BaseSize();
    }
    for (const TPackingProblem::Item& item : problem.Items)
        if (item.Home != 0)
            inBase += item.ThunkBytes;
    problem.Fixed[0] = kBaseHigh + random.Bounded(-100, 800) - inBase;
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

std::string Describe(const TPackingProblem& problem) {
    std::string text = "fixed BASE " + std::to_string(problem.Fixed[0]);
    for (int group = 1; group < kPackingGroups; ++group)
        if (problem.FixedUsed[group])
            text +=
                ", fixed OV" + std::to_string(group) + " " + std::to_string(problem.Fixed[group]);
    for (const TPackingProblem::Item& item : problem.Items)
        text += ", " + std::to_string(item.Size) + " (thunks " + std::to_string(item.ThunkBytes) +
                ") in " + std::to_string(item.Home);
    return text;
}

/// A problem too large to try every packing of, for the repacking: up to 40 items over BASE
/// and up to eight overlays, BASE over by up to a few thousand bytes.
TPackingProblem LargerProblem(TTestRandom& random) {
    TPackingProblem problem;
    const int homes = random.Bounded(2, 9);
    const int count = random.Bounded(8, 41);
    std::int64_t inBase = 0;
    for (int i = 0; i < count; ++i) {
        TPackingProblem::Item item;
        item.Size = 2 * std::int64_t(random.Bounded(20, 2000));
        item.ThunkBytes =
            random.Bounded(10) == 0 ? item.Size + 8 : 8 * std::int64_t(random.Bounded(0, 9));
        item.Home = random.Bounded(homes);
        inBase += item.Home == 0 ? item.BaseSize() : item.ThunkBytes;
        problem.Items.push_back(item);
    }
    problem.Fixed[0] = std::max<std::int64_t>(kBaseLow + 2000 - inBase,
                                              kBaseHigh + random.Bounded(-500, 4000) - inBase);
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

/// Six items over BASE and two overlays near their limits: four of BASE of one size and
/// different thunks, two that each overlay has room for, now and then with more thunk bytes
/// than text, and BASE over by more than one of them, so that the search meets one state by
/// many paths.
TPackingProblem ManyPathsProblem(TTestRandom& random) {
    TPackingProblem problem;
    const std::int64_t size = 2 * std::int64_t(random.Bounded(300, 1500));
    for (int i = 0; i < 4; ++i)
        problem.Items.push_back({size, 0, 8 * std::int64_t(random.Bounded(0, 4))});
    for (int i = 0; i < 2; ++i) {
        const std::int64_t other = 2 * std::int64_t(random.Bounded(50, 1500));
        const std::int64_t thunks = random.Bounded(3) == 0
                                        ? other + 8 * std::int64_t(random.Bounded(1, 30))
                                        : 8 * std::int64_t(random.Bounded(0, 4));
        problem.Items.push_back({other, random.Bounded(3), thunks});
    }
    for (int group = 1; group <= 2; ++group) {
        problem.Fixed[std::size_t(group)] =
            kOverlayHigh - size * random.Bounded(1, 3) - 2 * std::int64_t(random.Bounded(0, 200));
        problem.FixedUsed[std::size_t(group)] = true;
    }
    std::int64_t inBase = 0;
    for (const TPackingProblem::Item& item : problem.Items)
        inBase += item.Home == 0 ? item.BaseSize() : item.ThunkBytes;
    problem.Fixed[0] = kBaseHigh + size + random.Bounded(-size, 2 * size) - inBase;
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

/// Four or five items of one size, every overlay used by a fixed part: OV1 to OV3 with places
/// for one to three of them or, with `nearlyFull`, for about as many as they hold (now and then
/// one fewer), the others with none; BASE
/// over its limit by up to two items and thunks that differ, some large. The overlays have few
/// places to spare, so BASE can give away no more items than it takes in beside them, and an
/// overlay that takes one of them must give one away.
TPackingProblem OneSizeProblem(TTestRandom& random, bool nearlyFull) {
    TPackingProblem problem;
    const std::int64_t size = 2 * std::int64_t(random.Bounded(1050, 1350));
    const int count = random.Bounded(4, 6);
    std::array<int, kPackingGroups> held{};
    for (int i = 0; i < count; ++i) {
        const std::int64_t thunks = random.Bounded(3) == 0 ? 8 * std::int64_t(random.Bounded(0, 60))
                                                           : 8 * std::int64_t(random.Bounded(0, 4));
        problem.Items.push_back({size, i < 2 ? 0 : random.Bounded(4), thunks});
        ++held[std::size_t(problem.Items.back().Home)];
    }
    for (int group = 1; group < kPackingGroups; ++group) {
        const int places = group > 3 ? 0
                           : nearlyFull
                               ? std::max(0, held[std::size_t(group)] + random.Bounded(-1, 2))
                               : random.Bounded(1, 4);
        problem.Fixed[std::size_t(group)] =
            kOverlayHigh - size * places - 2 * std::int64_t(random.Bounded(0, int(size / 4)));
        problem.FixedUsed[std::size_t(group)] = true;
    }
    std::int64_t inBase = 0;
    for (const TPackingProblem::Item& item : problem.Items)
        inBase += item.Home == 0 ? item.BaseSize() : item.ThunkBytes;
    problem.Fixed[0] = kBaseHigh - inBase + random.Bounded(-200, int(2 * size));
    return problem;
}

/// The search's packing of each of `problems` is the first of the best, item by item, as
/// trying every assignment finds it; gives how many have a packing.
int CheckFirstBest(const std::vector<TPackingProblem>& problems) {
    int packed = 0;
    for (const TPackingProblem& problem : problems) {
        const std::string what = Describe(problem);
        const std::optional<std::vector<int>> expected = FirstBestPacking(problem);
        const TCountingBounds bounds = CountBounds(problem);
        if (ProofOfNoPacking(problem, bounds).Reason != TNoPacking::None) {
            EXPECT_TRUE(!expected) << what;
            continue;
        }
        const TPackingAnswer answer =
            SearchFewestMoves(problem, bounds, std::chrono::steady_clock::time_point::max());
        EXPECT_TRUE(answer.Complete) << what;
        EXPECT_EQ(answer.Found, expected.has_value()) << what;
        if (!expected || !answer.Found)
            continue;
        ++packed;
        for (std::size_t i = 0; i < problem.Items.size(); ++i)
            EXPECT_EQ(GroupOfItem(problem, answer.Best.Destination, i), (*expected)[i])
                << what << ", item " << i;
    }
    return packed;
}

} // namespace

/// Which overlays break the rule of numbers without gaps, and that WithinLimits refuses them.
TEST(PackingProblemTest, OverlayGaps) {
    struct Case {
        const char* Name;
        std::vector<int> Used;
        std::vector<int> Gaps;
    };
    const Case cases[] = {
        {"none used", {}, {}},
        {"OV1 to OV3", {1, 2, 3}, {}},
        {"between used ones", {1, 3, 5}, {2, 4}},
        {"before the first used one", {3}, {1, 2}},
        {"OV15 alone", {15}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::array<bool, kPackingGroups> uses{};
        uses[0] = true; // BASE does not count
        for (const int number : c.Used)
            uses[std::size_t(number)] = true;
        std::uint32_t expected = 0;
        for (const int number : c.Gaps)
            expected |= 1u << number;
        EXPECT_EQ(OverlayGaps(uses), expected);
        TGroupTotals totals;
        totals.Total[0] = kBaseHigh;
        totals.Used = uses;
        EXPECT_EQ(WithinLimits(totals), c.Gaps.empty());
    }
}

TEST(PackingProblemTest, CountingRefutesTooManyFiles) {
    // 146 files of about 1000 bytes: an overlay holds 8 of them, BASE 24 beside its fixed
    // part, so 144 places for 146 files.
    TPackingProblem problem;
    problem.Fixed[0] = kBaseHigh - 24 * std::int64_t(1000) - 500;
    for (int i = 0; i < 146; ++i)
        problem.Items.push_back({1000 + 2 * (i % 3 == 0), i % 16, 0});
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    const TCountingBounds bounds = CountBounds(problem);
    ASSERT_EQ(bounds.MostItems[0], 24);
    ASSERT_EQ(bounds.MostItems[1], 8);
    ASSERT_TRUE(NoTopPossible(bounds));
    const TNoPackingProof proof = ProofOfNoPacking(problem, bounds);
    EXPECT_EQ(proof.Reason, TNoPacking::TooManyItems);
    EXPECT_EQ(proof.Size, 146);
    EXPECT_EQ(proof.Room, 24);
    EXPECT_EQ(proof.OverlayRoom, 120);
    ASSERT_EQ(RootLowerBound(problem), -1);
}

TEST(PackingProblemTest, BoundsNeverExceedTheOptimum) {
    TTestRandom random(23);
    const auto never = std::chrono::steady_clock::time_point::max();
    for (int round = 0; round < 4500; ++round) {
        const TPackingProblem problem =
            round % 3 == 2 ? NearlyFullProblem(random) : RandomProblem(random);
        const TProblemOptima optima = TryEveryPacking(problem);
        const std::string what = Describe(problem);
        const TCountingBounds bounds = CountBounds(problem);
        for (int top = 0; top < kPackingGroups; ++top) {
            const int fewest = optima.FewestMovesWithTop[std::size_t(top)];
            if (fewest < 0)
                continue;
            ASSERT_TRUE(bounds.PossibleTop[std::size_t(top)]) << what;
            ASSERT_LE(bounds.LeaversByCount[std::size_t(top)], fewest) << what;
            ASSERT_LE(bounds.MovesByCount[std::size_t(top)], fewest) << what;
        }
        if (optima.Any()) {
            ASSERT_EQ(ProofOfNoPacking(problem, bounds).Reason, TNoPacking::None) << what;
        }
        const int root = RootLowerBound(problem);
        ASSERT_TRUE(optima.Any() ? root >= 0 && root <= optima.FewestMoves : true) << what;
        // The most BASE with at most m moves, by the sums, is at least the best of them.
        std::int64_t best = -1;
        for (std::size_t moves = 0; moves < optima.MostBaseWithMoves.size(); ++moves) {
            best = std::max(best, optima.MostBaseWithMoves[moves]);
            const std::int64_t bound = MostBaseWithMoves(problem, int(moves), never);
            ASSERT_TRUE(best < 0 || bound >= best) << what << " moves " << moves;
        }
    }
}

TEST(PackingProblemTest, SuffixSumsAreTheSumsOfTheMoves) {
    // Whether the items from some index on can change BASE by a sum within a window with at
    // most so many moves, against every subset of them.
    TTestRandom random(7);
    for (int round = 0; round < 300; ++round) {
        const TPackingProblem problem = RandomProblem(random);
        const TSuffixSums sums(problem.Items);
        const std::size_t n = problem.Items.size();
        for (std::size_t next = 0; next <= n; ++next)
            for (int moves = 0; moves <= int(n) + 1; ++moves) {
                const std::int64_t least = random.Bounded(-15000, 15000);
                const std::int64_t most = least + random.Bounded(0, 3000);
                bool reached = false;
                const std::uint32_t subsets = std::uint32_t(1)
                                              << std::min<std::size_t>(n - next, 31);
                for (std::uint32_t subset = 0; subset < subsets && !reached; ++subset) {
                    std::int64_t sum = 0;
                    for (std::size_t k = 0; k < n - next; ++k)
                        if (subset >> k & 1)
                            sum += BaseChange(problem.Items[next + k]);
                    reached = std::popcount(subset) <= moves && sum >= least && sum <= most;
                }
                ASSERT_EQ(sums.Reaches(next, moves, least, most), reached)
                    << Describe(problem) << " from " << next << ", " << moves << " moves, " << least
                    << " to " << most;
            }
    }
}

TEST(PackingProblemTest, RepackingKeepsPackingsValid) {
    // Whatever groups the repacking frees, BASE among them or not, parts small or large, an
    // item kicked home or not, its packings are valid as worked out by hand, say what they
    // move and hold, and are no worse than where it began. Its work, not the clock, ends it:
    // the same work gives the same packing.
    TTestRandom random(11);
    int improved = 0;
    const auto never = std::chrono::steady_clock::time_point::max();
    for (int round = 0; round < 400; ++round) {
        const TPackingProblem problem = LargerProblem(random);
        const std::optional<TPackingSolution> start = StartPacking(problem, never);
        if (!start)
            continue;
        const auto repack = [&] {
            std::uint64_t spent = 0;
            return Repack(problem, *start, 0, kBaseHigh, 40000, spent, never, round % 2 == 0);
        };
        const TPackingSolution repacked = repack();
        if (round % 8 == 0) {
            ASSERT_EQ(repack().Destination, repacked.Destination);
        }
        std::vector<int> group(problem.Items.size());
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i] = GroupOfItem(problem, repacked.Destination, i);
        const THandCheck check = CheckByHand(problem, group);
        const std::string what = Describe(problem);
        ASSERT_TRUE(check.Valid) << what;
        ASSERT_EQ(repacked.Moves, check.Moves);
        ASSERT_EQ(RoundedSize(repacked.BaseTotal), check.Base);
        ASSERT_TRUE(!ComesFirst(*start, repacked)) << what;
        improved += ComesFirst(repacked, *start) ? 1 : 0;
    }
    ASSERT_TRUE(improved > 0); // the repacking was put to work
}

TEST(PackingProblemTest, SearchFindsTheFirstBestPacking) {
    // The packing that the search proves best is the first of the best, item by item, as
    // trying every assignment finds it: paths to one state that the search cuts short never
    // hide it, and neither do the cuts of nodes whose moves left are all forced.
    std::vector<TPackingProblem> problems;
    // BASE over its limit by 100 and OV1 over its own by a file of more thunk bytes than
    // text: the one move brings that file into BASE, which then sheds 200 bytes.
    TPackingProblem shedding;
    shedding.Items.push_back({600, 1, 800});
    shedding.Fixed[1] = kOverlayHigh - 400;
    shedding.FixedUsed[1] = true;
    shedding.Fixed[0] = kBaseHigh + 100 - 800;
    problems.push_back(shedding);
    TTestRandom random(5);
    for (int round = 0; round < 150; ++round)
        problems.push_back(ManyPathsProblem(random));
    ASSERT_GT(CheckFirstBest(problems), 40);
}

TEST(PackingProblemTest, SearchFindsTheFirstBestPackingOfOneSize) {
    // Items of one size where the overlays have few places to spare: a leaver of BASE needs a
    // place that only an arrival frees, and the cut that counts places must keep the first of
    // the best.
    std::vector<TPackingProblem> problems;
    TTestRandom random(17);
    problems.reserve(800);
    for (int round = 0; round < 800; ++round)
        problems.push_back(OneSizeProblem(random, round % 2 == 1));
    ASSERT_GT(CheckFirstBest(problems), 200);
}
