#pragma once

// The bounds of the search at its root, for the tests that hold them to the optimum.

#include "BranchAndBound.h"
#include "PackingProblem.h"
#include "SearchTables.h"

#include <algorithm>
#include <chrono>

/// The search's lower bound on the moves of every valid packing of `problem`, before any
/// search: the least over every highest used overlay of what must leave, arrive and fit;
/// -1 when it shows that no packing exists.
inline int RootLowerBound(const TPackingProblem& problem) {
    const TCountingBounds bounds = CountBounds(problem);
    if (NoTopPossible(bounds))
        return -1;
    const TSearchTables tables = MakeTables(problem, bounds);
    BranchAndBound search(problem, tables, std::chrono::steady_clock::time_point::max());
    const int root = search.RootBound();
    return root >= kNoPacking ? -1 : std::max(root, FewestMovesByCount(bounds));
}
