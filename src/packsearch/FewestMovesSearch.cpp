// The search for the packing with the fewest moves.
//
// First the start packings (StartPacking.h) give a packing to beat and to fall back on. Then
// iterative deepening on the number of moves: for each budget from a lower bound on, the
// depth-first search of BranchAndBound.h looks at every packing with that many moves that its
// bounds leave. A budget that yields no packing proves that more moves are needed. A budget
// that a short search does not settle is hard; then short searches with more moves give a
// packing to fall back on when time runs out, and repacking a few groups at a time
// (Repacking.h) improves it before the budget is searched to its end.
//
// Every part stops by the work it has done, not by the clock: the nodes of the exact search,
// the work of repacking and the annealing's steps, each at its rate a second of the limit, so
// that a problem and a limit give the same answer however busy the machine is, as long as it
// keeps up with the rates. The clock is only the outer limit.

#include "FewestMovesSearch.h"

#include "AnnealedPacking.h"
#include "BaseFill.h"
#include "BranchAndBound.h"
#include "Repacking.h"
#include "StartPacking.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

/// A budget that this many nodes do not settle is hard: then budgets up to kQuickBudgets above
/// it are tried as briefly, for a packing to fall back on, before it is searched to the end.
constexpr std::uint64_t kQuickNodes = 20000;
constexpr int kQuickBudgets = 8;
/// The rates of the work that a second of the limit allows: the nodes of the exact search, the
/// work of repacking (the nodes of its searches and an item's worth for every part it sets up)
/// and the steps of the annealing. They are at the low end of what one core of a current
/// machine does (on the nearly full kernels of bench/shapes.py: 9.5 to 13 million nodes a
/// second in the exact search, 10 to 13 million of repacking's work, 22 to 26 million steps of
/// the annealing), and repacking, the larger part where the search does not end, is the
/// faster, so that the work as a whole ends before the clock.
constexpr double kSearchNodesPerSecond = 10e6;
constexpr double kRepackWorkPerSecond = 8e6;
constexpr double kAnnealStepsPerSecond = 15e6;
/// The share of the work left that the annealing may take for a packing to fall back on, and
/// the share of the limit's work up to which repacking improves a packing of a short search or
/// of the annealing; the exact search has the rest. The annealing stops at its first packing:
/// repacking brings its moves down faster than rounds of annealing that charge them.
constexpr double kAnnealShare = 0.5;
constexpr double kRepackShare = 0.3;
constexpr double kRepackAnnealedShare = 0.8;
/// The outer limit of repacking, as a share of the time left (kRepackAnnealedShare for the
/// annealing's packing).
constexpr double kRepackClockShare = 0.4;
/// A packing this many moves above the budget is far from it: then repacking goes on to this
/// share of the limit's work, or of the time left to kRepackFarClockShare.
constexpr int kFarMoves = 3;
constexpr double kRepackFarShare = 0.9;
constexpr double kRepackFarClockShare = 0.95;
/// A packing this many moves above the budget is repacked in small parts first, as the
/// annealing's is: large parts of a packing that far off find fewer savings per node.
constexpr int kSmallStartMoves = 8;

/// The work of one search against what the limit allows: each part counts its own, and its
/// share of the limit is its work over its rate and the rounded limit.
class TSearchWork {
public:
    TSearchWork(double seconds, const BranchAndBound& search)
        : seconds_(seconds), search_(search) {}

    /// The work of repacking and the steps of the annealing so far.
    std::uint64_t Repacked = 0;
    std::uint64_t Annealed = 0;

    /// The share of the limit's work done so far.
    double Done() const {
        if (seconds_ <= 0)
            return 1;
        return (double(search_.Nodes()) / kSearchNodesPerSecond +
                double(Repacked) / kRepackWorkPerSecond +
                double(Annealed) / kAnnealStepsPerSecond) /
               seconds_;
    }

    /// The work at `rate` a second that is left until `share` of the limit's work is done.
    std::uint64_t Until(double share, double rate) const {
        const double left = (share - Done()) * seconds_ * rate;
        return left <= 0 ? 0 : std::uint64_t(std::min(left, 1e18));
    }

    /// The same for `share` of the work that is left.
    std::uint64_t OfRest(double share, double rate) const {
        const double done = Done();
        return Until(done + (1 - done) * share, rate);
    }

private:
    const double seconds_;
    const BranchAndBound& search_;
};

/// Any packing, for want of a better one: short searches with more and more moves, from
/// `fewest` on, and longer ones each round, until one is found or the nodes that `work`
/// leaves the exact search are spent.
std::optional<TPackingSolution> AnyPacking(BranchAndBound& search, const TSearchWork& work,
                                           int fewest, int most) {
    for (std::uint64_t nodes = 4 * kQuickNodes;; nodes *= 2)
        for (int step = 1, budget = fewest; budget <= most;
             budget = std::min(most + 1, budget + step), step *= 2) {
            const std::uint64_t left = work.Until(1, kSearchNodesPerSecond);
            if (left == 0 || search.TimedOut())
                return std::nullopt;
            search.Run(budget, std::min(nodes, left));
            if (search.Found())
                return search.Best();
        }
}

/// The time from now to `deadline` cut to `share` of it.
Clock::time_point ShareOf(Clock::time_point deadline, double share) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline)
        return deadline;
    return now + std::chrono::duration_cast<Clock::duration>((deadline - now) * share);
}

/// The time from now to `deadline` in seconds, rounded down to an eighth of its power of two,
/// so that the milliseconds that reading and setting up take do not change the work that it
/// allows.
double RoundedSeconds(Clock::time_point deadline) {
    const double seconds = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (seconds <= 0)
        return 0;
    const double step = std::exp2(std::floor(std::log2(seconds))) / 8;
    return std::floor(seconds / step) * step;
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

/// Searches `budget`, which a short search did not settle, to its end or to the end of the
/// limit's `work`: first short searches with a few more moves and the repacking of a few groups
/// improve `fallback`, which then bounds BASE from below; without any fallback, half of the
/// work left is kept for finding one. Gives whether the search finished.
bool SearchHardBudget(const TPackingProblem& problem, TSearchTables& tables, BranchAndBound& search,
                      int budget, std::int64_t baseGoal, std::optional<TPackingSolution>& fallback,
                      TSearchWork& work, Clock::time_point deadline) {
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
    // Where no search found a packing, the annealing looks for any, and repacking then has
    // most of the work left to bring its moves down.
    bool annealed = false;
    if (!fallback && !search.TimedOut()) {
        fallback = AnnealedPacking(problem, work.OfRest(kAnnealShare, kAnnealStepsPerSecond),
                                   work.Annealed, ShareOf(deadline, kAnnealShare), 0);
        annealed = true;
    }
    // A packing far above the budget is repacked in small parts first, as the annealing's is.
    // Where the packing is still far from the bound after repacking, the search of this budget
    // has little hope of ending in time: repacking goes on with most of what is left.
    const bool startSmall = annealed || (fallback && fallback->Moves - budget >= kSmallStartMoves);
    const auto repack = [&](double share, double clockShare) {
        fallback =
            Repack(problem, *fallback, budget, baseGoal, work.Until(share, kRepackWorkPerSecond),
                   work.Repacked, ShareOf(deadline, clockShare), startSmall);
    };
    if (fallback && (fallback->Moves > budget || RoundedSize(fallback->BaseTotal) < baseGoal)) {
        repack(annealed ? kRepackAnnealedShare : kRepackShare,
               annealed ? kRepackAnnealedShare : kRepackClockShare);
        if (fallback->Moves - budget >= kFarMoves)
            repack(kRepackFarShare, kRepackFarClockShare);
    }
    // A fallback with this many moves bounds BASE from below: the first packing with the
    // largest BASE reaches it, so smaller ones need not be looked at.
    const std::int64_t knownBase =
        fallback && fallback->Moves == budget ? RoundedSize(fallback->BaseTotal) : 0;
    if (!fallback)
        search.StopAt(ShareOf(deadline, 0.5));
    const bool finished = search.Run(budget,
                                     fallback ? work.Until(1, kSearchNodesPerSecond)
                                              : work.OfRest(0.5, kSearchNodesPerSecond),
                                     knownBase, baseGoal);
    search.StopAt(deadline);
    return finished;
}

} // namespace

TPackingAnswer SearchFewestMoves(const TPackingProblem& problem, const TCountingBounds& bounds,
                                 Clock::time_point deadline) {
    TPackingAnswer answer;
    TSearchTables tables = MakeTables(problem, bounds);
    BranchAndBound search(problem, tables, deadline);
    TSearchWork work(RoundedSeconds(deadline), search);
    const int root = std::max(search.RootBound(), FewestMovesByCount(bounds));
    if (root >= kNoPacking) {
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
        const std::int64_t baseGoal = MostBaseWithMoves(problem, budget, deadline);
        if (baseGoal == 0 && Clock::now() < deadline)
            continue;
        bool finished = search.Run(budget, kQuickNodes, 0, baseGoal);
        if (!finished && !search.TimedOut()) {
            finished = SearchHardBudget(problem, tables, search, budget, baseGoal, fallback, work,
                                        deadline);
            if (!finished && !search.Found() && !fallback) {
                fallback = AnyPacking(search, work, budget + 1, most);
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
