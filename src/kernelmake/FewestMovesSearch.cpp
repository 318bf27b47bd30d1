// Branch and bound for the packing with the fewest moves.
//
// First a start packing (StartPacking.h) gives a packing to beat and to fall back on. Then
// iterative deepening on the number of moves: for each budget from a lower bound on, a depth
// first search decides for every item, largest first, where it ends (stay, BASE, OV1 ... OV15,
// in the order of the tie-break, so the first packing found with the largest BASE is the one
// the tie-break takes). A budget that yields no packing proves that more moves are needed. The
// search keeps its own stack, so that its depth, one level per item, costs no machine stack.
//
// Sizes assume that every undecided item stays. The bound on the moves still needed is taken
// over every possible highest used overlay k at once: for each k,
// - the items of overlays above k must all leave;
// - an over-full group up to k needs at least as many leavers as its fewest largest undecided
//   items that cover the excess;
// - an unused overlay up to k with no undecided items needs an arrival, and BASE at or below
//   its minimum needs as many arrivals as the fewest largest undecided overlay items that
//   lift it above;
// - the overlays up to k and the room left in BASE must hold what the overlays hold;
// and the moves are at least the leavers and at least the arrivals. Before the search, each
// k is checked once by counting: every unused overlay up to k needs a file that fits it, BASE
// must stay above its minimum without them, and the overlays up to k must be able to take
// enough out of BASE (the linear relaxation: the best savings per byte of room first; a file
// in an overlay saves BASE its text less its thunks).
// A budget that a short search does not settle is hard; then short searches with more moves
// give a packing to fall back on when time runs out.

#include "FewestMovesSearch.h"

#include "StartPacking.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <optional>

namespace {

constexpr qint64 kBaseLow = kBaseMinSize; // BASE must be above it
constexpr qint64 kBaseHigh = kBaseMaxSize;
constexpr qint64 kOverlayHigh = kOverlayMaxSize;
constexpr int kNever = std::numeric_limits<int>::max() / 4;
/// How many nodes the search visits between two looks at the clock.
constexpr quint64 kClockEvery = 1024;
/// A budget that this many nodes do not settle is hard: then budgets up to kQuickBudgets above
/// it are tried as briefly, for a packing to fall back on, before it is searched to the end.
constexpr quint64 kQuickNodes = 20000;
constexpr int kQuickBudgets = 8;

/// The place of a destination in the order of the tie-break.
int Rank(int destination) {
    return destination == kStays ? 0 : destination + 1;
}

/// The fewest leading elements of the sorted sizes behind `prefix` (prefix sums), from `start`
/// on, whose sum reaches `need`; kNever when all of them do not.
int FewestCovering(const std::vector<qint64>& prefix, std::size_t start, qint64 need) {
    if (need <= 0)
        return 0;
    const qint64 goal = prefix[start] + need;
    if (prefix.back() < goal)
        return kNever;
    const auto end = std::lower_bound(prefix.begin() + qsizetype(start), prefix.end(), goal);
    return int(end - prefix.begin() - qsizetype(start));
}

class BranchAndBound {
public:
    BranchAndBound(const TPackingProblem& problem, std::chrono::steady_clock::time_point deadline)
        : problem_(problem), items_(problem.Items), deadline_(deadline) {
        const std::size_t n = items_.size();
        for (auto& prefix : groupPrefix_)
            prefix.assign(1, 0);
        nonBasePrefix_.assign(1, 0);
        nonBaseThunks_.assign(1, 0);
        tooLargePrefix_.assign(1, 0);
        shrinkPrefix_.assign(1, 0);
        growPrefix_.assign(1, 0);
        nonBaseBefore_.assign(n + 1, 0);
        classPrevious_.assign(n, -1);
        baseStart_ = problem.Fixed[0];
        std::map<std::pair<int, qint64>, int> lastOfKind;
        for (std::size_t i = 0; i < n; ++i) {
            const TPackingProblem::Item& item = items_[i];
            baseStart_ += item.ThunkBytes;
            // An item with more thunk bytes than text makes BASE smaller by coming in and
            // larger by leaving.
            const qint64 negative = std::max<qint64>(-item.BaseSize(), 0);
            shrinkPrefix_.push_back(shrinkPrefix_.back() + (item.Home != 0 ? negative : 0));
            growPrefix_.push_back(growPrefix_.back() + (item.Home == 0 ? negative : 0));
            if (item.Size > kOverlayHigh)
                tooLargePrefix_.push_back(tooLargePrefix_.back() +
                                          (item.Home != 0 ? item.BaseSize() : 0));
            auto& prefix = groupPrefix_[item.Home];
            prefix.push_back(prefix.back() + item.Size);
            nonBaseBefore_[i + 1] = nonBaseBefore_[i];
            if (item.Home != 0) {
                nonBasePrefix_.push_back(nonBasePrefix_.back() + item.Size);
                nonBaseThunks_.push_back(nonBaseThunks_.back() + item.ThunkBytes);
                ++nonBaseBefore_[i + 1];
            }
            // Items of equal size stand together, in Makefile order; of those, the ones of one
            // group with equal thunks are alike.
            if (i == 0 || items_[i - 1].Size != item.Size)
                lastOfKind.clear();
            const auto [kind, isNew] = lastOfKind.try_emplace({item.Home, item.ThunkBytes}, int(i));
            if (!isNew) {
                classPrevious_[i] = kind->second;
                kind->second = int(i);
            }
        }
        for (int group = 0; group < kPackingGroups; ++group)
            startTotal_[group] = problem.Fixed[group] + groupPrefix_[group].back();
        // BASE counts the thunks of every item and, of its own, their text without them.
        startTotal_[0] = baseStart_;
        for (const TPackingProblem::Item& item : items_)
            if (item.Home == 0)
                startTotal_[0] += item.BaseSize();
        possibleTop_ = PossibleTops();
        Reset(0);
    }

    /// A lower bound on the moves of every valid packing; kNever when there is none.
    int RootBound() {
        Reset(0);
        return NeededMoves(0);
    }

    /// Searches the packings of at most `budget` moves for the best, visiting at most
    /// `maxNodes` nodes and passing over packings whose rounded BASE is below `knownBase`
    /// (one that is known to be reached); false when time or nodes ran out first.
    bool Run(int budget, quint64 maxNodes = std::numeric_limits<quint64>::max(),
             qint64 knownBase = 0) {
        Reset(budget);
        nodesLeft_ = maxNodes;
        knownBase_ = knownBase;
        if (std::chrono::steady_clock::now() >= deadline_) {
            timedOut_ = true;
            return false;
        }
        if (Enter(0))
            Push(0);
        while (!stack_.empty() && !stop_) {
            const std::size_t next = stack_.size() - 1;
            Frame& frame = stack_.back();
            if (frame.Current >= 0)
                Undo(next, frame.Current);
            if (frame.Options == 0) {
                --decided_[items_[next].Home];
                stack_.pop_back();
                continue;
            }
            const int rank = std::countr_zero(frame.Options);
            frame.Options &= frame.Options - 1;
            frame.Current = rank;
            Apply(next, rank);
            if (Enter(next + 1))
                Push(next + 1);
        }
        return !timedOut_ && !outOfNodes_;
    }

    /// Whether the last run ended for want of time.
    bool TimedOut() const { return timedOut_; }

    bool Found() const { return found_; }
    const TPackingSolution& Best() const { return best_; }

private:
    /// One decided item on the search's stack.
    struct Frame {
        /// The ranks of the destinations still to try, as bits.
        quint32 Options = 0;
        /// The rank of the destination tried now; -1 before the first.
        int Current = -1;
    };

    void Reset(int budget) {
        budget_ = budget;
        moves_ = 0;
        found_ = false;
        stop_ = false;
        timedOut_ = false;
        outOfNodes_ = false;
        // A run that went to its end undid every step; only one that stopped left some.
        if (!stack_.empty() || destination_.size() != items_.size())
            destination_.assign(items_.size(), kStays);
        stack_.clear();
        total_ = startTotal_;
        for (int group = 0; group < kPackingGroups; ++group) {
            used_[group] = problem_.FixedUsed[group] ? 1 : 0;
            decided_[group] = 0;
        }
    }

    std::size_t Undecided(int group) const {
        return groupPrefix_[group].size() - 1 - std::size_t(decided_[group]);
    }

    /// For every highest used overlay k (0: none), whether a packing can exist at all, by
    /// counting: every overlay up to k without a fixed file needs a file that fits it, BASE
    /// keeps at most what the others leave it, and the overlays up to k and BASE must hold
    /// everything.
    std::array<bool, kPackingGroups> PossibleTops() const {
        // The most that BASE can hold is everything that adds to it but the files that add
        // least among those an overlay can take, one for each overlay that needs one.
        qint64 baseMost = baseStart_;
        int overlayFiles = 0;
        std::vector<qint64> cheapest; // the least additions, at most one per overlay
        for (const TPackingProblem::Item& item : items_) {
            const qint64 adds = std::max<qint64>(item.BaseSize(), 0);
            baseMost += adds;
            if (item.Size > kOverlayHigh)
                continue;
            ++overlayFiles;
            if (cheapest.size() < std::size_t(kMaxOverlayNumber)) {
                cheapest.push_back(adds);
                std::push_heap(cheapest.begin(), cheapest.end());
            } else if (adds < cheapest.front()) {
                std::pop_heap(cheapest.begin(), cheapest.end());
                cheapest.back() = adds;
                std::push_heap(cheapest.begin(), cheapest.end());
            }
        }
        std::sort(cheapest.begin(), cheapest.end());

        // The least that BASE can hold: every item in it, less the most that items can take
        // out of it into overlays of the room given, best savings per byte of room first and
        // the last one in part (the bound of the linear relaxation).
        struct Piece {
            qint64 Size;
            qint64 Saving;
        };
        std::vector<Piece> pieces;
        qint64 allIn = baseStart_;
        for (const TPackingProblem::Item& item : items_) {
            allIn += item.BaseSize();
            if (item.Size <= kOverlayHigh && item.BaseSize() > 0)
                pieces.push_back({item.Size, item.BaseSize()});
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return a.Saving * b.Size > b.Saving * a.Size;
        });
        std::vector<qint64> sizes(1, 0);
        std::vector<qint64> savings(1, 0);
        for (const Piece& piece : pieces) {
            sizes.push_back(sizes.back() + piece.Size);
            savings.push_back(savings.back() + piece.Saving);
        }
        const auto mostSaved = [&](qint64 room) {
            const std::size_t whole =
                std::size_t(std::upper_bound(sizes.begin(), sizes.end(), room) - sizes.begin()) - 1;
            qint64 saved = savings[whole];
            if (whole < pieces.size()) // a part of the next one, rounded up
                saved += ((room - sizes[whole]) * pieces[whole].Saving + pieces[whole].Size - 1) /
                         pieces[whole].Size;
            return saved;
        };

        std::array<bool, kPackingGroups> possible{};
        int fixedAbove = 0;
        for (int group = 1; group < kPackingGroups; ++group)
            fixedAbove += problem_.FixedUsed[group] ? 1 : 0;
        int needed = 0;
        qint64 room = 0;
        qint64 given = 0; // to the overlays that need a file
        for (int top = 0; top < kPackingGroups; ++top) {
            if (top > 0) {
                fixedAbove -= problem_.FixedUsed[top] ? 1 : 0;
                if (!problem_.FixedUsed[top]) {
                    if (std::size_t(needed) < cheapest.size())
                        given += cheapest[std::size_t(needed)];
                    ++needed;
                }
                room += kOverlayHigh - problem_.Fixed[top];
            }
            possible[top] = fixedAbove == 0 && overlayFiles >= needed &&
                            baseMost - given > kBaseLow && allIn - mostSaved(room) <= kBaseHigh;
        }
        return possible;
    }

    /// A lower bound on the moves that the items from `next` on still have to make, over
    /// every possible highest used overlay; kNever when no valid packing lies ahead.
    int NeededMoves(std::size_t next) const {
        const qint64 undecidedThunks =
            nonBaseThunks_.back() - nonBaseThunks_[std::size_t(nonBaseBefore_[next])];
        // A leaver makes BASE smaller by at most its text, an arrival larger by at most its
        // text; the items with more thunk bytes than text can shift BASE the other way, by
        // at most what they hold.
        const std::size_t from = std::min(next, tooLargePrefix_.size() - 1);
        const qint64 coming = tooLargePrefix_.back() - tooLargePrefix_[from];
        const int baseLeavers = FewestCovering(groupPrefix_[0], std::size_t(decided_[0]),
                                               total_[0] + coming - kBaseHigh - Shrinkable(next));
        int lift = 0;
        if (total_[0] <= kBaseLow)
            lift = FewestCovering(nonBasePrefix_, std::size_t(nonBaseBefore_[next]),
                                  kBaseLow + 1 - total_[0] - Growable(next));
        if (baseLeavers >= kNever || lift >= kNever)
            return kNever;
        int highestUsed = 0;
        qint64 overlayLoad = 0;
        for (int group = 1; group < kPackingGroups; ++group) {
            overlayLoad += total_[group];
            if (used_[group] > 0)
                highestUsed = group;
        }
        // What BASE can still take of the overlays' text: its room, and the thunks that the
        // items it takes no longer need.
        const qint64 baseRoom = std::max<qint64>(kBaseHigh - total_[0] + undecidedThunks, 0);

        // Up the overlays: leavers of the groups up to k, then all items above k.
        std::array<int, kPackingGroups> coverUpTo{};
        std::array<int, kPackingGroups> gapsUpTo{};
        coverUpTo[0] = baseLeavers;
        for (int group = 1; group < kPackingGroups; ++group) {
            const int leavers = FewestCovering(groupPrefix_[group], std::size_t(decided_[group]),
                                               total_[group] - kOverlayHigh);
            coverUpTo[group] = std::min(kNever, coverUpTo[group - 1] + leavers);
            gapsUpTo[group] =
                gapsUpTo[group - 1] + (used_[group] == 0 && Undecided(group) == 0 ? 1 : 0);
        }
        int best = kNever;
        int above = 0; // undecided items above k
        for (int top = kPackingGroups - 1; top >= highestUsed; --top) {
            if (top < kPackingGroups - 1)
                above += int(Undecided(top + 1));
            if (!possibleTop_[top] || coverUpTo[top] >= kNever)
                continue;
            if (overlayLoad - baseRoom > kOverlayHigh * top)
                continue;
            const int leavers = coverUpTo[top] + above;
            const int arrivals = gapsUpTo[top] + lift;
            best = std::min(best, std::max(leavers, arrivals));
        }
        return best;
    }

    /// The largest BASE that the items from `next` on can still give with the moves left.
    qint64 BaseUpperBound(std::size_t next) const {
        const std::size_t from = std::size_t(nonBaseBefore_[next]);
        const std::size_t to =
            std::min(nonBasePrefix_.size() - 1, from + std::size_t(budget_ - moves_));
        return std::min(kBaseHigh,
                        total_[0] + nonBasePrefix_[to] - nonBasePrefix_[from] + Growable(next));
    }

    /// How much smaller BASE can still get by arrivals of the items from `next` on.
    qint64 Shrinkable(std::size_t next) const { return shrinkPrefix_.back() - shrinkPrefix_[next]; }

    /// How much larger BASE can still get by the items from `next` on leaving it.
    qint64 Growable(std::size_t next) const { return growPrefix_.back() - growPrefix_[next]; }

    /// Whether the search goes on below the node where the items from `next` on are still
    /// undecided; records a packing at a leaf.
    bool Enter(std::size_t next) {
        if (stop_)
            return false;
        if (nodes_++ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_) {
            timedOut_ = stop_ = true;
            return false;
        }
        if (nodesLeft_-- == 0) {
            outOfNodes_ = stop_ = true;
            return false;
        }
        if (moves_ == budget_ || next == items_.size()) {
            Evaluate(next);
            return false;
        }
        if (moves_ + NeededMoves(next) > budget_)
            return false;
        return CanBeat(RoundedSize(BaseUpperBound(next)));
    }

    /// Puts item `next` on the stack with the destinations worth trying.
    void Push(std::size_t next) {
        const TPackingProblem::Item& item = items_[next];
        const int home = item.Home;
        ++decided_[home];
        // Equal items of one group are interchangeable: only packings whose destinations do not
        // fall in rank along them are tried, which keeps the first of each kind.
        const int previous = classPrevious_[next];
        const int lowest = previous < 0 ? 0 : Rank(destination_[std::size_t(previous)]);
        quint32 options = lowest == 0 ? 1u : 0u;
        // Overlays without undecided items differ only in size and use: of those alike, only
        // the first can hold the first packing of the order.
        std::array<std::pair<qint64, bool>, kPackingGroups> tried;
        int triedCount = 0;
        for (int to = 0; to < kPackingGroups; ++to) {
            if (to == home || Rank(to) < lowest)
                continue;
            if (to == 0) {
                // Nothing can leave a full BASE any more.
                if (Undecided(0) > 0 ||
                    total_[0] + item.BaseSize() - Shrinkable(next + 1) <= kBaseHigh)
                    options |= 1u << Rank(to);
                continue;
            }
            if (Undecided(to) > 0) {
                options |= 1u << Rank(to);
                continue;
            }
            if (total_[to] + item.Size > kOverlayHigh)
                continue; // nothing can leave it any more
            const std::pair<qint64, bool> kind{total_[to], used_[to] > 0};
            if (std::find(tried.begin(), tried.begin() + triedCount, kind) !=
                tried.begin() + triedCount)
                continue;
            tried[triedCount++] = kind;
            options |= 1u << Rank(to);
        }
        stack_.push_back({options, -1});
    }

    void Apply(std::size_t next, int rank) {
        const int home = items_[next].Home;
        if (rank == 0) {
            ++used_[home];
            return;
        }
        const int to = rank - 1;
        total_[home] -= items_[next].SizeIn(home);
        total_[to] += items_[next].SizeIn(to);
        ++used_[to];
        ++moves_;
        destination_[next] = to;
    }

    void Undo(std::size_t next, int rank) {
        const int home = items_[next].Home;
        if (rank == 0) {
            --used_[home];
            return;
        }
        const int to = rank - 1;
        total_[home] += items_[next].SizeIn(home);
        total_[to] -= items_[next].SizeIn(to);
        --used_[to];
        --moves_;
        destination_[next] = kStays;
    }

    /// Whether a packing of this rounded BASE would be taken: better than the best so far,
    /// and not below the known one. Equal ones come later in the order, which keeps the first.
    bool CanBeat(qint64 base) const {
        return found_ ? base > RoundedSize(best_.BaseTotal) : base >= knownBase_;
    }

    /// Records the packing in which the items from `next` on stay, when it is valid and better.
    void Evaluate(std::size_t next) {
        TGroupTotals totals;
        totals.Total = total_;
        for (int group = 0; group < kPackingGroups; ++group)
            totals.Used[group] = used_[group] > 0 || Undecided(group) > 0;
        if (!WithinLimits(totals) || !CanBeat(RoundedSize(total_[0])))
            return;
        found_ = true;
        best_.Destination.assign(destination_.begin(), destination_.begin() + qsizetype(next));
        best_.Destination.resize(items_.size(), kStays);
        best_.Moves = moves_;
        best_.BaseTotal = total_[0];
        if (RoundedSize(total_[0]) == kBaseHigh)
            stop_ = true; // nothing can beat it
    }

    const TPackingProblem& problem_;
    const std::vector<TPackingProblem::Item>& items_;
    const std::chrono::steady_clock::time_point deadline_;

    /// Per group, the prefix sums of its items' sizes in item order.
    std::array<std::vector<qint64>, kPackingGroups> groupPrefix_;
    /// The prefix sums of the sizes, and of the thunks, of the items that start in an overlay,
    /// in item order.
    std::vector<qint64> nonBasePrefix_;
    std::vector<qint64> nonBaseThunks_;
    /// The prefix sums of what the items too large for an overlay add to BASE, counting only
    /// those that start in an overlay; they are the first items.
    std::vector<qint64> tooLargePrefix_;
    /// For every item index, how many items before it start in an overlay.
    std::vector<int> nonBaseBefore_;
    /// For every item, the index of the last item before it of the same kind, or -1.
    std::vector<int> classPrevious_;
    /// BASE with every item in an overlay.
    qint64 baseStart_ = 0;
    /// The prefix sums, in item order, of how much smaller BASE gets by the arrival of an item
    /// of an overlay, and larger by the leaving of an item of BASE, for the items with more
    /// thunk bytes than text.
    std::vector<qint64> shrinkPrefix_;
    std::vector<qint64> growPrefix_;
    /// The sizes of the groups with every item at home.
    std::array<qint64, kPackingGroups> startTotal_{};
    /// For every highest used overlay, whether counting allows a packing with it.
    std::array<bool, kPackingGroups> possibleTop_{};

    // The state of the search: sizes with the undecided items at home, how many items
    // (and fixed files) certainly make each group used, how many of its items are decided.
    std::array<qint64, kPackingGroups> total_{};
    std::array<int, kPackingGroups> used_{};
    std::array<int, kPackingGroups> decided_{};
    std::vector<int> destination_;
    std::vector<Frame> stack_;
    int moves_ = 0;
    int budget_ = 0;

    quint64 nodes_ = 0;
    quint64 nodesLeft_ = 0;
    qint64 knownBase_ = 0;
    bool outOfNodes_ = false;
    bool stop_ = false;
    bool timedOut_ = false;
    bool found_ = false;
    TPackingSolution best_;
};

} // namespace

TGroupTotals TotalsOf(const TPackingProblem& problem, const std::vector<int>& destination) {
    TGroupTotals totals;
    totals.Total = problem.Fixed;
    totals.Used = problem.FixedUsed;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const TPackingProblem::Item& item = problem.Items[i];
        const int group = GroupOfItem(problem, destination, i);
        totals.Total[group] += item.Size;
        if (group != 0)
            totals.Total[0] += item.ThunkBytes;
        totals.Used[group] = true;
    }
    return totals;
}

bool WithinLimits(const TGroupTotals& totals) {
    if (totals.Total[0] <= kBaseLow || totals.Total[0] > kBaseHigh)
        return false;
    bool gap = false;
    for (int group = 1; group < kPackingGroups; ++group) {
        if (totals.Total[group] > kOverlayHigh)
            return false;
        if (!totals.Used[group])
            gap = true;
        else if (gap)
            return false;
    }
    return true;
}

bool ComesFirst(const TPackingSolution& a, const TPackingSolution& b) {
    if (a.Moves != b.Moves)
        return a.Moves < b.Moves;
    if (RoundedSize(a.BaseTotal) != RoundedSize(b.BaseTotal))
        return RoundedSize(a.BaseTotal) > RoundedSize(b.BaseTotal);
    return std::lexicographical_compare(a.Destination.begin(), a.Destination.end(),
                                        b.Destination.begin(), b.Destination.end(),
                                        [](int x, int y) { return Rank(x) < Rank(y); });
}

TPackingAnswer SearchFewestMoves(const TPackingProblem& problem,
                                 std::chrono::steady_clock::time_point deadline) {
    TPackingAnswer answer;
    BranchAndBound search(problem, deadline);
    const int root = search.RootBound();
    if (root >= kNever) {
        answer.Complete = true;
        return answer;
    }
    answer.LowerBound = root;
    // A packing to fall back on when time runs out: the start packing, or one that a short
    // search with a few more moves finds.
    std::optional<TPackingSolution> fallback = StartPacking(problem, deadline);
    const int most = int(problem.Items.size());
    bool exhausted = true;
    for (int budget = root; budget <= most; ++budget) {
        answer.LowerBound = budget;
        bool finished = search.Run(budget, kQuickNodes);
        if (!finished && !search.TimedOut()) {
            for (int more = budget + 1; more <= std::min(most, budget + kQuickBudgets) &&
                                        !search.TimedOut() && (!fallback || fallback->Moves > more);
                 ++more) {
                search.Run(more, kQuickNodes);
                if (search.Found() && (!fallback || ComesFirst(search.Best(), *fallback)))
                    fallback = search.Best();
            }
            // A fallback with this many moves bounds BASE from below: the first packing
            // with the largest BASE reaches it, so smaller ones need not be looked at.
            const qint64 knownBase =
                fallback && fallback->Moves == budget ? RoundedSize(fallback->BaseTotal) : 0;
            finished = search.Run(budget, std::numeric_limits<quint64>::max(), knownBase);
        }
        if (search.Found()) {
            answer.Found = true;
            answer.Complete = finished;
            answer.Best = search.Best();
            if (!finished && fallback && ComesFirst(*fallback, answer.Best))
                answer.Best = *fallback;
            return answer;
        }
        if (!finished) {
            exhausted = false;
            break;
        }
    }
    if (fallback) {
        answer.Found = true;
        answer.Best = *fallback;
        return answer;
    }
    answer.Complete = exhausted;
    return answer;
}
