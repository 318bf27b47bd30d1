#pragma once

// For the tests: every packing of a small packing problem tried one by one, with the limits
// and the overlay numbers checked here by hand rather than by the engine's own functions, so
// that the bounds of the engine can be held against the true optima.

#include "PackingProblem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace fixture {

/// The best valid packings of a problem: for each highest used overlay (0: none) the fewest
/// moves, and for each number of moves the largest rounded BASE; -1 where none is valid.
struct TProblemOptima {
    std::array<int, kPackingGroups> FewestMovesWithTop;
    std::vector<std::int64_t> MostBaseWithMoves; // by the number of moves exactly
    int FewestMoves = -1;

    bool Any() const { return FewestMoves >= 0; }
};

/// One packing of a small problem as worked out by hand: whether it is valid, its moves, its
/// rounded BASE and its highest used overlay. `group[i]` is the group that item i ends in.
struct THandCheck {
    bool Valid = false;
    int Moves = 0;
    std::int64_t Base = 0;
    int Highest = 0;
};

inline THandCheck CheckByHand(const TPackingProblem& problem, const std::vector<int>& group) {
    std::int64_t total[kPackingGroups];
    bool used[kPackingGroups];
    std::copy(problem.Fixed.begin(), problem.Fixed.end(), total);
    std::copy(problem.FixedUsed.begin(), problem.FixedUsed.end(), used);
    THandCheck check;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const TPackingProblem::Item& item = problem.Items[i];
        check.Moves += group[i] != item.Home ? 1 : 0;
        total[group[i]] += item.Size;
        if (group[i] > 0)
            total[0] += item.ThunkBytes;
        used[group[i]] = true;
    }
    check.Base = (total[0] + 63) / 64 * 64;
    bool valid = check.Base > kBaseLow && check.Base <= kBaseHigh;
    for (int g = 1; g < kPackingGroups; ++g) {
        valid = valid && (total[g] + 63) / 64 * 64 <= kOverlayHigh;
        if (used[g])
            check.Highest = g;
    }
    for (int g = 1; g < check.Highest; ++g)
        valid = valid && used[g];
    check.Valid = valid;
    return check;
}

/// Calls `visit` with every assignment of the items of `problem` to BASE and the overlays up to
/// the highest that a valid packing can use (every used overlay below the highest holds an
/// item or a fixed part), as the group of every item, with its check by hand. Keep the
/// problem to six or seven items.
template <class Visit> void ForEveryAssignment(const TPackingProblem& problem, Visit visit) {
    const std::size_t n = problem.Items.size();
    int fixedUsed = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        fixedUsed += problem.FixedUsed[group] ? 1 : 0;
    int top = std::min<int>(kPackingGroups - 1, int(n) + fixedUsed);
    for (const TPackingProblem::Item& item : problem.Items)
        top = std::max(top, item.Home);
    std::vector<int> group(n, 0);
    while (true) {
        visit(group, CheckByHand(problem, group));
        std::size_t i = 0;
        while (i < n && ++group[i] > top)
            group[i++] = 0;
        if (i == n)
            break;
    }
}

/// The optima of `problem` over every assignment.
inline TProblemOptima TryEveryPacking(const TPackingProblem& problem) {
    TProblemOptima optima;
    optima.FewestMovesWithTop.fill(-1);
    optima.MostBaseWithMoves.assign(problem.Items.size() + 1, -1);
    ForEveryAssignment(problem, [&](const std::vector<int>&, const THandCheck& check) {
        if (!check.Valid)
            return;
        const int moves = check.Moves;
        int& fewest = optima.FewestMovesWithTop[std::size_t(check.Highest)];
        fewest = fewest < 0 ? moves : std::min(fewest, moves);
        optima.FewestMoves = optima.FewestMoves < 0 ? moves : std::min(optima.FewestMoves, moves);
        std::int64_t& most = optima.MostBaseWithMoves[std::size_t(moves)];
        most = std::max(most, check.Base);
    });
    return optima;
}

/// The first of the best packings of a small problem, worked out by hand: fewest moves, then
/// the largest rounded BASE, then the first in the order of the items, where staying comes
/// before BASE and BASE before OV1 ... OV15. Gives the group of every item, or nothing when no
/// packing is valid.
inline std::optional<std::vector<int>> FirstBestPacking(const TPackingProblem& problem) {
    const auto rank = [&](std::size_t i, int group) {
        return group == problem.Items[i].Home ? 0 : group + 1;
    };
    std::optional<std::vector<int>> best;
    THandCheck bestCheck;
    ForEveryAssignment(problem, [&](const std::vector<int>& group, const THandCheck& check) {
        if (!check.Valid)
            return;
        bool better = !best || check.Moves < bestCheck.Moves ||
                      (check.Moves == bestCheck.Moves && check.Base > bestCheck.Base);
        if (best && check.Moves == bestCheck.Moves && check.Base == bestCheck.Base)
            for (std::size_t i = 0; i < group.size(); ++i)
                if (rank(i, group[i]) != rank(i, (*best)[i])) {
                    better = rank(i, group[i]) < rank(i, (*best)[i]);
                    break;
                }
        if (better) {
            best = group;
            bestCheck = check;
        }
    });
    return best;
}

} // namespace fixture
