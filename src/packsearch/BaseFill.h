#pragma once

// BASE's fill by sums: which sizes the files that may enter or leave BASE can make of it.
// The sizes are even and BASE's limit is 57344, so a set of bits over the reachable sums is
// small; it bounds the best fill of BASE at once, and in the search it cuts every branch whose
// undecided files cannot bring BASE within its limits and above the best so far.

#include "PackingProblem.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <vector>

/// A set of whole numbers in a window, one bit each, in steps of a common divisor.
class SumSet {
public:
    explicit SumSet(std::size_t bits) : words_((bits + 63) / 64, 0) {}

    void Insert(std::size_t bit) { words_[bit / 64] |= std::uint64_t(1) << (bit % 64); }

    /// Adds every member of `other` moved up by `shift` bits (down for a negative one).
    /// Members moved past either end are dropped; `other` may be of another size.
    void AddShifted(const SumSet& other, std::int64_t shift) {
        const std::int64_t count = std::int64_t(words_.size());
        const std::int64_t otherCount = std::int64_t(other.words_.size());
        const std::int64_t whole = shift >= 0 ? shift / 64 : -((-shift + 63) / 64);
        const int part = int(shift - whole * 64); // 0 ... 63
        for (std::int64_t to = 0; to < count; ++to) {
            const std::int64_t from = to - whole;
            std::uint64_t bits = 0;
            if (from >= 0 && from < otherCount)
                bits = other.words_[std::size_t(from)] << part;
            if (part != 0 && from - 1 >= 0 && from - 1 < otherCount)
                bits |= other.words_[std::size_t(from - 1)] >> (64 - part);
            words_[std::size_t(to)] |= bits;
        }
    }

    /// The highest member at most `most`, or -1.
    std::int64_t HighestUpTo(std::int64_t most) const {
        for (std::int64_t bit = std::min<std::int64_t>(most, std::int64_t(words_.size()) * 64 - 1);
             bit >= 0;) {
            const std::uint64_t word =
                words_[std::size_t(bit / 64)] &
                (~std::uint64_t(0) >> (63 - bit % 64)); // the bits up to `bit`
            if (word != 0)
                return bit / 64 * 64 + 63 - std::countl_zero(word);
            bit = bit / 64 * 64 - 1;
        }
        return -1;
    }

    /// Whether any member lies from `from` to `to`.
    bool AnyIn(std::int64_t from, std::int64_t to) const {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, std::int64_t(words_.size()) * 64 - 1);
        for (std::int64_t bit = from; bit <= to;) {
            const std::int64_t word = bit / 64;
            std::uint64_t mask = ~std::uint64_t(0) << (bit % 64);
            if (to < word * 64 + 63)
                mask &= ~std::uint64_t(0) >> (63 - to % 64);
            if ((words_[std::size_t(word)] & mask) != 0)
                return true;
            bit = word * 64 + 64;
        }
        return false;
    }

    std::size_t Words() const { return words_.size(); }

private:
    std::vector<std::uint64_t> words_;
};

/// How moving the item changes BASE: an item of BASE takes its part out, an item of an overlay
/// brings its part in.
inline std::int64_t BaseChange(const TPackingProblem::Item& item) {
    return item.Home == 0 ? -item.BaseSize() : item.BaseSize();
}

/// For every item index, the sums by which the items from it on can change BASE by moving.
class TSuffixSums {
public:
    /// The sums of `items`; none (Empty) when they would take too much memory.
    explicit TSuffixSums(const std::vector<TPackingProblem::Item>& items);
    TSuffixSums() = default;

    bool Empty() const { return all_.empty(); }

    /// Whether the items from `next` on can change BASE by a sum from `least` to `most` with at
    /// most `moves` of them moving.
    bool Reaches(std::size_t next, int moves, std::int64_t least, std::int64_t most) const;

private:
    /// By item, the sums of any number of moves, as bits from `low_` on in steps of `step_`;
    /// `byMoves_[c]` those of at most c moves, as bits from `lowOf_[c]` on, for c up to
    /// `byMoves_.size() - 1`.
    std::vector<SumSet> all_;
    std::vector<std::vector<SumSet>> byMoves_;
    std::vector<std::int64_t> lowOf_;
    std::int64_t low_ = 0;
    std::int64_t step_ = 1;
};

/// The largest rounded BASE of any packing of `problem` that moves at most `moves` items,
/// overlays' limits aside: the most that the items entering or leaving BASE can make of it
/// within its limit, by their sums. 0 when no such packing keeps BASE within its limits;
/// kBaseHigh when the sums would take too long to find before `deadline`.
std::int64_t MostBaseWithMoves(const TPackingProblem& problem, int moves,
                               std::chrono::steady_clock::time_point deadline);
