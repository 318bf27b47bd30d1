#pragma once

// What the packing of a request leaves besides the packed model: how it was asked for, how it
// went, and the figures that the checks and the summary read.

#include "BaseModel.h"
#include "Defaults.h"
#include "MakefileU.h"
#include "SizeListing.h"

#include <chrono>
#include <optional>
#include <vector>

/// How a "Generate" request packs the groups.
enum class TPackStrategy {
    /// The fixed rules of `PackOverlays`: files only move towards later groups.
    Rules,
    /// The exact search of `PackFewestMoves` for the fewest moves that give a valid kernel.
    FewestMoves,
};

/// The strategy of a request, and how long the search may take.
struct TPackRequest {
    TPackStrategy Strategy = TPackStrategy::Rules;
    std::chrono::milliseconds TimeLimit = kDefaultSearchTime;
    /// When the run began, if the time limit covers the whole run (reading the inputs and
    /// writing the result count against it); else the limit counts from the search's start.
    std::optional<std::chrono::steady_clock::time_point> Started;
};

/// How the packing of a request went.
struct TPackingRun {
    TPackStrategy Strategy = TPackStrategy::Rules;
    /// Whether the packing is proven to move the fewest object files; only the search proves.
    bool Proven = false;
    /// The search's proven lower bound on the moves of any valid packing; -1 for the rules.
    int LowerBound = -1;
    std::int64_t Milliseconds = 0;
    /// For a search that ran out of time with a packing: why it is not proven, ready to show.
    std::string Note;
    /// For a search that ran out of time: "15 moves; at least 11 are needed" (GapText).
    std::string Gap;
};

/// What a "Generate" request gives besides the packed model.
struct TGenerateResult {
    /// The new Makefile, line by line (without the paste command).
    TextLines Lines;
    /// For every object file of `TMakefile::ObjectFiles`, by index, the group it was read into.
    std::vector<const TOverlay*> StartGroups;
    TPackingRun Packing;
    /// The size listing as the request read it.
    TSizeListing Listing;
    TBaseModel Base;
};
