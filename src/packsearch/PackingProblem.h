#pragma once

// The fewest-moves packing as a problem of numbers only: the object files that may move as
// items, BASE and the overlays as groups with their limits; what a packing of it is, when one
// is valid and which of two comes first; and the bounds that counting gives before any search,
// with the proof that no packing exists built on them. FewestMoves.cpp turns a model into a
// problem; StartPacking.h and FewestMovesSearch.h solve it.

#include "PackingLimits.h"

#include <array>
#include <cstdint>
#include <vector>

/// The packing problem: the object files that may move and what stays whatever happens.
///
/// The size of BASE is `Fixed[0]`, plus the text of every item in BASE, plus the thunk bytes of
/// every item in an overlay (the linker adds a thunk to the base for every external function of
/// an overlay). The size of an overlay is its `Fixed` part plus the text of its items.
struct TPackingProblem {
    /// One object file that may move: positive text size, its group at the start.
    struct Item {
        std::int64_t Size = 0;
        int Home = 0;
        /// What the item adds to BASE while it stands in an overlay.
        std::int64_t ThunkBytes = 0;

        /// How much larger BASE is with the item in it than with the item in an overlay; may
        /// be negative for a file with more thunk bytes than text.
        std::int64_t BaseSize() const { return Size - ThunkBytes; }

        /// What the item adds to `group` while it stands there.
        std::int64_t SizeIn(int group) const { return group == 0 ? BaseSize() : Size; }
    };
    /// The movable object files in the order of the tie-break: largest first, equal sizes in
    /// the order of TMakefile::ObjectFiles.
    std::vector<Item> Items;
    /// What each group holds whatever the packing: for BASE the sum of CONF, the part of the
    /// base that no layout changes, a fixed scb.o and the thunks of fixed files in overlays;
    /// for an overlay a fixed scb.o.
    std::array<std::int64_t, kPackingGroups> Fixed{};
    /// Whether the fixed part makes the overlay used (a fixed scb.o of positive size).
    std::array<bool, kPackingGroups> FixedUsed{};
};

/// BASE with every item in an overlay: its fixed part and the thunks of every item.
std::int64_t BaseWithoutItems(const TPackingProblem& problem);

/// A destination of `TPackingSolution::Destination`: the item stays in its group.
inline constexpr int kStays = -1;

/// One packing of a problem.
struct TPackingSolution {
    /// For every item, by index, the group it goes to, or kStays.
    std::vector<int> Destination;
    /// Items that leave their group.
    int Moves = 0;
    /// The size of BASE with everything counted into it, before rounding.
    std::int64_t BaseTotal = 0;
};

/// The group that item `i` ends in under `destination`.
inline int GroupOfItem(const TPackingProblem& problem, const std::vector<int>& destination,
                       std::size_t i) {
    return destination[i] == kStays ? problem.Items[i].Home : destination[i];
}

/// The sizes of BASE (unrounded) and of every overlay under `destination`, and which overlays
/// hold something.
struct TGroupTotals {
    std::array<std::int64_t, kPackingGroups> Total{};
    std::array<bool, kPackingGroups> Used{};
};
TGroupTotals TotalsOf(const TPackingProblem& problem, const std::vector<int>& destination);

/// Counts `item` into the sizes `total` as standing in `group`: its text there, and its thunks
/// into BASE when the group is an overlay.
inline void CountInto(std::array<std::int64_t, kPackingGroups>& total,
                      const TPackingProblem::Item& item, int group) {
    total[group] += item.Size;
    if (group != 0)
        total[0] += item.ThunkBytes;
}

/// The prefix sums of `values` sorted from the least, or from the largest.
std::vector<std::int64_t> SortedPrefix(std::vector<std::int64_t> values, bool largestFirst = false);

/// The fill of BASE with the fewest moves when it holds from `least` to `most` items within
/// `room`: `Stay` of its own items (`home`, prefix sums of what they add, the least first) and
/// `Count - Stay` of the others (`others`, likewise) arrive, each those that add least. Moves
/// is -1 when no count fits.
struct TBaseFill {
    int Moves = -1;
    int Count = 0;
    int Stay = 0;
};
TBaseFill FewestMovesFill(const std::vector<std::int64_t>& home,
                          const std::vector<std::int64_t>& others, int least, int most,
                          std::int64_t room);

/// The overlays whose numbers break the rule that the used overlays are OV1 ... OVk without
/// gaps, as bit n for OVn: every unused overlay below the highest used one. The kernel numbers
/// its overlays from OV1 on, so an empty overlay before or between used ones stops the boot.
/// `used[n]` tells whether OVn holds text; `used[0]` (BASE) does not count.
std::uint32_t OverlayGaps(const std::array<bool, kPackingGroups>& used);

/// Whether groups of these sizes and uses keep every limit and number the used overlays
/// without gaps. Raw sums compare with the limits as effective sizes do, since all limits are
/// multiples of 64.
bool WithinLimits(const TGroupTotals& totals);

/// The place of a destination in the order of the tie-break: staying, BASE, OV1 ... OV15.
inline int DestinationRank(int destination) {
    return destination == kStays ? 0 : destination + 1;
}

/// The order in which the search prefers packings: fewer moves, then a larger rounded BASE,
/// then the first in the order of the items (staying before BASE before OV1 ... OV15).
bool ComesFirst(const TPackingSolution& a, const TPackingSolution& b);

/// What counting shows of every packing before any search.
struct TCountingBounds {
    /// The most items that each group can hold at once: as many as the items that add least
    /// to it allow together.
    std::array<int, kPackingGroups> MostItems{};
    /// For every highest used overlay k (0: none used), whether counting leaves a packing
    /// possible: every unused overlay up to k needs a file that fits it, BASE must stay above
    /// its minimum without the files that add least to it among those, the overlays up to k
    /// must be able to take enough out of BASE (the linear relaxation), and BASE and the
    /// overlays up to k must have a place for every item.
    std::array<bool, kPackingGroups> PossibleTop{};
    /// A lower bound on the moves of every valid packing with each highest used overlay:
    /// every item above it leaves, and so do those that a group cannot hold by count.
    std::array<int, kPackingGroups> LeaversByCount{};
    /// A lower bound on the moves of every valid packing with each highest used overlay, at
    /// least LeaversByCount: BASE must hold the items that the overlays up to it cannot, those
    /// that add least to it, its own staying where they can.
    std::array<int, kPackingGroups> MovesByCount{};
};

/// The least of `bounds.MovesByCount` over the highest used overlays that counting leaves
/// possible.
int FewestMovesByCount(const TCountingBounds& bounds);
TCountingBounds CountBounds(const TPackingProblem& problem);

/// Whether `bounds` leave no highest used overlay possible.
bool NoTopPossible(const TCountingBounds& bounds);

/// What a proof that no packing exists rests on.
enum class TNoPacking {
    /// No proof: counting leaves a packing possible.
    None,
    /// BASE comes to at most `Size` (rounded) with every item that adds to it in it, and must
    /// be above kBaseLow.
    BaseTooSmall,
    /// The fixed part of BASE and the items too large for any overlay make BASE `Size`
    /// (rounded), above kBaseHigh.
    BaseTooLarge,
    /// The fixed part of overlay `Overlay` makes it `Size` (rounded), above kOverlayHigh.
    OverlayTooLarge,
    /// The groups must hold `Size` bytes together, fixed parts counted, and hold at most
    /// `Room`.
    TooMuchText,
    /// `Size` items may move; BASE has places for at most `Room` of them and the overlays
    /// together for at most `OverlayRoom`.
    TooManyItems,
    /// No sum names the reason, but counting leaves no highest used overlay possible.
    NoHighestOverlay,
};

/// Why no packing of a problem exists, with the figures that show it; see TNoPacking for what
/// each figure means for each reason.
struct TNoPackingProof {
    TNoPacking Reason = TNoPacking::None;
    int Overlay = 0;
    std::int64_t Size = 0;
    std::int64_t Room = 0;
    std::int64_t OverlayRoom = 0;
};

/// Why no packing of `problem` exists, when a sum or counting proves it; Reason is None when
/// neither does.
TNoPackingProof ProofOfNoPacking(const TPackingProblem& problem, const TCountingBounds& bounds);
