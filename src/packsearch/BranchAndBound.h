#pragma once

// The depth-first search of the packing problem for one budget of moves: for every item,
// largest first, where it ends (stay, BASE, OV1 ... OV15, in the order of the tie-break, so that
// the first packing found with the largest BASE is the one that the tie-break takes). It keeps
// its own stack, one level per item, so that its depth costs no machine stack.
//
// Sizes assume that every undecided item stays. The bound on the moves still needed is taken
// over every possible highest used overlay k at once: for each k,
// - the items of overlays above k must all leave;
// - an over-full group up to k needs at least as many leavers as its fewest largest undecided
//   items that cover the excess, and as it holds items beyond the most it can hold; when the
//   overlays as they are have fewer places than that for BASE's leavers, one more leaves;
// - arrivals: an unused overlay up to k with nothing undecided needs one, and so does BASE at
//   or below its minimum as many as lift it above; every leaver of BASE arrives in an overlay;
//   and the overlays that get none keep their room, which all together can be no more than
//   the limits leave of what the groups hold, less the thunks of the items that come into BASE;
// - the overlays up to k and the room left in BASE must hold what the overlays hold;
// and the moves are at least the leavers and at least the arrivals. For BASE's fill, the most
// that the budget can make of BASE by its sums (BaseFill.h) ends the search once it is reached,
// and the sums of the undecided items cut every branch that cannot bring BASE high enough;
// where the moves left are just the fewest that the groups must give away, so are the least
// and the most that those leavers can change BASE by; and BASE keeps at least the items that
// the overlays have no places for, so that its leavers beyond its spare places need arrivals
// (BaseFitsWithPlaces).
// Three rules cut what is alike: equal items of one group take destinations in rising order,
// items of one size that go to overlays take them in rising order, and a path that reaches a
// state entered before stops (VisitedStates.h).

#include "SearchTables.h"
#include "VisitedStates.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

/// The search for one problem; a run searches one budget of moves.
class BranchAndBound {
public:
    /// A search of `problem` by `tables` (MakeTables of it, which must outlive the search),
    /// whose runs end at `deadline`.
    BranchAndBound(const TPackingProblem& problem, const TSearchTables& tables,
                   std::chrono::steady_clock::time_point deadline);

    /// A lower bound on the moves of every valid packing; kNoPacking when there is none.
    int RootBound();

    /// Searches the packings of at most `budget` moves for the best, visiting at most
    /// `maxNodes` nodes and passing over packings whose rounded BASE is below `knownBase`
    /// (one that is known to be reached) or above `baseGoal` (the most that can be reached);
    /// false when time or nodes ran out first.
    bool Run(int budget, std::uint64_t maxNodes = std::numeric_limits<std::uint64_t>::max(),
             std::int64_t knownBase = 0, std::int64_t baseGoal = kBaseHigh);

    /// Runs from now on end at `deadline`.
    void StopAt(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

    /// The nodes of all runs so far.
    std::uint64_t Nodes() const { return nodes_; }

    /// Whether the last run ended for want of time.
    bool TimedOut() const { return timedOut_; }

    /// Whether the last run found a packing, and the best it found.
    bool Found() const { return found_; }
    const TPackingSolution& Best() const { return best_; }

private:
    /// One decided item on the search's stack.
    struct Frame {
        /// The ranks of the destinations still to try, as bits.
        std::uint32_t Options = 0;
        /// The rank of the destination tried now; -1 before the first.
        int Current = -1;
    };

    /// Every item at home again, for a run with `budget` moves.
    void Reset(int budget);

    /// Works out the fewest leavers of `group` again after a change to it.
    void Recount(int group);

    /// The fewest undecided items that must leave `group` for it to hold no more items than it
    /// can at most; kNoPacking when it holds more than that even without them.
    int CountLeavers(int group) const {
        const int over = count_[group] - tables_.MostItems[group];
        if (over <= 0)
            return 0;
        return std::size_t(over) > Undecided(group) ? kNoPacking : over;
    }

    /// How many of the items of `group` are still undecided.
    std::size_t Undecided(int group) const {
        return tables_.GroupPrefix[group].size() - 1 - std::size_t(decided_[group]);
    }

    /// The fewest undecided items that must leave each group, by BaseLeavers for BASE and by
    /// the excess and the count for an overlay (kNoPacking where none will do), and their sum.
    struct TLeavers {
        std::array<int, kPackingGroups> Of{};
        int Total = 0;
    };
    TLeavers FewestLeavers(std::size_t next) const;

    /// A lower bound on the moves that the items from `next` on still have to make, over
    /// every possible highest used overlay; kNoPacking when no valid packing lies ahead. With
    /// `enough` of 0 or more only whether the bound is above `enough` counts: the first
    /// highest overlay whose bound is at most that ends the look, and none is worked out in
    /// full that is above it anyway.
    int NeededMoves(std::size_t next, const TLeavers& leavers, int enough = -1) const;

    /// The fewest undecided items that must leave BASE for it to come within its limit and
    /// to hold no more items than it can; kNoPacking when they cannot.
    int BaseLeavers(std::size_t next) const;

    /// The fewest undecided items of BASE whose BASE sizes, the largest first, add up to
    /// `need`; kNoPacking when all of them do not. `atLeast`, a bound known already, when the
    /// look would take too long.
    int FewestBaseCovering(std::size_t next, std::int64_t need, int atLeast) const;

    /// The fewest undecided items of the overlays that must come into BASE to lift it above
    /// its minimum; kNoPacking when they cannot.
    int Lift(std::size_t next) const;

    /// How many undecided items of BASE the overlays up to `top` can take as they are, each on
    /// its own with the smallest of them; counting stops at `enough`.
    int BasePlaces(int top, int enough) const;

    /// The fewest arrivals of a packing with `top` the highest used overlay: into BASE at
    /// least `lift`; into the overlays at least one for every one of the `empty` overlays up
    /// to `top` that are empty with nothing undecided, and one for every item that leaves
    /// BASE, at least `baseLeavers`. Besides, room that the overlays leave free at the end is room
    /// that neither they nor BASE take of what all groups hold: the groups hold `load` now, and
    /// lose only the thunks of the items that come into BASE, one arrival each. An overlay
    /// that nothing comes into keeps at least its room of now, so the room of those overlays
    /// together is at most what is left free at the end.
    int Arrivals(int top, std::int64_t load, std::int64_t undecidedThunks, int empty, int lift,
                 int baseLeavers) const;

    /// The largest BASE that the items from `next` on can still give with the moves left.
    std::int64_t BaseUpperBound(std::size_t next) const;

    /// How much smaller BASE can still get by arrivals of the items from `next` on.
    std::int64_t Shrinkable(std::size_t next) const {
        return tables_.ShrinkPrefix.back() - tables_.ShrinkPrefix[next];
    }

    /// How much larger BASE can still get by the items from `next` on leaving it.
    std::int64_t Growable(std::size_t next) const {
        return tables_.GrowPrefix.back() - tables_.GrowPrefix[next];
    }

    /// Whether the search goes on below the node where the items from `next` on are still
    /// undecided; records a packing at a leaf.
    bool Enter(std::size_t next);

    /// The state of the node where the items from `next` on are undecided: the moves so far,
    /// the sizes of the groups and which are used. Every packing below it has a twin below
    /// any other node of that state, the same items undecided and packed the same way, with
    /// as many moves and as large a BASE. So the first packing in the order of the search is
    /// never below the second node to reach a state: its twin below the first would come
    /// before it.
    const std::vector<std::int64_t>& StateKey(std::size_t next);

    /// The least unrounded BASE of a packing that would be taken.
    std::int64_t LeastTakenBase() const;

    /// Whether the items from `next` on can still bring BASE to a size that would be taken,
    /// by the sums that their moves can make.
    bool BaseReachable(std::size_t next) const;

    /// Whether BASE can still come within its limit with the places that the overlays have.
    /// No packing puts more items into the overlays than they can hold, each at most its
    /// MostItems, so BASE ends with at least LeastInBase items. Below the node where the items
    /// from `next` on are undecided, BASE ends with count_[0] items less its undecided leavers
    /// plus the undecided items of the overlays that arrive, and its size changes by the BASE
    /// sizes of those arrivals less those of the leavers. With `spare` = count_[0] -
    /// LeastInBase, `a` arrivals allow at most spare + a leavers. An overlay that holds e items
    /// more than it can must give e of its undecided items away: each one that arrives in BASE
    /// covers one of them, each other one is a move between overlays, which changes neither
    /// BASE nor its count. So with `c` of the arrivals covering the excess E of all overlays,
    /// leavers + a + E - c are at most the moves left, and what the moves take out of BASE is
    /// at most the largest positive BASE sizes of that many undecided items of BASE, less the
    /// least BASE sizes of `c` items among the least e of each such overlay, less the least of
    /// `a - c` undecided items of any overlay (a set counted twice only lowers the bound). When
    /// that falls short of what BASE is over its limit for every `a` and `c`, no valid packing
    /// lies below, so the cut loses none, the first of the best included. The sums of
    /// BaseReachable know nothing of places: with many files of one size and overlays nearly
    /// full by count, they count on leavers that have nowhere to go, and the search tries every
    /// way of sharing them out among the overlays.
    bool BaseFitsWithPlaces(std::size_t next) const;

    /// Hands `take` the BASE sizes of the undecided items of `group`, from the largest or from
    /// the least, until it returns false; false when that would take more than `most` steps.
    template <class Take>
    bool WalkByBaseSize(int group, std::size_t next, bool largest, std::size_t most,
                        Take take) const;

    /// Into `sum`, the BASE sizes of the `count` undecided items of `group` that add the most
    /// to BASE, or the least; with `signedOnly`, of those only the ones that add something
    /// (the most) or take something away (the least), so maybe fewer. False when the look
    /// would take too many steps.
    bool ExtremeBaseSizes(int group, int count, std::size_t next, bool largest, bool signedOnly,
                          std::int64_t& sum) const;

    /// For a node whose moves left are just `leavers`: then every group gives away exactly
    /// its fewest, and the rest stay. BASE's leavers take out at least the sum of the least of
    /// them and at most that of the largest; an overlay's leavers bring in at most its largest
    /// and at least its least (nothing when they go to another overlay). Whether BASE can
    /// still end at a size that would be taken.
    bool ExactLeaversReachBase(std::size_t next, const TLeavers& leavers) const;

    /// Puts item `next` on the stack with the destinations worth trying.
    void Push(std::size_t next);

    /// The overlays, as bit n for OVn, that item `next` need not go to: those below the
    /// overlay of an earlier leaver of its size, which could go there instead and leave that
    /// overlay to this one, in a packing just as good that comes first.
    std::uint32_t SwappableOverlays(std::size_t next) const;

    /// Sends item `next` to the destination of `rank` (0: it stays), and takes that back.
    void Apply(std::size_t next, int rank);
    void Undo(std::size_t next, int rank);

    /// Whether a packing of this rounded BASE would be taken: better than the best so far,
    /// and not below the known one. Equal ones come later in the order, which keeps the first.
    bool CanBeat(std::int64_t base) const {
        return found_ ? base > RoundedSize(best_.BaseTotal) : base >= knownBase_;
    }

    /// Records the packing in which the items from `next` on stay, when it is valid and better.
    void Evaluate(std::size_t next);

    const TPackingProblem& problem_;
    const std::vector<TPackingProblem::Item>& items_;
    const TSearchTables& tables_;
    std::chrono::steady_clock::time_point deadline_;

    // The state of the search: sizes with the undecided items at home, how many items
    // (and fixed files) certainly make each group used, how many of its items are decided.
    std::array<std::int64_t, kPackingGroups> total_{};
    std::array<int, kPackingGroups> count_{};
    std::array<int, kPackingGroups> used_{};
    std::array<int, kPackingGroups> decided_{};
    std::vector<int> destination_;
    std::vector<Frame> stack_;
    /// The items sent to an overlay, in item order.
    std::vector<std::size_t> sentToOverlays_;
    /// The fewest leavers of every overlay as it stands (FewestLeavers), kept up to date as
    /// items are decided and moved: their sum but for those that cannot give enough, and how
    /// many of those there are.
    std::array<int, kPackingGroups> leaversOf_{};
    int leaversSum_ = 0;
    int impossibleOverlays_ = 0;
    /// The states entered before, and room for the key of one.
    TVisitedStates visited_;
    std::vector<std::int64_t> key_;
    int moves_ = 0;
    int budget_ = 0;

    std::uint64_t nodes_ = 0;
    std::uint64_t nodesLeft_ = 0;
    std::int64_t knownBase_ = 0;
    std::int64_t baseGoal_ = kBaseHigh;
    bool outOfNodes_ = false;
    bool stop_ = false;
    bool timedOut_ = false;
    bool found_ = false;
    TPackingSolution best_;
};
