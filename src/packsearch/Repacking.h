#pragma once

// Better packings when the tree search stalls: a few groups at a time are freed and their items
// packed again by the search with the fewest moves, the rest held where they are.

#include "PackingProblem.h"

#include <chrono>
#include <cstdint>

/// Improves the valid packing `solution` of `problem` until it has done `work` (the nodes of
/// its searches, added to `spent`), until `deadline`, or until it moves no more than
/// `lowerBound` items and its rounded BASE reaches `baseGoal`: frees a few groups at a time,
/// BASE and overlays drawn by lot or the groups that a chain of moves links, and packs their
/// items again with the fewest moves and then the largest BASE. Gives the packing that comes
/// first of those it saw. The parts freed grow while no better packing is found; they begin
/// `startSmall`, for a packing far from the fewest moves, or at a middle size. Once it stalls,
/// most rounds kick one moved item home and take any packing of the rest that moves no more,
/// to walk across packings as good. Its lottery is its own: the same work gives the same
/// packing unless `deadline` comes first.
TPackingSolution Repack(const TPackingProblem& problem, TPackingSolution solution, int lowerBound,
                        std::int64_t baseGoal, std::uint64_t work, std::uint64_t& spent,
                        std::chrono::steady_clock::time_point deadline, bool startSmall = false);
