// Branch and bound for the packing with the fewest moves.
//
// First the start packings (StartPacking.h) give a packing to beat and to fall back on. Then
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
//   items that cover the excess, and as it holds items beyond the most it can hold;
// - an unused overlay up to k with no undecided items needs an arrival, and BASE at or below
//   its minimum needs as many arrivals as the fewest largest undecided overlay items that
//   lift it above;
// - the overlays up to k and the room left in BASE must hold what the overlays hold;
// and the moves are at least the leavers and at least the arrivals. Before the search, each
// k is checked once by counting (CountBounds in PackingProblem.h), and the root bound is at
// least what counting gives.
// For BASE's fill, the most that a budget can make of BASE by its sums (BaseFill.h) ends the
// search as soon as it is reached, and once a budget proves hard, every branch is cut whose
// undecided items cannot make BASE large enough by their sums.
// A budget that a short search does not settle is hard; then short searches with more moves
// give a packing to fall back on when time runs out, and repacking BASE and a few overlays at
// a time improves it.

#include "FewestMovesSearch.h"

#include "BaseFill.h"
#include "StartPacking.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using Items = std::vector<TPackingProblem::Item>;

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

/// What the search reads of the problem and never changes.
struct TSearchTables {
    /// Per group, the prefix sums of its items' sizes in item order.
    std::array<std::vector<qint64>, kPackingGroups> GroupPrefix;
    /// The prefix sums of the sizes, and of the thunks, of the items that start in an overlay,
    /// in item order.
    std::vector<qint64> NonBasePrefix;
    std::vector<qint64> NonBaseThunks;
    /// The prefix sums of the thunks of the items that start in an overlay, largest first.
    std::vector<qint64> TopThunks;
    /// The prefix sums of what the items too large for an overlay add to BASE, counting only
    /// those that start in an overlay; they are the first items.
    std::vector<qint64> TooLargePrefix;
    /// For every item index, how many items before it start in an overlay.
    std::vector<int> NonBaseBefore;
    /// For every item, the index of the last item before it of the same kind, or -1.
    std::vector<int> PreviousOfKind;
    /// The prefix sums, in item order, of how much smaller BASE gets by the arrival of an item
    /// of an overlay, and larger by the leaving of an item of BASE, for the items with more
    /// thunk bytes than text.
    std::vector<qint64> ShrinkPrefix;
    std::vector<qint64> GrowPrefix;
    /// The sizes of the groups with every item at home.
    std::array<qint64, kPackingGroups> StartTotal{};
    /// For every highest used overlay, whether counting allows a packing with it.
    std::array<bool, kPackingGroups> PossibleTop{};
    /// How many items each group holds with every item at home, and can hold at most.
    std::array<int, kPackingGroups> StartCount{};
    std::array<int, kPackingGroups> MostItems{};
    /// The sums by which the items from each on can still change BASE by moving; empty until
    /// a search needs them.
    TSuffixSums Sums;
};

/// The prefix sums of `value` over the items for which `keep` holds, in item order.
template <class Keep, class Value>
std::vector<qint64> PrefixSums(const Items& items, Keep keep, Value value) {
    std::vector<qint64> prefix(1, 0);
    for (const TPackingProblem::Item& item : items)
        if (keep(item))
            prefix.push_back(prefix.back() + value(item));
    return prefix;
}

/// What BASE loses, less than nothing, when the item with more thunk bytes than text comes in.
qint64 NegativeBaseSize(const TPackingProblem::Item& item) {
    return std::max<qint64>(-item.BaseSize(), 0);
}

std::array<std::vector<qint64>, kPackingGroups> GroupPrefixSums(const Items& items) {
    std::array<std::vector<qint64>, kPackingGroups> prefix;
    for (auto& sums : prefix)
        sums.assign(1, 0);
    for (const TPackingProblem::Item& item : items)
        prefix[item.Home].push_back(prefix[item.Home].back() + item.Size);
    return prefix;
}

std::vector<qint64> TopThunks(const Items& items) {
    std::vector<qint64> thunks;
    for (const TPackingProblem::Item& item : items)
        if (item.Home != 0)
            thunks.push_back(item.ThunkBytes);
    std::sort(thunks.begin(), thunks.end(), std::greater<>());
    std::vector<qint64> prefix(1, 0);
    for (const qint64 bytes : thunks)
        prefix.push_back(prefix.back() + bytes);
    return prefix;
}

std::vector<int> NonBaseBefore(const Items& items) {
    std::vector<int> before(items.size() + 1, 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        before[i + 1] = before[i] + (items[i].Home != 0 ? 1 : 0);
    return before;
}

/// Items of equal size stand together, in Makefile order; of those, the ones of one group with
/// equal thunks are alike.
std::vector<int> PreviousOfKind(const Items& items) {
    std::vector<int> previous(items.size(), -1);
    std::map<std::pair<int, qint64>, int> lastOfKind;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || items[i - 1].Size != items[i].Size)
            lastOfKind.clear();
        const auto [kind, isNew] =
            lastOfKind.try_emplace({items[i].Home, items[i].ThunkBytes}, int(i));
        if (!isNew) {
            previous[i] = kind->second;
            kind->second = int(i);
        }
    }
    return previous;
}

/// The sizes of the groups with every item at home: BASE counts the thunks of every item and,
/// of its own, their text without them.
std::array<qint64, kPackingGroups> StartTotals(const TPackingProblem& problem) {
    std::array<qint64, kPackingGroups> total = problem.Fixed;
    total[0] = BaseWithoutItems(problem);
    for (const TPackingProblem::Item& item : problem.Items)
        total[item.Home] += item.SizeIn(item.Home);
    return total;
}

/// The tables for `problem` but the suffix sums, which a search adds where it
/// needs them.
TSearchTables MakeTables(const TPackingProblem& problem, const TCountingBounds& bounds) {
    const Items& items = problem.Items;
    const auto all = [](const TPackingProblem::Item&) { return true; };
    const auto inOverlay = [](const TPackingProblem::Item& item) { return item.Home != 0; };
    TSearchTables tables;
    tables.GroupPrefix = GroupPrefixSums(items);
    tables.NonBasePrefix =
        PrefixSums(items, inOverlay, [](const TPackingProblem::Item& item) { return item.Size; });
    tables.NonBaseThunks = PrefixSums(
        items, inOverlay, [](const TPackingProblem::Item& item) { return item.ThunkBytes; });
    tables.TooLargePrefix = PrefixSums(
        items, [](const TPackingProblem::Item& item) { return item.Size > kOverlayHigh; },
        [](const TPackingProblem::Item& item) { return item.Home != 0 ? item.BaseSize() : 0; });
    tables.NonBaseBefore = NonBaseBefore(items);
    tables.TopThunks = TopThunks(items);
    tables.PreviousOfKind = PreviousOfKind(items);
    tables.ShrinkPrefix = PrefixSums(items, all, [](const TPackingProblem::Item& item) {
        return item.Home != 0 ? NegativeBaseSize(item) : 0;
    });
    tables.GrowPrefix = PrefixSums(items, all, [](const TPackingProblem::Item& item) {
        return item.Home == 0 ? NegativeBaseSize(item) : 0;
    });
    tables.StartTotal = StartTotals(problem);
    tables.PossibleTop = bounds.PossibleTop;
    tables.MostItems = bounds.MostItems;
    for (const TPackingProblem::Item& item : items)
        ++tables.StartCount[item.Home];
    return tables;
}

/// The states of a search that it has entered, each kept whole: a key of numbers. A state
/// entered before has had every packing below it looked at; a second path to it can stop. The
/// table grows with what it holds; when the memory set aside is used up, all are forgotten and
/// keeping starts again.
class TVisitedStates {
public:
    void Clear() {
        keys_.clear();
        if (stored_ > 0)
            std::fill(slots_.begin(), slots_.end(), 0);
        stored_ = 0;
    }

    /// Whether `key` is new; keeps it.
    bool Insert(const std::vector<qint64>& key) {
        if (slots_.empty())
            slots_.assign(kFirstSlots, 0);
        const quint64 hash = Hash(key.data(), key.size());
        for (std::size_t slot = Start(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            const std::size_t at = slots_[slot];
            if (at == 0)
                break;
            const qint64* stored = keys_.data() + at;
            if (std::size_t(stored[-1]) == key.size() && std::equal(key.begin(), key.end(), stored))
                return false;
        }
        if (keys_.size() + key.size() + 1 > kMostNumbers)
            Clear(); // the states of long ago go; those near are the likely ones
        if (2 * (stored_ + 1) > slots_.size()) {
            if (slots_.size() < kMostSlots)
                Grow();
            else
                Clear();
        }
        keys_.push_back(qint64(key.size()));
        Place(hash, keys_.size());
        keys_.insert(keys_.end(), key.begin(), key.end());
        ++stored_;
        return true;
    }

private:
    static constexpr std::size_t kFirstSlots = 1024;
    static constexpr std::size_t kMostSlots = std::size_t(1) << 18;
    static constexpr std::size_t kMostNumbers = std::size_t(1) << 22; // 32 MiB of keys

    static quint64 Hash(const qint64* numbers, std::size_t count) {
        quint64 hash = 0xCBF29CE484222325ull;
        for (std::size_t k = 0; k < count; ++k)
            hash = (hash ^ quint64(numbers[k])) * 0x100000001B3ull;
        return hash ^ (hash >> 29);
    }

    std::size_t Start(quint64 hash) const { return std::size_t(hash) & (slots_.size() - 1); }

    void Place(quint64 hash, std::size_t at) {
        std::size_t slot = Start(hash);
        while (slots_[slot] != 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = at;
    }

    void Grow() {
        slots_.assign(2 * slots_.size(), 0);
        for (std::size_t at = 1; at < keys_.size(); at += std::size_t(keys_[at - 1]) + 1)
            Place(Hash(keys_.data() + at, std::size_t(keys_[at - 1])), at);
    }

    /// Each key as its length and then its numbers; a slot holds the place of the numbers,
    /// or 0 when empty.
    std::vector<qint64> keys_;
    std::vector<std::size_t> slots_;
    std::size_t stored_ = 0;
};

class BranchAndBound {
public:
    BranchAndBound(const TPackingProblem& problem, const TSearchTables& tables,
                   std::chrono::steady_clock::time_point deadline)
        : problem_(problem), items_(problem.Items), tables_(tables), deadline_(deadline) {
        Reset(0);
    }

    /// A lower bound on the moves of every valid packing; kNever when there is none.
    int RootBound() {
        Reset(0);
        return NeededMoves(0);
    }

    /// Searches the packings of at most `budget` moves for the best, visiting at most
    /// `maxNodes` nodes and passing over packings whose rounded BASE is below `knownBase`
    /// (one that is known to be reached) or above `baseGoal` (the most that can be reached);
    /// false when time or nodes ran out first.
    bool Run(int budget, quint64 maxNodes = std::numeric_limits<quint64>::max(),
             qint64 knownBase = 0, qint64 baseGoal = kBaseHigh) {
        Reset(budget);
        nodesLeft_ = maxNodes;
        knownBase_ = knownBase;
        baseGoal_ = baseGoal;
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

    /// Runs from now on end at `deadline`.
    void StopAt(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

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
        visited_.Clear();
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
        total_ = tables_.StartTotal;
        count_ = tables_.StartCount;
        for (int group = 0; group < kPackingGroups; ++group) {
            used_[group] = problem_.FixedUsed[group] ? 1 : 0;
            decided_[group] = 0;
        }
    }

    /// The fewest undecided items that must leave `group` for it to hold no more items than it
    /// can at most; kNever when it holds more than that even without them.
    int CountLeavers(int group) const {
        const int over = count_[group] - tables_.MostItems[group];
        if (over <= 0)
            return 0;
        return std::size_t(over) > Undecided(group) ? kNever : over;
    }

    std::size_t Undecided(int group) const {
        return tables_.GroupPrefix[group].size() - 1 - std::size_t(decided_[group]);
    }

    /// A lower bound on the moves that the items from `next` on still have to make, over
    /// every possible highest used overlay; kNever when no valid packing lies ahead. Once the
    /// bound of one highest overlay is at most `enough`, that bound is given without looking at
    /// the others.
    int NeededMoves(std::size_t next, int enough = -1) const {
        const qint64 undecidedThunks =
            tables_.NonBaseThunks.back() -
            tables_.NonBaseThunks[std::size_t(tables_.NonBaseBefore[next])];
        // A leaver makes BASE smaller by at most its text, an arrival larger by at most its
        // text; the items with more thunk bytes than text can shift BASE the other way, by
        // at most what they hold.
        const std::size_t from = std::min(next, tables_.TooLargePrefix.size() - 1);
        const qint64 coming = tables_.TooLargePrefix.back() - tables_.TooLargePrefix[from];
        const int baseLeavers =
            std::max(FewestCovering(tables_.GroupPrefix[0], std::size_t(decided_[0]),
                                    total_[0] + coming - kBaseHigh - Shrinkable(next)),
                     CountLeavers(0));
        int lift = 0;
        if (total_[0] <= kBaseLow)
            lift = FewestCovering(tables_.NonBasePrefix, std::size_t(tables_.NonBaseBefore[next]),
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
            const int leavers =
                std::max(FewestCovering(tables_.GroupPrefix[group], std::size_t(decided_[group]),
                                        total_[group] - kOverlayHigh),
                         CountLeavers(group));
            coverUpTo[group] = std::min(kNever, coverUpTo[group - 1] + leavers);
            gapsUpTo[group] =
                gapsUpTo[group - 1] + (used_[group] == 0 && Undecided(group) == 0 ? 1 : 0);
        }
        // What all groups hold now, undecided items at home.
        qint64 load = 0;
        for (int group = 0; group < kPackingGroups; ++group)
            load += total_[group];
        int best = kNever;
        int above = 0; // undecided items above k
        for (int top = kPackingGroups - 1; top >= highestUsed; --top) {
            if (top < kPackingGroups - 1)
                above += int(Undecided(top + 1));
            if (!tables_.PossibleTop[top] || coverUpTo[top] >= kNever)
                continue;
            if (overlayLoad - baseRoom > kOverlayHigh * top)
                continue;
            int leavers = coverUpTo[top] + above;
            // When the overlays as they are have fewer places than that for the files that
            // leave BASE, one of them must give a file away too.
            if (leavers == baseLeavers && baseLeavers > BasePlaces(top, baseLeavers))
                ++leavers;
            const int fewest = std::max(leavers, std::max(gapsUpTo[top], baseLeavers) + lift);
            if (fewest >= best)
                continue; // the arrivals only add to it
            best = std::min(best, std::max(leavers, Arrivals(top, load, undecidedThunks,
                                                             gapsUpTo[top], lift, baseLeavers)));
            if (best <= enough)
                break;
        }
        return best;
    }

    /// How many undecided items of BASE the overlays up to `top` can take as they are, each on
    /// its own with the smallest of them; counting stops at `enough`.
    int BasePlaces(int top, int enough) const {
        const std::vector<qint64>& sizes = tables_.GroupPrefix[0]; // largest first
        const std::size_t first = std::size_t(decided_[0]);
        const std::size_t end = sizes.size() - 1;
        int places = 0;
        for (int group = 1; group <= top && places < enough; ++group) {
            // The most of the smallest ones, the last in the list, that fit into its room: from
            // the first place j on whose sum to the end is no more than the room.
            const qint64 room = kOverlayHigh - total_[group];
            const auto from = std::lower_bound(sizes.begin() + qsizetype(first),
                                               sizes.begin() + qsizetype(end), sizes[end] - room);
            places += int(sizes.begin() + qsizetype(end) - from);
        }
        return places;
    }

    /// The fewest arrivals of a packing with `top` the highest used overlay: into BASE at
    /// least `lift`; into the overlays at least one for every one of the `empty` overlays up
    /// to `top` that are empty with nothing undecided, and one for every item that leaves
    /// BASE, at least `baseLeavers`. Besides, room that the overlays leave free at the end is room
    /// that neither they nor BASE take of what all groups hold: the groups hold `load` now, and
    /// lose only the thunks of the items that come into BASE, one arrival each. An overlay
    /// that nothing comes into keeps at least its room of now, so the room of those overlays
    /// together is at most what is left free at the end.
    int Arrivals(int top, qint64 load, qint64 undecidedThunks, int empty, int lift,
                 int baseLeavers) const {
        std::array<qint64, kPackingGroups> room{};
        int count = 0;
        qint64 roomNow = 0;
        for (int group = 1; group <= top; ++group) {
            if (used_[group] == 0 && Undecided(group) == 0)
                continue; // among the empty ones
            room[std::size_t(count)] = std::max<qint64>(kOverlayHigh - total_[group], 0);
            roomNow += room[std::size_t(count++)];
        }
        const qint64 over = load - (kBaseHigh + kOverlayHigh * top);
        if (over > undecidedThunks)
            return kNever;
        // intoBase: the items that come into BASE, with the most thunk bytes there are; at
        // least as many as it takes to shed what the limits cannot hold.
        const std::vector<qint64>& thunks = tables_.TopThunks;
        const int fewestIntoBase =
            int(std::lower_bound(thunks.begin(), thunks.end(), over) - thunks.begin());
        if (roomNow <= std::min(undecidedThunks, thunks[std::size_t(fewestIntoBase)]) - over)
            return std::max(empty, baseLeavers) + std::max(fewestIntoBase, lift);
        std::sort(room.begin(), room.begin() + count, std::greater<>());
        int best = kNever;
        for (int intoBase = fewestIntoBase;
             intoBase < best && std::size_t(intoBase) < thunks.size(); ++intoBase) {
            const qint64 shed = std::min(undecidedThunks, thunks[std::size_t(intoBase)]);
            const qint64 leftFree = shed - over;
            int receiving = 0;
            for (qint64 need = roomNow - leftFree; need > 0; ++receiving)
                need -= room[std::size_t(receiving)];
            best =
                std::min(best, std::max(empty + receiving, baseLeavers) + std::max(intoBase, lift));
        }
        return best;
    }

    /// The largest BASE that the items from `next` on can still give with the moves left.
    qint64 BaseUpperBound(std::size_t next) const {
        const std::size_t from = std::size_t(tables_.NonBaseBefore[next]);
        const std::size_t to =
            std::min(tables_.NonBasePrefix.size() - 1, from + std::size_t(budget_ - moves_));
        return std::min(baseGoal_, total_[0] + tables_.NonBasePrefix[to] -
                                       tables_.NonBasePrefix[from] + Growable(next));
    }

    /// How much smaller BASE can still get by arrivals of the items from `next` on.
    qint64 Shrinkable(std::size_t next) const {
        return tables_.ShrinkPrefix.back() - tables_.ShrinkPrefix[next];
    }

    /// How much larger BASE can still get by the items from `next` on leaving it.
    qint64 Growable(std::size_t next) const {
        return tables_.GrowPrefix.back() - tables_.GrowPrefix[next];
    }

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
        if (moves_ + NeededMoves(next, budget_ - moves_) > budget_)
            return false;
        if (!CanBeat(RoundedSize(BaseUpperBound(next))) || !BaseReachable(next))
            return false;
        // Paths that differ only in the order of their moves meet in one state. Looking at
        // every fourth item keeps the cost small and still cuts them a few items on.
        return moves_ == 0 || next % 4 != 0 || visited_.Insert(StateKey(next));
    }

    /// The state of the node where the items from `next` on are undecided: the moves so far,
    /// the sizes of the groups and which are used. Every packing below it has a twin below
    /// any other node of that state, the same items undecided and packed the same way, with
    /// as many moves and as large a BASE. So the first packing in the order of the search is
    /// never below the second node to reach a state: its twin below the first would come
    /// before it.
    const std::vector<qint64>& StateKey(std::size_t next) {
        key_.assign({qint64(next), moves_, 0});
        for (int group = 0; group < kPackingGroups; ++group) {
            key_.push_back(total_[group]);
            key_[2] |= qint64(used_[group] > 0 ? 1 : 0) << group;
        }
        return key_;
    }

    /// Whether the items from `next` on can still bring BASE to a size that would be taken,
    /// by the sums that their moves can make.
    bool BaseReachable(std::size_t next) const {
        // Taken: within the limits, and in rounding above the best so far or at least the
        // known BASE.
        const qint64 least =
            found_ ? RoundedSize(best_.BaseTotal) + 1 : std::max(kBaseLow + 1, knownBase_ - 63);
        return tables_.Sums.Reaches(next, budget_ - moves_, least - total_[0],
                                    kBaseHigh - total_[0]);
    }

    /// Puts item `next` on the stack with the destinations worth trying.
    void Push(std::size_t next) {
        const TPackingProblem::Item& item = items_[next];
        const int home = item.Home;
        ++decided_[home];
        // Equal items of one group are interchangeable: only packings whose destinations do not
        // fall in rank along them are tried, which keeps the first of each kind.
        const int previous = tables_.PreviousOfKind[next];
        const int lowest = previous < 0 ? 0 : DestinationRank(destination_[std::size_t(previous)]);
        quint32 options = lowest == 0 ? 1u : 0u;
        // Overlays without undecided items differ only in size and use: of those alike, only
        // the first can hold the first packing of the order.
        std::array<std::pair<qint64, bool>, kPackingGroups> tried;
        int triedCount = 0;
        for (int to = 0; to < kPackingGroups; ++to) {
            if (to == home || DestinationRank(to) < lowest)
                continue;
            if (to == 0) {
                // Nothing can leave a full BASE any more.
                if (Undecided(0) > 0 ||
                    total_[0] + item.BaseSize() - Shrinkable(next + 1) <= kBaseHigh)
                    options |= 1u << DestinationRank(to);
                continue;
            }
            if (Undecided(to) > 0) {
                options |= 1u << DestinationRank(to);
                continue;
            }
            if (total_[to] + item.Size > kOverlayHigh)
                continue; // nothing can leave it any more
            const std::pair<qint64, bool> kind{total_[to], used_[to] > 0};
            if (std::find(tried.begin(), tried.begin() + triedCount, kind) !=
                tried.begin() + triedCount)
                continue;
            tried[triedCount++] = kind;
            options |= 1u << DestinationRank(to);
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
        --count_[home];
        ++count_[to];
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
        ++count_[home];
        --count_[to];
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
        if (RoundedSize(total_[0]) >= baseGoal_)
            stop_ = true; // nothing can beat it
    }

    const TPackingProblem& problem_;
    const std::vector<TPackingProblem::Item>& items_;
    const TSearchTables& tables_;
    std::chrono::steady_clock::time_point deadline_;

    // The state of the search: sizes with the undecided items at home, how many items
    // (and fixed files) certainly make each group used, how many of its items are decided.
    std::array<qint64, kPackingGroups> total_{};
    std::array<int, kPackingGroups> count_{};
    std::array<int, kPackingGroups> used_{};
    std::array<int, kPackingGroups> decided_{};
    std::vector<int> destination_;
    std::vector<Frame> stack_;
    /// The states entered before, and room for the key of one.
    TVisitedStates visited_;
    std::vector<qint64> key_;
    int moves_ = 0;
    int budget_ = 0;

    quint64 nodes_ = 0;
    quint64 nodesLeft_ = 0;
    qint64 knownBase_ = 0;
    qint64 baseGoal_ = kBaseHigh;
    bool outOfNodes_ = false;
    bool stop_ = false;
    bool timedOut_ = false;
    bool found_ = false;
    TPackingSolution best_;
};

/// The items that repacking frees at once at most, and of those at most how many of BASE.
constexpr std::size_t kRepackItems = 48;
constexpr std::size_t kRepackBaseItems = 24;
/// The nodes that one repacking may search.
constexpr quint64 kRepackNodes = 4000;
/// The rounds in a row without a better packing after which repacking gives up on a larger
/// BASE.
constexpr int kRepackIdleRounds = 12;

/// A small random generator of its own, so that repacking goes the same way on every run.
class Lottery {
public:
    quint32 Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int count) { return int(Next() % quint32(count)); }

private:
    quint32 state_ = 2463534242u;
};

/// The part of `problem` that repacking frees: the items marked in `freed`, while every other
/// item stays where `solution` put it, as fixed parts.
struct TSubproblem {
    TPackingProblem Problem;
    /// For every item of the part, its index in the whole.
    std::vector<std::size_t> Index;
    /// The moves of the items that stay fixed.
    int FixedMoves = 0;
};

TSubproblem FreeItems(const TPackingProblem& problem, const TPackingSolution& solution,
                      const std::vector<char>& freed) {
    TSubproblem part;
    part.Problem.Fixed = problem.Fixed;
    part.Problem.FixedUsed = problem.FixedUsed;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const TPackingProblem::Item& item = problem.Items[i];
        if (freed[i]) {
            part.Problem.Items.push_back(item);
            part.Index.push_back(i);
            continue;
        }
        // The part counts the thunks of its own items only: a fixed file of BASE brings its
        // whole text.
        const int group = GroupOfItem(problem, solution.Destination, i);
        part.Problem.Fixed[group] += item.Size;
        part.Problem.FixedUsed[group] = true;
        if (group != 0)
            part.Problem.Fixed[0] += item.ThunkBytes;
        part.FixedMoves += group != item.Home ? 1 : 0;
    }
    return part;
}

/// The best packing of the freed part that beats `solution` on the whole: the fewest moves
/// within the nodes given, then the largest BASE; none when it finds none better.
std::optional<TPackingSolution> RepackPart(const TPackingProblem& problem,
                                           const TPackingSolution& solution,
                                           const TSubproblem& part, Clock::time_point deadline) {
    const TCountingBounds bounds = CountBounds(part.Problem);
    if (NoTopPossible(bounds))
        return std::nullopt;
    // Repacking builds many small searches: the suffix sums would cost more than they save.
    const TSearchTables tables = MakeTables(part.Problem, bounds);
    BranchAndBound search(part.Problem, tables, deadline);
    const int root = search.RootBound();
    const int most = solution.Moves - part.FixedMoves;
    for (int budget = root; budget <= most; ++budget) {
        const qint64 knownBase = budget == most ? RoundedSize(solution.BaseTotal) : 0;
        search.Run(budget, kRepackNodes, knownBase);
        if (search.TimedOut())
            return std::nullopt;
        if (!search.Found())
            continue;
        TPackingSolution whole = solution;
        const TPackingSolution& best = search.Best();
        for (std::size_t k = 0; k < part.Index.size(); ++k) {
            const std::size_t i = part.Index[k];
            const int group = GroupOfItem(part.Problem, best.Destination, k);
            whole.Destination[i] = group == problem.Items[i].Home ? kStays : group;
        }
        whole.Moves = part.FixedMoves + best.Moves;
        whole.BaseTotal = best.BaseTotal;
        if (ComesFirst(whole, solution))
            return whole;
        return std::nullopt;
    }
    return std::nullopt;
}

/// The items that one repacking frees. Every other round draws overlays by lot beside BASE;
/// the rounds between follow the moves from one drawn by lot, through the groups that the
/// moves link, so that a chain of moves can be packed again as a whole. Of a BASE that holds
/// many items, as many as fit are drawn by lot.
class TItemDraw {
public:
    std::vector<char> Next(const TPackingProblem& problem, const TPackingSolution& solution,
                           const std::array<int, kPackingGroups>& count) {
        const bool chain = (round_++ & 1) != 0 && solution.Moves > 0;
        const quint32 groups = chain ? Chain(problem, solution, count) : BesideBase(count);
        std::vector<char> freed(problem.Items.size(), 0);
        std::vector<std::size_t> base;
        for (std::size_t i = 0; i < freed.size(); ++i) {
            const int group = GroupOfItem(problem, solution.Destination, i);
            if (group == 0 && (groups & 1) != 0)
                base.push_back(i);
            else
                freed[i] = char(groups >> group & 1);
        }
        // The first ones of a shuffle, so that every item of BASE has the same chance.
        const std::size_t taken = std::min(base.size(), kRepackBaseItems);
        for (std::size_t k = 0; k < taken; ++k) {
            std::swap(base[k], base[k + std::size_t(lottery_.Below(int(base.size() - k)))]);
            freed[base[k]] = 1;
        }
        return freed;
    }

private:
    static std::size_t ItemsOf(const std::array<int, kPackingGroups>& count, int group) {
        const std::size_t items = std::size_t(count[std::size_t(group)]);
        return group == 0 ? std::min(items, kRepackBaseItems) : items;
    }

    quint32 BesideBase(const std::array<int, kPackingGroups>& count) {
        quint32 freed = 1; // BASE
        std::size_t items = ItemsOf(count, 0);
        const int wanted = 2 + lottery_.Below(3);
        for (int tries = 0; tries < 4 * wanted && std::popcount(freed) <= wanted; ++tries) {
            const int group = 1 + lottery_.Below(kMaxOverlayNumber);
            if ((freed >> group & 1) || items + ItemsOf(count, group) > kRepackItems)
                continue;
            freed |= 1u << group;
            items += ItemsOf(count, group);
        }
        return freed;
    }

    quint32 Chain(const TPackingProblem& problem, const TPackingSolution& solution,
                  const std::array<int, kPackingGroups>& count) {
        std::vector<std::size_t> moved;
        for (std::size_t i = 0; i < solution.Destination.size(); ++i)
            if (solution.Destination[i] != kStays)
                moved.push_back(i);
        quint32 freed = 0;
        std::size_t items = 0;
        const int wanted = 3 + lottery_.Below(3);
        for (int tries = 0; tries < 8 * wanted && std::popcount(freed) < wanted; ++tries) {
            const std::size_t i = moved[std::size_t(lottery_.Below(int(moved.size())))];
            const int home = problem.Items[i].Home;
            const int to = solution.Destination[i];
            if (freed != 0 && (freed >> home & 1) == 0 && (freed >> to & 1) == 0)
                continue; // not linked to the groups freed so far
            for (const int group : {home, to})
                if ((freed >> group & 1) == 0 && items + ItemsOf(count, group) <= kRepackItems) {
                    freed |= 1u << group;
                    items += ItemsOf(count, group);
                }
        }
        return std::popcount(freed) >= 2 ? freed : BesideBase(count);
    }

    Lottery lottery_;
    quint32 round_ = 0;
};

} // namespace

TPackingSolution Repack(const TPackingProblem& problem, TPackingSolution solution, int lowerBound,
                        qint64 baseGoal, Clock::time_point deadline) {
    TItemDraw draw;
    std::array<int, kPackingGroups> count{};
    for (std::size_t i = 0; i < problem.Items.size(); ++i)
        ++count[GroupOfItem(problem, solution.Destination, i)];
    // Once the moves reach the bound, only so many rounds in a row without a larger BASE are
    // spent on it: the goal is a bound that no packing may reach.
    int idle = 0;
    while ((solution.Moves > lowerBound ||
            (RoundedSize(solution.BaseTotal) < baseGoal && idle < kRepackIdleRounds)) &&
           Clock::now() < deadline) {
        const TSubproblem part = FreeItems(problem, solution, draw.Next(problem, solution, count));
        ++idle;
        if (std::optional<TPackingSolution> better =
                RepackPart(problem, solution, part, deadline)) {
            idle = 0;
            solution = std::move(*better);
            count = {};
            for (std::size_t i = 0; i < problem.Items.size(); ++i)
                ++count[GroupOfItem(problem, solution.Destination, i)];
        }
    }
    return solution;
}

namespace {

/// Any packing, for want of a better one: short searches with more and more moves, from
/// `fewest` on, and longer ones each round, until one is found or `deadline` passes.
std::optional<TPackingSolution> AnyPacking(BranchAndBound& search, int fewest, int most,
                                           Clock::time_point deadline) {
    for (quint64 nodes = 4 * kQuickNodes; Clock::now() < deadline; nodes *= 2)
        for (int step = 1, budget = fewest; budget <= most && Clock::now() < deadline;
             budget = std::min(most + 1, budget + step), step *= 2) {
            search.Run(budget, nodes);
            if (search.Found())
                return search.Best();
        }
    return std::nullopt;
}

/// The time from now to `deadline` cut to `share` of it.
Clock::time_point ShareOf(Clock::time_point deadline, double share) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline)
        return deadline;
    return now + std::chrono::duration_cast<Clock::duration>((deadline - now) * share);
}

/// The better of the two start packings, or none.
std::optional<TPackingSolution> BetterStartPacking(const TPackingProblem& problem,
                                                   Clock::time_point deadline) {
    std::optional<TPackingSolution> start = StartPacking(problem, deadline);
    if (std::optional<TPackingSolution> filled = BaseFillPacking(problem, deadline);
        filled && (!start || ComesFirst(*filled, *start)))
        start = std::move(filled);
    return start;
}

/// Searches `budget`, which a short search did not settle, to its end: first short searches
/// with a few more moves and the repacking of a few groups improve `fallback`, which then
/// bounds BASE from below; without any fallback, half of the time left is kept for finding
/// one. Gives whether the search finished.
bool SearchHardBudget(const TPackingProblem& problem, TSearchTables& tables, BranchAndBound& search,
                      int budget, qint64 baseGoal, std::optional<TPackingSolution>& fallback,
                      Clock::time_point deadline) {
    // From here on the sums of BASE's fill are worth their memory.
    if (tables.Sums.Empty())
        tables.Sums = TSuffixSums(problem.Items);
    const int most = int(problem.Items.size());
    for (int more = budget + 1; more <= std::min(most, budget + kQuickBudgets) &&
                                !search.TimedOut() && (!fallback || fallback->Moves > more);
         ++more) {
        search.Run(more, kQuickNodes);
        if (search.Found() && (!fallback || ComesFirst(search.Best(), *fallback)))
            fallback = search.Best();
    }
    if (fallback && (fallback->Moves > budget || RoundedSize(fallback->BaseTotal) < baseGoal))
        fallback = Repack(problem, *fallback, budget, baseGoal, ShareOf(deadline, 0.4));
    // A fallback with this many moves bounds BASE from below: the first packing with the
    // largest BASE reaches it, so smaller ones need not be looked at.
    const qint64 knownBase =
        fallback && fallback->Moves == budget ? RoundedSize(fallback->BaseTotal) : 0;
    if (!fallback)
        search.StopAt(ShareOf(deadline, 0.5));
    const bool finished =
        search.Run(budget, std::numeric_limits<quint64>::max(), knownBase, baseGoal);
    search.StopAt(deadline);
    return finished;
}

} // namespace

int RootLowerBound(const TPackingProblem& problem) {
    const TCountingBounds bounds = CountBounds(problem);
    if (NoTopPossible(bounds))
        return -1;
    const TSearchTables tables = MakeTables(problem, bounds);
    BranchAndBound search(problem, tables, Clock::time_point::max());
    const int root = search.RootBound();
    return root >= kNever ? -1 : std::max(root, FewestMovesByCount(bounds));
}

TPackingAnswer SearchFewestMoves(const TPackingProblem& problem, const TCountingBounds& bounds,
                                 Clock::time_point deadline) {
    TPackingAnswer answer;
    TSearchTables tables = MakeTables(problem, bounds);
    BranchAndBound search(problem, tables, deadline);
    const int root = std::max(search.RootBound(), FewestMovesByCount(bounds));
    if (root >= kNever) {
        answer.Complete = true;
        return answer;
    }
    answer.LowerBound = root;
    // A packing to fall back on when time runs out: the better start packing, or one that a
    // short search with a few more moves finds, improved by repacking a few groups at a time.
    std::optional<TPackingSolution> fallback = BetterStartPacking(problem, deadline);
    const int most = int(problem.Items.size());
    bool exhausted = true;
    for (int budget = root; budget <= most; ++budget) {
        answer.LowerBound = budget;
        // The most that BASE can come to with this many moves, by the sums alone; none at
        // all proves that more moves are needed.
        const qint64 baseGoal = MostBaseWithMoves(problem, budget, deadline);
        if (baseGoal == 0 && Clock::now() < deadline)
            continue;
        bool finished = search.Run(budget, kQuickNodes, 0, baseGoal);
        if (!finished && !search.TimedOut()) {
            finished =
                SearchHardBudget(problem, tables, search, budget, baseGoal, fallback, deadline);
            if (!finished && !search.Found() && !fallback) {
                fallback = AnyPacking(search, budget + 1, most, deadline);
                exhausted = false;
                break;
            }
        }
        if (search.Found()) {
            answer.Found = true;
            answer.Complete = finished;
            answer.Best = search.Best();
            if (!finished && fallback && ComesFirst(*fallback, answer.Best))
                answer.Best = *fallback;
            answer.MostBase = baseGoal; // both move `budget` items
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
