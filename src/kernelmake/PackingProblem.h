#pragma once

// The fewest-moves packing as a problem of numbers only: the object files that may move as
// items, BASE and the overlays as groups with their limits; what a packing of it is, when one
// is valid and which of two comes first; and the bounds that counting gives before any search,
// with the proof that no packing exists built on them. FewestMoves.cpp turns a model into a
// problem; StartPacking.h and FewestMovesSearch.h solve it.

#include "MakefileU.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

/// Group 0 is BASE, group n is the overlay OVn.
inline constexpr int kPackingGroups = 16;

/// The packing problem: the object files that may move and what stays whatever happens.
///
/// The size of BASE is `Fixed[0]`, plus the text of every item in BASE, plus the thunk bytes of
/// every item in an overlay (the linker adds a thunk to the base for every external function of
/// an overlay). The size of an overlay is its `Fixed` part plus the text of its items.
struct TPackingProblem {
    /// One object file that may move: positive text size, its group at the start.
    struct Item {
        qint64 Size = 0;
        int Home = 0;
        /// What the item adds to BASE while it stands in an overlay.
        qint64 ThunkBytes = 0;

        /// How much larger BASE is with the item in it than with the item in an overlay; may
        /// be negative for a file with more thunk bytes than text.
        qint64 BaseSize() const { return Size - ThunkBytes; }

        /// What the item adds to `group` while it stands there.
        qint64 SizeIn(int group) const { return group == 0 ? BaseSize() : Size; }
    };
    /// The movable object files in the order of the tie-break: largest first, equal sizes in
    /// the order of TMakefile::ObjectFiles.
    std::vector<Item> Items;
    /// What each group holds whatever the packing: for BASE the sum of CONF, the part of the
    /// base that no layout changes, a fixed scb.o and the thunks of fixed files in overlays;
    /// for an overlay a fixed scb.o.
    std::array<qint64, kPackingGroups> Fixed{};
    /// Whether the fixed part makes the overlay used (a fixed scb.o of positive size).
    std::array<bool, kPackingGroups> FixedUsed{};
};

/// BASE must be above kBaseLow and at most kBaseHigh; an overlay at most kOverlayHigh.
inline constexpr qint64 kBaseLow = kBaseMinSize;
inline constexpr qint64 kBaseHigh = kBaseMaxSize;
inline constexpr qint64 kOverlayHigh = kOverlayMaxSize;

/// The largest size that `group` may have.
inline qint64 PackingLimit(int group) {
    return group == 0 ? kBaseMaxSize : kOverlayMaxSize;
}

/// BASE with every item in an overlay: its fixed part and the thunks of every item.
qint64 BaseWithoutItems(const TPackingProblem& problem);

/// A destination of `TPackingSolution::Destination`: the item stays in its group.
inline constexpr int kStays = -1;

/// One packing of a problem.
struct TPackingSolution {
    /// For every item, by index, the group it goes to, or kStays.
    std::vector<int> Destination;
    /// Items that leave their group.
    int Moves = 0;
    /// The size of BASE with everything counted into it, before rounding.
    qint64 BaseTotal = 0;
};

/// The group that item `i` ends in under `destination`.
inline int GroupOfItem(const TPackingProblem& problem, const std::vector<int>& destination,
                       std::size_t i) {
    return destination[i] == kStays ? problem.Items[i].Home : destination[i];
}

/// The sizes of BASE (unrounded) and of every overlay under `destination`, and which overlays
/// hold something.
struct TGroupTotals {
    std::array<qint64, kPackingGroups> Total{};
    std::array<bool, kPackingGroups> Used{};
};
TGroupTotals TotalsOf(const TPackingProblem& problem, const std::vector<int>& destination);

/// Counts `item` into the sizes `total` as standing in `group`: its text there, and its thunks
/// into BASE when the group is an overlay.
inline void CountInto(std::array<qint64, kPackingGroups>& total, const TPackingProblem::Item& item,
                      int group) {
    total[group] += item.Size;
    if (group != 0)
        total[0] += item.ThunkBytes;
}

/// The prefix sums of `values` sorted from the least, or from the largest.
std::vector<qint64> SortedPrefix(std::vector<qint64> values, bool largestFirst = false);

/// The fill of BASE with the fewest moves when it holds from `least` to `most` items within
/// `room`: `Stay` of its own items (`home`, prefix sums of what they add, the least first) and
/// `Count - Stay` of the others (`others`, likewise) arrive, each those that add least. Moves
/// is -1 when no count fits.
struct TBaseFill {
    int Moves = -1;
    int Count = 0;
    int Stay = 0;
};
TBaseFill FewestMovesFill(const std::vector<qint64>& home, const std::vector<qint64>& others,
                          int least, int most, qint64 room);

/// The overlays whose numbers break the rule that the used overlays are OV1 ... OVk without
/// gaps, as bit n for OVn: every unused overlay below the highest used one. The kernel numbers
/// its overlays from OV1 on, so an empty overlay before or between used ones stops the boot.
/// `used[n]` tells whether OVn holds text; `used[0]` (BASE) does not count.
quint32 OverlayGaps(const std::array<bool, kPackingGroups>& used);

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

/// Why no packing of `problem` exists, ready to show, when a sum or counting proves it; else
/// an empty text.
QString ProofOfNoPacking(const TPackingProblem& problem, const TCountingBounds& bounds);

/// The text that says no packing exists when no sum names the reason.
QString NoPackingExistsText();
