#pragma once

// The branch and bound search that solves the packing problem of PackingProblem.h.

#include "PackingProblem.h"

#include <chrono>
#include <cstdint>

/// How the search ended, with the best packing it found.
struct TPackingAnswer {
    /// Whether a valid packing was found; `Best` is it.
    bool Found = false;
    /// Whether the search ran to its end: with Found, `Best` is proven best; without, no
    /// valid packing exists.
    bool Complete = false;
    TPackingSolution Best;
    /// No valid packing moves fewer items than this.
    int LowerBound = 0;
    /// No valid packing with as few moves as `Best` has a larger rounded BASE than this.
    std::int64_t MostBase = kBaseHigh;
};

/// Searches the packing of `problem` that comes first by ComesFirst, until `deadline`; `bounds`
/// are CountBounds(problem), and ProofOfNoPacking found no proof by them. When
/// time runs out first, the best packing that the start packing, a short search or the
/// repacking of a few groups found stands in. Returns soon after `deadline` whatever the size
/// of the problem.
TPackingAnswer SearchFewestMoves(const TPackingProblem& problem, const TCountingBounds& bounds,
                                 std::chrono::steady_clock::time_point deadline);
