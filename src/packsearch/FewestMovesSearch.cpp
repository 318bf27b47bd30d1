// The search for the packing with the fewest moves.
//
// First the start packings (StartPacking.h) give a packing to beat and to fall back on. Then
// iterative deepening on the number of moves: for each budget from a lower bound on, the
// depth-first search of BranchAndBound.h looks at every packing with that many moves that its
// bounds leave. A budget that yields no packing proves that more moves are needed. A budget
// that a short search does not settle is hard; then short searches with more moves give a
// packing to fall back on when time runs out, and repacking a few groups at a time
// (Repacking.h) improves it before the budget is searched to its end.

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
/// The shares of the time left that the annealing may take for a packing to fall back on, and
/// that repacking takes to improve a packing of a short search or of the annealing. The
/// annealing stops at its first packing: repacking brings its moves down faster than rounds of
/// annealing that charge them.
constexpr double kAnnealShare = 0.5;
constexpr double kRepackShare = 0.4;
constexpr double kRepackAnnealedShare = 0.8;
/// What repacking may do, as a share of the limit as above, counted in work rather than time
/// so that the machine's load does not change the packing: the nodes of its searches, at about
/// what one core does in a second. The clock, at kRepackClockShare of the time left
/// (kRepackAnnealedShare for the annealing's packing), is only the outer limit.
constexpr double kRepackWorkPerSecond = 10e6;
constexpr double kRepackClockShare = 0.4;
/// A packing this many moves above the budget is far from it: then repacking goes on to this
/// share of the limit's work, or of the time left to kRepackFarClockShare.
constexpr int kFarMoves = 3;
constexpr double kRepackFarShare = 0.9;
constexpr double kRepackFarClockShare = 0.95;

/// Any packing, for want of a better one: short searches with more and more moves, from
/// `fewest` on, and longer ones each round, until one is found or `deadline` passes.
std::optional<TPackingSolution> AnyPacking(BranchAndBound& search, int fewest, int most,
                                           Clock::time_point deadline) {
    for (std::uint64_t nodes = 4 * kQuickNodes; Clock::now() < deadline; nodes *= 2)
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

/// Searches `budget`, which a short search did not settle, to its end: first short searches
/// with a few more moves and the repacking of a few groups improve `fallback`, which then
/// bounds BASE from below; without any fallback, half of the time left is kept for finding
/// one. Repacking does the work of its share of `seconds`, the rounded limit, less `spent`,
/// what it did for earlier budgets, and adds what it does to it. Gives whether the search
/// finished.
bool SearchHardBudget(const TPackingProblem& problem, TSearchTables& tables, BranchAndBound& search,
                      int budget, std::int64_t baseGoal, std::optional<TPackingSolution>& fallback,
                      double seconds, std::uint64_t& spent, Clock::time_point deadline) {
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
    // most of the time left to bring its moves down.
    bool annealed = false;
    if (!fallback && !search.TimedOut()) {
        fallback = AnnealedPacking(problem, ShareOf(deadline, kAnnealShare), 0);
        annealed = true;
    }
    // Where the packing is still far from the bound, the search of this budget has little hope
    // of ending in time: repacking goes on with most of what is left.
    const auto repack = [&](double share, double clockShare) {
        const auto work = std::uint64_t(std::min(share * seconds * kRepackWorkPerSecond, 1e18));
        fallback = Repack(problem, *fallback, budget, baseGoal, work - std::min(work, spent), spent,
                          ShareOf(deadline, clockShare), annealed);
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
    const bool finished =
        search.Run(budget, std::numeric_limits<std::uint64_t>::max(), knownBase, baseGoal);
    search.StopAt(deadline);
    return finished;
}

} // namespace

TPackingAnswer SearchFewestMoves(const TPackingProblem& problem, const TCountingBounds& bounds,
                                 Clock::time_point deadline) {
    TPackingAnswer answer;
    const double seconds = RoundedSeconds(deadline);
    std::uint64_t repacked = 0;
    TSearchTables tables = MakeTables(problem, bounds);
    BranchAndBound search(problem, tables, deadline);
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
            finished = SearchHardBudget(problem, tables, search, budget, baseGoal, fallback,
                                        seconds, repacked, deadline);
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
