#pragma once

// A valid packing where the start packings find none: simulated annealing over assignments of
// the items to the groups, which counts what every assignment breaks (BASE outside its limits,
// an overlay above its limit, a gap in the overlay numbers) in bytes, thunks included, and the
// moves besides. It promises no fewest moves; the exact search goes on from what it finds.

#include "PackingProblem.h"

#include <chrono>
#include <cstdint>
#include <optional>

/// A valid packing of `problem` found by annealing in at most `work` steps (added to `spent`)
/// or until `deadline`, the one that comes first by ComesFirst of those it saw; none when it
/// saw none. The lottery is drawn from the problem alone, so that the same problem and work give
/// the same packing unless the deadline comes first. Until there is a packing the rounds go on
/// to the end of the work; then they stop once `rounds` have passed that found no packing with
/// fewer moves (at the first packing for 0).
std::optional<TPackingSolution> AnnealedPacking(const TPackingProblem& problem, std::uint64_t work,
                                                std::uint64_t& spent,
                                                std::chrono::steady_clock::time_point deadline,
                                                int rounds = 4);
