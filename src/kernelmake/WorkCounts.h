#pragma once

// The steps of the engine's walks, counted so that the growth tests can bound the work done
// on inputs of many groups, lines or object files. A count is one relaxed atomic addition;
// the engine only adds, and only test support reads (WorkCounter.h).

#include <cstdint>

/// The kinds of step that are counted.
enum class TWork {
    /// Groups compared with the name asked for by FindOverlay.
    OverlaysCompared,
    /// Steps of the packer's search for a later group with room.
    DestinationSteps,
    /// Entries of a start group list read to measure the groups as they were before packing.
    StartGroupsRead,
};

/// How many kinds of step there are.
inline constexpr int kWorkKinds = 3;

/// Adds `steps` steps of `kind` to its count.
void CountWork(TWork kind, std::int64_t steps);

/// The steps of `kind` counted since the program started.
std::int64_t WorkCounted(TWork kind);
