#pragma once

// A quick packing without any promise of fewest moves, for the search to start from and to
// stand in when time runs out.

#include "PackingProblem.h"

#include <chrono>
#include <optional>

/// A valid packing of `problem` found in O(n log n) steps, or none when the heuristic finds
/// none before `deadline`. The phases, in order:
/// 1. the over-full groups give files into a pool: the smallest that ends the excess alone,
///    else the largest;
/// 2. the pool goes largest first into BASE, else into the fullest overlay that takes it, else
///    into the lowest unused one; a file that fits nowhere pushes smaller files out of the
///    group where that takes the fewest, and they join the pool;
/// 3. BASE takes files from the overlays while it is at or below its minimum;
/// 4. gaps in the overlay numbers are filled, from the highest used overlay or with a file
///    that another group can spare;
/// 5. moved files go back home where they fit again.
std::optional<TPackingSolution> StartPacking(const TPackingProblem& problem,
                                             std::chrono::steady_clock::time_point deadline);

/// A valid packing of `problem` built from BASE's fill: BASE keeps and takes the items that
/// counting says it must hold, those that add least to it, and the rest go home where they
/// fit, else into the fullest overlay that takes them; none when that gives no valid packing
/// or the problem is too large for it.
std::optional<TPackingSolution> BaseFillPacking(const TPackingProblem& problem,
                                                std::chrono::steady_clock::time_point deadline);
