#pragma once

// The fewest-moves packing as a problem of numbers only, and the branch and bound search that
// solves it; FewestMoves.cpp turns a model into it and applies the answer.

#include "MakefileU.h"

#include <QtGlobal>

#include <array>
#include <chrono>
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

/// The largest size that `group` may have.
inline qint64 PackingLimit(int group) {
    return group == 0 ? kBaseMaxSize : kOverlayMaxSize;
}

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

/// Whether groups of these sizes and uses keep every limit and number the used overlays
/// without gaps. Raw sums compare with the limits as effective sizes do, since all limits are
/// multiples of 64.
bool WithinLimits(const TGroupTotals& totals);

/// The order in which the search prefers packings: fewer moves, then a larger rounded BASE,
/// then the first in the order of the items (staying before BASE before OV1 ... OV15).
bool ComesFirst(const TPackingSolution& a, const TPackingSolution& b);

/// How the search ended, with the best packing it found.
struct TPackingAnswer {
    /// Whether a valid packing was found; `Best` is it.
    bool Found = false;
    /// Whether the search ran to its end: with Found, `Best` is proven best; without, no
    /// valid packing exists.
    bool Complete = false;
    TPackingSolution Best;
    /// No valid packing moves fewer items than this.
    int LowerBound = 0;
};

/// Searches the packing of `problem` that comes first by ComesFirst, until `deadline`. When
/// time runs out first, the best packing that the start packing or a short search found
/// stands in. Returns soon after `deadline` whatever the size of the problem.
TPackingAnswer SearchFewestMoves(const TPackingProblem& problem,
                                 std::chrono::steady_clock::time_point deadline);
