#include "AnnealedPacking.h"
#include "ProblemOracle.h"
#include "TestRandom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace fixture;

namespace {

/// The steps that the annealing is given: about a tenth of a second of work, and no clock.
constexpr std::uint64_t kWork = 2'000'000;
const auto kNever = std::chrono::steady_clock::time_point::max();

/// A small problem near the limits: up to three nearly full overlays and BASE over its limit by
/// a little, or below its minimum now and then; items with many thunks among them.
TPackingProblem TightProblem(TTestRandom& random) {
    TPackingProblem problem;
    const int overlays = random.Bounded(1, 4);
    std::int64_t inBase = 0;
    for (int group = 1; group <= overlays && problem.Items.size() < 4; ++group) {
        std::int64_t left = kOverlayHigh - 2 * std::int64_t(random.Bounded(0, 400));
        for (int k = random.Bounded(1, 3); k > 0 && left > 100; --k) {
            const std::int64_t size =
                k == 1 ? left : 2 * std::int64_t(random.Bounded(50, int(left / 2)));
            left -= size;
            const std::int64_t thunks =
                random.Bounded(6) == 0 ? size + 8 : 8 * std::int64_t(random.Bounded(0, 30));
            problem.Items.push_back({size, group, thunks});
            inBase += thunks;
        }
    }
    for (int k = random.Bounded(1, 3); k > 0; --k) {
        problem.Items.push_back({2 * std::int64_t(random.Bounded(30, 900)), 0,
                                 8 * std::int64_t(random.Bounded(0, 10))});
        inBase += problem.Items.back().BaseSize();
    }
    const std::int64_t target = random.Bounded(5) == 0 ? kBaseLow : kBaseHigh;
    problem.Fixed[0] = target + random.Bounded(-300, 900) - inBase;
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    return problem;
}

std::string Describe(const TPackingProblem& problem) {
    std::string text = "fixed BASE " + std::to_string(problem.Fixed[0]);
    for (const TPackingProblem::Item& item : problem.Items)
        text += ", " + std::to_string(item.Size) + " (thunks " + std::to_string(item.ThunkBytes) +
                ") in " + std::to_string(item.Home);
    return text;
}

std::vector<int> GroupsOf(const TPackingProblem& problem, const TPackingSolution& solution) {
    std::vector<int> group;
    for (std::size_t i = 0; i < problem.Items.size(); ++i)
        group.push_back(GroupOfItem(problem, solution.Destination, i));
    return group;
}

} // namespace

// Against every assignment: a packing wherever one exists (where none exists the annealing
// looks to the end of its work, which is short here), valid by a check made by hand,
// with its moves and BASE as it says, an item at home always marked as staying; none where
// none exists. Every other problem stops at the first packing, as the search asks.
TEST(AnnealedPackingTest, FindsAValidPackingWhereverOneExists) {
    TTestRandom random(35);
    for (int round = 0; round < 100; ++round) {
        const TPackingProblem problem = TightProblem(random);
        const std::string what = Describe(problem);
        const TProblemOptima optima = TryEveryPacking(problem);
        std::uint64_t spent = 0;
        const std::optional<TPackingSolution> found =
            AnnealedPacking(problem, kWork, spent, kNever, round % 2 == 0 ? 4 : 0);
        ASSERT_LE(spent, kWork + problem.Items.size() + kPackingGroups) << what;
        ASSERT_EQ(found.has_value(), optima.Any()) << what;
        if (!found)
            continue;
        const THandCheck check = CheckByHand(problem, GroupsOf(problem, *found));
        ASSERT_TRUE(check.Valid) << what;
        ASSERT_EQ(found->Moves, check.Moves) << what;
        ASSERT_GE(found->Moves, optima.FewestMoves) << what;
        ASSERT_EQ(RoundedSize(found->BaseTotal), check.Base) << what;
        for (std::size_t i = 0; i < problem.Items.size(); ++i)
            ASSERT_NE(found->Destination[i], problem.Items[i].Home) << what;
    }
}

// The lottery is drawn from the problem: the same problem gives the same packing.
TEST(AnnealedPackingTest, SameProblemSamePacking) {
    TTestRandom random(7);
    TPackingProblem problem;
    std::int64_t inBase = 0;
    for (int i = 0; i < 60; ++i) {
        const int home = i % 8;
        const std::int64_t size = 2 * std::int64_t(random.Bounded(100, 900));
        problem.Items.push_back({size, home, 8 * std::int64_t(random.Bounded(0, 8))});
        inBase += home == 0 ? size : problem.Items.back().ThunkBytes;
    }
    std::stable_sort(problem.Items.begin(), problem.Items.end(),
                     [](const auto& a, const auto& b) { return a.Size > b.Size; });
    problem.Fixed[0] = kBaseHigh + 1500 - inBase;
    std::uint64_t spent = 0;
    const std::optional<TPackingSolution> first = AnnealedPacking(problem, kWork, spent, kNever);
    const std::uint64_t once = spent;
    const std::optional<TPackingSolution> second = AnnealedPacking(problem, kWork, spent, kNever);
    EXPECT_EQ(spent, 2 * once);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->Destination, second->Destination);
    EXPECT_TRUE(WithinLimits(TotalsOf(problem, first->Destination)));
}
