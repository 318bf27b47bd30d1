#pragma once

// The branch and bound search that solves the packing problem of PackingProblem.h.

#include "PackingProblem.h"

#include <chrono>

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
    qint64 MostBase = kBaseMaxSize;
};

/// Searches the packing of `problem` that comes first by ComesFirst, until `deadline`; `bounds`
/// are CountBounds(problem), and ProofOfNoPacking found no proof by them. When
/// time runs out first, the best packing that the start packing, a short search or the
/// repacking of a few groups found stands in. Returns soon after `deadline` whatever the size
/// of the problem.
TPackingAnswer SearchFewestMoves(const TPackingProblem& problem, const TCountingBounds& bounds,
                                 std::chrono::steady_clock::time_point deadline);

/// Improves the valid packing `solution` of `problem` until `deadline`, or until it moves no
/// more than `lowerBound` items and its rounded BASE reaches `baseGoal`: frees a few groups at
/// a time, BASE and overlays drawn by lot or the groups that a chain of moves links, and packs
/// their items again with the fewest moves and then the largest BASE. Gives the packing that
/// comes first of those it saw.
TPackingSolution Repack(const TPackingProblem& problem, TPackingSolution solution, int lowerBound,
                        qint64 baseGoal, std::chrono::steady_clock::time_point deadline);

/// The search's lower bound on the moves of every valid packing of `problem`, before any
/// search: the least over every highest used overlay of what must leave, arrive and fit;
/// -1 when it shows that no packing exists.
int RootLowerBound(const TPackingProblem& problem);
