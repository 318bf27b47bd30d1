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
struct TPackingProblem {
    /// One object file that may move: positive text size, its group at the start.
    struct Item {
        qint64 Size = 0;
        int Home = 0;
    };
    /// The movable object files in the order of the tie-break: largest first, equal sizes in
    /// the order of TMakefile::ObjectFiles.
    std::vector<Item> Items;
    /// What each group holds whatever the packing: for BASE the sum of CONF, the enlargement
    /// and a fixed scb.o; for an overlay a fixed scb.o.
    std::array<qint64, kPackingGroups> Fixed{};
    /// Whether the fixed part makes the overlay used (a fixed scb.o of positive size).
    std::array<bool, kPackingGroups> FixedUsed{};
};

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

/// Searches the packing of `problem` with the fewest moves, then the largest rounded BASE, then
/// the first in the order of the items (staying before BASE before OV1 ... OV15), until
/// `deadline`. When time runs out first, the best packing that a greedy pass or a short search
/// with more moves found stands in.
TPackingAnswer SearchFewestMoves(const TPackingProblem& problem,
                                 std::chrono::steady_clock::time_point deadline);
