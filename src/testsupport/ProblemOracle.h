#pragma once

// For the tests: every packing of a small packing problem tried one by one, with the limits
// and the overlay numbers checked here by hand rather than by the engine's own functions, so
// that the bounds of the engine can be held against the true optima.

#include "PackingProblem.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace fixture {

/// The best valid packings of a problem: for each highest used overlay (0: none) the fewest
/// moves, and for each number of moves the largest rounded BASE; -1 where none is valid.
struct TProblemOptima {
    std::array<int, kPackingGroups> FewestMovesWithTop;
    std::vector<qint64> MostBaseWithMoves; // by the number of moves exactly
    int FewestMoves = -1;

    bool Any() const { return FewestMoves >= 0; }
};

/// Tries every assignment of the items of `problem` (keep it to five or six items) to BASE
/// and the overlays up to the highest that a valid packing can use.
inline TProblemOptima TryEveryPacking(const TPackingProblem& problem) {
    const std::size_t n = problem.Items.size();
    TProblemOptima optima;
    optima.FewestMovesWithTop.fill(-1);
    optima.MostBaseWithMoves.assign(n + 1, -1);
    // Every used overlay below the highest holds an item or a fixed part.
    int fixedUsed = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        fixedUsed += problem.FixedUsed[group] ? 1 : 0;
    int top = std::min<int>(kPackingGroups - 1, int(n) + fixedUsed);
    for (const TPackingProblem::Item& item : problem.Items)
        top = std::max(top, item.Home);
    std::vector<int> group(n, 0);
    while (true) {
        qint64 total[kPackingGroups];
        bool used[kPackingGroups];
        std::copy(problem.Fixed.begin(), problem.Fixed.end(), total);
        std::copy(problem.FixedUsed.begin(), problem.FixedUsed.end(), used);
        int moves = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const TPackingProblem::Item& item = problem.Items[i];
            moves += group[i] != item.Home ? 1 : 0;
            total[group[i]] += item.Size;
            if (group[i] > 0)
                total[0] += item.ThunkBytes;
            used[group[i]] = true;
        }
        const qint64 base = (total[0] + 63) / 64 * 64;
        bool valid = base > kBaseMinSize && base <= kBaseMaxSize;
        int highest = 0;
        for (int g = 1; g < kPackingGroups; ++g) {
            valid = valid && (total[g] + 63) / 64 * 64 <= kOverlayMaxSize;
            if (used[g])
                highest = g;
        }
        for (int g = 1; g < highest; ++g)
            valid = valid && used[g];
        if (valid) {
            int& fewest = optima.FewestMovesWithTop[std::size_t(highest)];
            fewest = fewest < 0 ? moves : std::min(fewest, moves);
            optima.FewestMoves =
                optima.FewestMoves < 0 ? moves : std::min(optima.FewestMoves, moves);
            qint64& most = optima.MostBaseWithMoves[std::size_t(moves)];
            most = std::max(most, base);
        }
        std::size_t i = 0;
        while (i < n && ++group[i] > top)
            group[i++] = 0;
        if (i == n)
            break;
    }
    return optima;
}

} // namespace fixture
