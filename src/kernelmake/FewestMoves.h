#pragma once

// Packing with the fewest moves: a second way to pack beside the rules of PackOverlays. Every
// object file of BASE and OV1 ... OV15 may go into any of these groups, and the search looks
// for a packing that moves as few object files as possible.
//
// A packing is valid when
// - the effective size of BASE is above 49152 and at most 57344 (as the linker builds the
//   base: with the thunks of the global functions of every file in an overlay, see
//   TMakefile::EffectiveSize);
// - the effective size of every overlay is at most 8192;
// - the overlays that hold object files of positive size are exactly OV1 ... OVk for some k:
//   an overlay of 0-byte object files only, like a number without a group, counts as empty.
// Among the valid packings the search takes
// 1. the one that moves the fewest object files, then
// 2. the one with the largest effective size of BASE, then
// 3. the first in this order: take the object files from the largest text size to the smallest,
//    equal sizes in the order of TMakefile::ObjectFiles, and compare where each one ends:
//    staying in its group comes before going to BASE, BASE before OV1, OV1 before OV2 and so
//    on; the first object file that differs decides. So larger files rather stay, and a file
//    that moves rather goes to BASE or to a low overlay number.
//
// Fixed: the object file "scb.o" that FindObjectFile returns, every object file of CONF and
// NCONF, every object file that TMakefile::Pins names, and every object file of 0 bytes. Moving a
// 0-byte file changes no text size and empties no overlay, so a packing that moves one is never
// better than the same packing without that move. (A file without text has no functions; should the
// nm lines give one some, its thunks count where it stands.)

#include "Defaults.h"
#include "MakefileU.h"

#include <chrono>
#include <optional>
#include <vector>

/// How a search for the fewest moves ended.
enum class TSearchOutcome {
    /// A packing was found and proven best.
    Proven,
    /// Time ran out; a valid packing was found but not proven best.
    BestFound,
    /// Time ran out before any valid packing was found.
    NoneFound,
    /// No valid packing exists.
    Impossible,
};

/// What a search for the fewest moves found.
struct TSearchResult {
    TSearchOutcome Outcome = TSearchOutcome::NoneFound;
    /// Object files that the applied packing moved (Proven and BestFound).
    int Moves = 0;
    /// Proven lower bound on the moves of any valid packing; equal to Moves when Proven.
    int LowerBound = 0;
    /// Effective size of BASE before the search and after it (after: of the applied packing;
    /// else the same as before).
    std::int64_t BaseBefore = 0;
    std::int64_t BaseAfter = 0;
    /// Wall time of the search in milliseconds.
    std::int64_t Milliseconds = 0;
    /// For BestFound, NoneFound and Impossible: what happened, ready to show; else empty.
    std::string Message;
    /// For BestFound and NoneFound: how far the search got, ready to show: "15 moves; at least
    /// 11 are needed", "no packing found; at least 11 moves are needed"; else empty.
    std::string Gap;

    /// Whether a packing was found and applied (Proven or BestFound).
    bool Packed() const {
        return Outcome == TSearchOutcome::Proven || Outcome == TSearchOutcome::BestFound;
    }
};

/// The gap between a packing of `moves` (none: no packing found) and the `lowerBound` on the
/// moves of every packing: "15 moves; at least 11 are needed".
std::string GapText(std::optional<int> moves, int lowerBound);

/// Repacks `makefile` in place with the fewest moves and, among those packings, the largest
/// BASE (see the top of this header), within `timeLimit` from `started` (the start of the whole
/// run, so that reading the inputs before and writing the result after count too; none: from
/// now). The model changes only
/// when a packing is found (Proven or BestFound): every group keeps its place in `Overlays`,
/// groups for new overlay numbers are appended in the order of their numbers, and each group
/// holds the files that stayed, in their order, then those that arrived, in the order of
/// `TMakefile::ObjectFiles`, which stays unchanged. `Movable` ends true for the files that the
/// search might move and false for the fixed ones. Pinned object files (TMakefile::Pins) stay in
/// their groups, as scb.o does; the packing is the best of those that leave them there.
/// Raises on a model it cannot take: a group name other than CONF, NCONF, BASE and OV1 ...
/// OV15, a group named twice, a negative text size, no group BASE or CONF, no "scb.o".
TSearchResult
PackFewestMoves(TMakefile& makefile, std::chrono::milliseconds timeLimit = kDefaultSearchTime,
                std::optional<std::chrono::steady_clock::time_point> started = std::nullopt);
