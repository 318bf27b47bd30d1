#pragma once

// What the search of FewestMovesSearch.h reads of a packing problem and never changes: the
// prefix sums by group, by kind of item and by what items do to BASE, the kinds of the items,
// and the tables of the counting bounds. Built once for every problem that is searched.

#include "BaseFill.h"
#include "PackingProblem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

/// A bound on the moves that no search meets: no valid packing lies ahead.
inline constexpr int kNoPacking = std::numeric_limits<int>::max() / 4;

/// The fewest leading elements of the sorted sizes behind `prefix` (prefix sums), from `start`
/// on, whose sum reaches `need`; kNoPacking when all of them do not.
inline int FewestCovering(const std::vector<std::int64_t>& prefix, std::size_t start,
                          std::int64_t need) {
    if (need <= 0)
        return 0;
    const std::int64_t goal = prefix[start] + need;
    if (prefix.back() < goal)
        return kNoPacking;
    const auto end = std::lower_bound(prefix.begin() + std::ptrdiff_t(start), prefix.end(), goal);
    return int(end - prefix.begin() - std::ptrdiff_t(start));
}

/// What the search reads of the problem and never changes.
struct TSearchTables {
    /// Per group, the prefix sums of its items' sizes in item order.
    std::array<std::vector<std::int64_t>, kPackingGroups> GroupPrefix;
    /// The prefix sums of the sizes, and of the thunks, of the items that start in an overlay,
    /// in item order.
    std::vector<std::int64_t> NonBasePrefix;
    std::vector<std::int64_t> NonBaseThunks;
    /// The prefix sums of the thunks of the items that start in an overlay, largest first.
    std::vector<std::int64_t> TopThunks;
    /// The prefix sums of what the items too large for an overlay add to BASE, counting only
    /// those that start in an overlay; they are the first items.
    std::vector<std::int64_t> TooLargePrefix;
    /// For every item index, how many items before it start in an overlay.
    std::vector<int> NonBaseBefore;
    /// For every item, the index of the last item before it of the same kind, or -1.
    std::vector<int> PreviousOfKind;
    /// The prefix sums, in item order, of how much smaller BASE gets by the arrival of an item
    /// of an overlay, and larger by the leaving of an item of BASE, for the items with more
    /// thunk bytes than text.
    std::vector<std::int64_t> ShrinkPrefix;
    std::vector<std::int64_t> GrowPrefix;
    /// The sizes of the groups with every item at home.
    std::array<std::int64_t, kPackingGroups> StartTotal{};
    /// For every highest used overlay, whether counting allows a packing with it.
    std::array<bool, kPackingGroups> PossibleTop{};
    /// How many items each group holds with every item at home, and can hold at most.
    std::array<int, kPackingGroups> StartCount{};
    std::array<int, kPackingGroups> MostItems{};
    /// Per group, the indices of its items from the least BASE size (BaseSize) to the largest,
    /// and likewise the indices of all items of the overlays.
    std::array<std::vector<std::size_t>, kPackingGroups> ByBaseSize;
    std::vector<std::size_t> OverlaysByBaseSize;
    /// The fewest items that BASE holds in any packing: those that the overlays together
    /// cannot hold, each at most MostItems.
    int LeastInBase = 0;
    /// The sums by which the items from each on can still change BASE by moving; empty until
    /// a search needs them.
    TSuffixSums Sums;
};

/// The tables for `problem` but the suffix sums, which a search adds where it
/// needs them.
TSearchTables MakeTables(const TPackingProblem& problem, const TCountingBounds& bounds);
