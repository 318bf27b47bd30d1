// Branch and bound for the packing with the fewest moves.
//
// Iterative deepening on the number of moves: for each budget from a lower bound on, a depth
// first search decides for every item, largest first, where it ends (stay, BASE, OV1 ... OV15,
// in the order of the tie-break, so the first packing found with the largest BASE is the one
// the tie-break takes). A budget that yields no packing proves that more moves are needed.
// Sizes assume that every undecided item stays; cheap bounds on the moves still needed cut
// the search:
// - an over-full group needs at least as many leavers as its fewest largest undecided items
//   that cover the excess;
// - BASE at or below its minimum needs as many arrivals as the fewest largest undecided items
//   of the overlays that lift it above;
// - an unused overlay number below a used one with no undecided items of its own needs an
//   arrival.
// A budget that a short search does not settle is hard; then a greedy packing and short
// searches with more moves give a packing to fall back on when time runs out.

#include "FewestMovesSearch.h"

#include "MakefileU.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kBaseLow = kBaseMinSize; // BASE must be above it
constexpr qint64 kBaseHigh = kBaseMaxSize;
constexpr qint64 kOverlayHigh = kOverlayMaxSize;
constexpr int kNever = std::numeric_limits<int>::max() / 4;
/// How many nodes the search visits between two looks at the clock.
constexpr quint64 kClockEvery = 4096;
/// A budget that this many nodes do not settle is hard: then budgets up to kQuickBudgets above
/// it are tried as briefly, for a packing to fall back on, before it is searched to the end.
constexpr quint64 kQuickNodes = 20000;
constexpr int kQuickBudgets = 8;

qint64 Limit(int group) {
    return group == 0 ? kBaseHigh : kOverlayHigh;
}

/// The place of a destination in the order of the tie-break.
int Rank(int destination) {
    return destination == kStays ? 0 : destination + 1;
}

/// Whether the groups of these sizes and uses keep every limit and number the used overlays
/// without gaps. Raw sums compare with the limits as effective sizes do, since all limits are
/// multiples of 64.
bool WithinLimits(const std::array<qint64, kPackingGroups>& total,
                  const std::array<bool, kPackingGroups>& used) {
    if (total[0] <= kBaseLow || total[0] > kBaseHigh)
        return false;
    bool gap = false;
    for (int group = 1; group < kPackingGroups; ++group) {
        if (total[group] > kOverlayHigh)
            return false;
        if (!used[group])
            gap = true;
        else if (gap)
            return false;
    }
    return true;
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
        nonBaseBefore_.assign(n + 1, 0);
        classPrevious_.assign(n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            const TPackingProblem::Item& item = items_[i];
            auto& prefix = groupPrefix_[item.Home];
            prefix.push_back(prefix.back() + item.Size);
            nonBaseBefore_[i + 1] = nonBaseBefore_[i];
            if (item.Home != 0) {
                nonBasePrefix_.push_back(nonBasePrefix_.back() + item.Size);
                ++nonBaseBefore_[i + 1];
            }
            // Items of equal size stand together, in Makefile order.
            if (i > 0 && items_[i - 1].Size == item.Size) {
                for (std::size_t j = i; j-- > 0 && items_[j].Size == item.Size;)
                    if (items_[j].Home == item.Home) {
                        classPrevious_[i] = int(j);
                        break;
                    }
            }
        }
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
        Visit(0);
        return !timedOut_ && !outOfNodes_;
    }

    /// Whether the last run ended for want of time.
    bool TimedOut() const { return timedOut_; }

    bool Found() const { return found_; }
    const TPackingSolution& Best() const { return best_; }

private:
    void Reset(int budget) {
        budget_ = budget;
        moves_ = 0;
        found_ = false;
        stop_ = false;
        timedOut_ = false;
        outOfNodes_ = false;
        destination_.assign(items_.size(), kStays);
        for (int group = 0; group < kPackingGroups; ++group) {
            total_[group] = problem_.Fixed[group] + groupPrefix_[group].back();
            used_[group] = problem_.FixedUsed[group] ? 1 : 0;
            decided_[group] = 0;
        }
    }

    std::size_t Undecided(int group) const {
        return groupPrefix_[group].size() - 1 - std::size_t(decided_[group]);
    }

    /// A lower bound on the moves that the items from `next` on still have to make.
    int NeededMoves(std::size_t next) const {
        int cover = 0;
        for (int group = 0; group < kPackingGroups; ++group) {
            const int leavers = FewestCovering(groupPrefix_[group], std::size_t(decided_[group]),
                                               total_[group] - Limit(group));
            if (leavers >= kNever)
                return kNever;
            cover += leavers;
        }
        int highest = kPackingGroups - 1;
        while (highest > 0 && used_[highest] == 0)
            --highest;
        int gaps = 0;
        for (int group = 1; group < highest; ++group)
            if (used_[group] == 0 && Undecided(group) == 0)
                ++gaps;
        int lift = 0;
        if (total_[0] <= kBaseLow) {
            lift = FewestCovering(nonBasePrefix_, std::size_t(nonBaseBefore_[next]),
                                  kBaseLow + 1 - total_[0]);
            if (lift >= kNever)
                return kNever;
        }
        return std::max({cover, gaps, lift});
    }

    /// The largest BASE that the items from `next` on can still give with the moves left.
    qint64 BaseUpperBound(std::size_t next) const {
        const std::size_t from = std::size_t(nonBaseBefore_[next]);
        const std::size_t to =
            std::min(nonBasePrefix_.size() - 1, from + std::size_t(budget_ - moves_));
        return std::min(kBaseHigh, total_[0] + nonBasePrefix_[to] - nonBasePrefix_[from]);
    }

    void Visit(std::size_t next) {
        if (stop_)
            return;
        if (nodes_++ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_) {
            timedOut_ = stop_ = true;
            return;
        }
        if (nodesLeft_-- == 0) {
            outOfNodes_ = stop_ = true;
            return;
        }
        if (moves_ == budget_ || next == items_.size()) {
            Evaluate(next);
            return;
        }
        if (moves_ + NeededMoves(next) > budget_)
            return;
        if (!CanBeat(RoundedSize(BaseUpperBound(next))))
            return;

        const TPackingProblem::Item& item = items_[next];
        const int home = item.Home;
        // Equal items of one group are interchangeable: only packings whose destinations do not
        // fall in rank along them are tried, which keeps the first of each kind.
        const int previous = classPrevious_[next];
        const int lowest = previous < 0 ? 0 : Rank(destination_[std::size_t(previous)]);
        ++decided_[home];
        if (lowest == 0) {
            ++used_[home];
            destination_[next] = kStays;
            Visit(next + 1);
            --used_[home];
        }
        if (moves_ < budget_) {
            total_[home] -= item.Size;
            ++moves_;
            // Overlays without undecided items differ only in size and use: of those alike,
            // only the first can hold the first packing of the order.
            std::array<std::pair<qint64, bool>, kPackingGroups> tried;
            int triedCount = 0;
            for (int to = 0; to < kPackingGroups && !stop_; ++to) {
                if (to == home || Rank(to) < lowest)
                    continue;
                if (to > 0 && Undecided(to) == 0) {
                    const std::pair<qint64, bool> kind{total_[to], used_[to] > 0};
                    if (std::find(tried.begin(), tried.begin() + triedCount, kind) !=
                        tried.begin() + triedCount)
                        continue;
                    tried[triedCount++] = kind;
                }
                total_[to] += item.Size;
                ++used_[to];
                destination_[next] = to;
                Visit(next + 1);
                total_[to] -= item.Size;
                --used_[to];
            }
            destination_[next] = kStays;
            --moves_;
            total_[home] += item.Size;
        }
        --decided_[home];
    }

    /// Whether a packing of this rounded BASE would be taken: better than the best so far,
    /// and not below the known one. Equal ones come later in the order, which keeps the first.
    bool CanBeat(qint64 base) const {
        return found_ ? base > RoundedSize(best_.BaseTotal) : base >= knownBase_;
    }

    /// Records the packing in which the items from `next` on stay, when it is valid and better.
    void Evaluate(std::size_t next) {
        std::array<bool, kPackingGroups> used;
        for (int group = 0; group < kPackingGroups; ++group)
            used[group] = used_[group] > 0 || Undecided(group) > 0;
        if (!WithinLimits(total_, used))
            return;
        if (!CanBeat(RoundedSize(total_[0])))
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
    /// The prefix sums of the sizes of the items that start in an overlay, in item order.
    std::vector<qint64> nonBasePrefix_;
    /// For every item index, how many items before it start in an overlay.
    std::vector<int> nonBaseBefore_;
    /// For every item, the index of the last item before it of the same size and group, or -1.
    std::vector<int> classPrevious_;

    // The state of the search: sizes with the undecided items at home, how many items
    // (and fixed files) certainly make each group used, how many of its items are decided.
    std::array<qint64, kPackingGroups> total_{};
    std::array<int, kPackingGroups> used_{};
    std::array<int, kPackingGroups> decided_{};
    std::vector<int> destination_;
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

/// Whether `destination` gives a valid packing of `problem` (limits and dense overlay numbers).
bool IsValidPacking(const TPackingProblem& problem, const std::vector<int>& destination) {
    std::array<qint64, kPackingGroups> total = problem.Fixed;
    std::array<bool, kPackingGroups> used = problem.FixedUsed;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const int to = destination[i];
        if (to != kStays && (to < 0 || to >= kPackingGroups))
            return false;
        const int group = to == kStays ? problem.Items[i].Home : to;
        total[group] += problem.Items[i].Size;
        used[group] = true;
    }
    return WithinLimits(total, used);
}

/// A quick packing without any promise, to stand in when the search runs out of time: the
/// over-full groups give files into a pool (the smallest that ends the excess, else the
/// largest), BASE takes files from the overlays while it is too small, the pool goes largest
/// first into BASE or the fullest overlay that takes it, and gaps in the numbers are filled.
std::optional<TPackingSolution> GreedyPacking(const TPackingProblem& problem) {
    const std::vector<TPackingProblem::Item>& items = problem.Items;
    const std::size_t n = items.size();
    constexpr int kInPool = -2;
    std::vector<int> destination(n, kStays);
    std::array<qint64, kPackingGroups> total = problem.Fixed;
    std::array<int, kPackingGroups> count{}; // items in the group
    for (const TPackingProblem::Item& item : items) {
        total[item.Home] += item.Size;
        ++count[item.Home];
    }
    auto where = [&](std::size_t i) {
        return destination[i] == kStays ? items[i].Home : destination[i];
    };
    auto take = [&](std::size_t i) {
        total[where(i)] -= items[i].Size;
        --count[where(i)];
        destination[i] = kInPool;
    };
    auto put = [&](std::size_t i, int to) {
        total[to] += items[i].Size;
        ++count[to];
        destination[i] = to == items[i].Home ? kStays : to;
    };
    auto used = [&](int group) { return problem.FixedUsed[group] || count[group] > 0; };
    // Of the items for which `fits` holds, the smallest for which `ends` holds, else the
    // largest; n when none fits.
    auto choose = [&](auto fits, auto ends) {
        std::size_t largest = n;
        std::size_t ending = n;
        for (std::size_t i = 0; i < n; ++i)
            if (destination[i] != kInPool && fits(i)) {
                largest = largest == n ? i : largest;
                if (ends(i))
                    ending = i; // items are sorted largest first: the last one is the smallest
            }
        return ending != n ? ending : largest;
    };

    std::vector<std::size_t> pool;
    for (int group = 0; group < kPackingGroups; ++group)
        while (total[group] > Limit(group)) {
            const qint64 excess = total[group] - Limit(group);
            const std::size_t i =
                choose([&](std::size_t j) { return where(j) == group; },
                       [&](std::size_t j) {
                           return items[j].Size >= excess &&
                                  (group != 0 || total[0] - items[j].Size > kBaseLow);
                       });
            if (i == n)
                return std::nullopt;
            take(i);
            pool.push_back(i);
        }
    while (total[0] <= kBaseLow) {
        const std::size_t i = choose(
            [&](std::size_t j) { return where(j) != 0 && total[0] + items[j].Size <= kBaseHigh; },
            [&](std::size_t j) { return total[0] + items[j].Size > kBaseLow; });
        if (i == n)
            return std::nullopt;
        take(i);
        put(i, 0);
    }
    std::sort(pool.begin(), pool.end());
    for (const std::size_t i : pool) {
        const TPackingProblem::Item& item = items[i];
        int to = -1;
        if (item.Home != 0 && total[0] + item.Size <= kBaseHigh)
            to = 0;
        for (int group = 1; to < 0 && group < kPackingGroups; ++group)
            if (group != item.Home && used(group) && total[group] + item.Size <= kOverlayHigh &&
                (to < 0 || total[group] > total[to]))
                to = group;
        for (int group = 1; to < 0 && group < kPackingGroups; ++group)
            if (group != item.Home && !used(group) && total[group] + item.Size <= kOverlayHigh)
                to = group;
        if (to < 0)
            return std::nullopt;
        put(i, to);
    }
    // Fill the lowest gap from the highest used overlay: all of it when it holds nothing fixed,
    // else its smallest item that another group can spare.
    for (int round = 0; round < kPackingGroups * kPackingGroups; ++round) {
        int highest = kPackingGroups - 1;
        while (highest > 0 && !used(highest))
            --highest;
        int gap = 1;
        while (gap < highest && used(gap))
            ++gap;
        if (gap >= highest)
            break;
        if (!problem.FixedUsed[highest]) {
            for (std::size_t i = 0; i < n; ++i)
                if (where(i) == highest) {
                    take(i);
                    put(i, gap);
                }
            continue;
        }
        const std::size_t i = choose(
            [&](std::size_t j) {
                const int from = where(j);
                if (from == gap || total[gap] + items[j].Size > kOverlayHigh)
                    return false;
                if (from == 0)
                    return total[0] - items[j].Size > kBaseLow;
                return problem.FixedUsed[from] || count[from] > 1;
            },
            [](std::size_t) { return true; });
        if (i == n)
            return std::nullopt;
        take(i);
        put(i, gap);
    }
    if (!IsValidPacking(problem, destination))
        return std::nullopt;
    TPackingSolution solution{destination, 0, total[0]};
    solution.Moves =
        int(n - std::size_t(std::count(destination.begin(), destination.end(), kStays)));
    return solution;
}

} // namespace

TPackingAnswer SearchFewestMoves(const TPackingProblem& problem,
                                 std::chrono::steady_clock::time_point deadline) {
    TPackingAnswer answer;
    BranchAndBound search(problem, deadline);
    const int root = search.RootBound();
    if (root >= kNever) {
        answer.Complete = true;
        return answer;
    }
    // A packing to fall back on when time runs out: the greedy one, or one that a short search
    // with a few more moves finds.
    std::optional<TPackingSolution> fallback = GreedyPacking(problem);
    auto better = [](const TPackingSolution& a, const TPackingSolution& b) {
        return a.Moves < b.Moves ||
               (a.Moves == b.Moves && RoundedSize(a.BaseTotal) > RoundedSize(b.BaseTotal));
    };
    const int most = int(problem.Items.size());
    for (int budget = root; budget <= most; ++budget) {
        answer.LowerBound = budget;
        bool finished = search.Run(budget, kQuickNodes);
        if (!finished && !search.TimedOut()) {
            for (int more = budget + 1; more <= std::min(most, budget + kQuickBudgets) &&
                                        !search.TimedOut() && (!fallback || fallback->Moves > more);
                 ++more) {
                search.Run(more, kQuickNodes);
                if (search.Found() && (!fallback || better(search.Best(), *fallback)))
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
            if (!finished && fallback && better(*fallback, answer.Best))
                answer.Best = *fallback;
            return answer;
        }
        if (!finished) {
            if (fallback) {
                answer.Found = true;
                answer.Best = *fallback;
            }
            return answer;
        }
    }
    answer.Complete = true;
    return answer;
}
