#pragma once

#include "MakefileU.h"

#include <vector>

/// One object file that packing moved to another group.
struct TMove {
    const TObjectFile* ObjectFile;
    const TOverlay* From;
    const TOverlay* To;
};

/// The object files that ended in another group than `startGroups` gives (for every object file
/// of `TMakefile::ObjectFiles`, by index, the group it was read into), in the order of the moves
/// as far as the packed model tells it: by the group they left, in list order; from one group by
/// the group they joined, in list order, and in the order in which they arrived.
std::vector<TMove> MovesOf(const TMakefile& makefile,
                           const std::vector<const TOverlay*>& startGroups);
