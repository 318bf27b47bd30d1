#pragma once

// For the growth tests: the steps of the engine's walks over one model (TMakefile::Work),
// counted while a TWorkCounter lives.

#include "MakefileU.h"

#include <cstdint>

/// The kinds of step that are counted.
enum class TWork {
    /// Groups compared with the name or the kind asked for by FindOverlay and FindGroup.
    OverlaysCompared,
    /// Steps of the packer's search for a later group with room.
    DestinationSteps,
    /// Entries of a start group list read to measure the groups as they were before packing.
    StartGroupsRead,
};

/// The steps that the engine counts on `makefile` from the making of the counter on.
class TWorkCounter {
public:
    explicit TWorkCounter(const TMakefile& makefile)
        : makefile_(makefile), overlays_(Count(TWork::OverlaysCompared)),
          destinations_(Count(TWork::DestinationSteps)),
          startGroups_(Count(TWork::StartGroupsRead)) {}

    /// The steps of `kind` counted since the counter was made.
    std::int64_t operator[](TWork kind) const {
        switch (kind) {
        case TWork::OverlaysCompared:
            return Count(kind) - overlays_;
        case TWork::DestinationSteps:
            return Count(kind) - destinations_;
        case TWork::StartGroupsRead:
            return Count(kind) - startGroups_;
        }
        return 0;
    }

private:
    std::int64_t Count(TWork kind) const {
        const TWorkCounts& work = makefile_.Work;
        switch (kind) {
        case TWork::OverlaysCompared:
            return work.OverlaysCompared.load();
        case TWork::DestinationSteps:
            return work.DestinationSteps.load();
        case TWork::StartGroupsRead:
            return work.StartGroupsRead.load();
        }
        return 0;
    }

    const TMakefile& makefile_;
    std::int64_t overlays_;
    std::int64_t destinations_;
    std::int64_t startGroups_;
};
