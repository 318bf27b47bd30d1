#include "Repacking.h"

#include "BranchAndBound.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

/// How much one repacking frees: the items at most, of those at most how many of BASE, and the
/// nodes it may search. Small parts are packed again quickly and find the first savings; larger
/// ones find what small ones cannot. Repacking begins with the first size it is given, goes to
/// the next after kRepackStallRounds rounds in a row without a better packing (from the largest
/// back to the smallest), and to the first again after every better packing.
struct TRepackSize {
    std::size_t Items;
    std::size_t BaseItems;
    std::uint64_t Nodes;
};
constexpr std::array<TRepackSize, 4> kRepackSizes{
    {{24, 12, 1000}, {32, 16, 1800}, {48, 24, 4000}, {64, 32, 7200}}};
constexpr int kRepackStallRounds = 32;
/// The size that repacking begins with unless it begins small.
constexpr std::size_t kRepackDefaultSize = 2;
/// The rounds in a row without a better packing after which repacking gives up on a larger
/// BASE.
constexpr int kRepackIdleRounds = 12;
/// The rounds in a row without a better packing after which three rounds of every
/// kRepackKickEvery kick an item home.
constexpr int kRepackKickAfter = kRepackStallRounds;
constexpr std::uint32_t kRepackKickEvery = 4;

/// A small random generator of its own, so that repacking goes the same way on every run.
class Lottery {
public:
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int count) { return int(Next() % std::uint32_t(count)); }

private:
    std::uint32_t state_ = 2463534242u;
};

/// The part of `problem` that repacking frees: the items marked in `freed`, while every other
/// item stays where `solution` put it, as fixed parts.
struct TSubproblem {
    TPackingProblem Problem;
    /// For every item of the part, its index in the whole.
    std::vector<std::size_t> Index;
    /// The moves of the items that stay fixed.
    int FixedMoves = 0;
    /// The item that the part keeps at home, if any.
    std::optional<std::size_t> Kicked;
};

/// The part freed by `freed`; `kicked`, when an item, stays at home in it although freed.
TSubproblem FreeItems(const TPackingProblem& problem, const TPackingSolution& solution,
                      const std::vector<char>& freed, std::optional<std::size_t> kicked) {
    TSubproblem part;
    part.Kicked = kicked;
    part.Problem.Fixed = problem.Fixed;
    part.Problem.FixedUsed = problem.FixedUsed;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const TPackingProblem::Item& item = problem.Items[i];
        if (freed[i] && kicked != i) {
            part.Problem.Items.push_back(item);
            part.Index.push_back(i);
            continue;
        }
        // The part counts the thunks of its own items only: a fixed item adds what it adds
        // to the sizes of a packing.
        const int group = kicked == i ? item.Home : GroupOfItem(problem, solution.Destination, i);
        CountInto(part.Problem.Fixed, item, group);
        part.Problem.FixedUsed[group] = true;
        part.FixedMoves += group != item.Home ? 1 : 0;
    }
    return part;
}

/// The best packing of the freed part that beats `solution` on the whole: the fewest moves
/// within the nodes given, then the largest BASE; none when it finds none better. With
/// `sideways`, for a part with an item kicked home, the best one that moves no more items than
/// `solution`, whatever its BASE. Adds the nodes it searched to `spent`.
std::optional<TPackingSolution> RepackPart(const TPackingProblem& problem,
                                           const TPackingSolution& solution,
                                           const TSubproblem& part, std::uint64_t nodes,
                                           bool sideways, Clock::time_point deadline,
                                           std::uint64_t& spent) {
    const TCountingBounds bounds = CountBounds(part.Problem);
    if (NoTopPossible(bounds))
        return std::nullopt;
    // Repacking builds many small searches: the suffix sums would cost more than they save.
    const TSearchTables tables = MakeTables(part.Problem, bounds);
    BranchAndBound search(part.Problem, tables, deadline);
    const int most = solution.Moves - part.FixedMoves;
    const int root = search.RootBound();
    for (int budget = root; budget <= most; ++budget) {
        const std::int64_t knownBase =
            budget == most && !sideways ? RoundedSize(solution.BaseTotal) : 0;
        const std::uint64_t before = search.Nodes();
        search.Run(budget, nodes, knownBase);
        spent += search.Nodes() - before;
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
        if (part.Kicked)
            whole.Destination[*part.Kicked] = kStays;
        whole.Moves = part.FixedMoves + best.Moves;
        whole.BaseTotal = best.BaseTotal;
        if (sideways ? whole.Destination != solution.Destination : ComesFirst(whole, solution))
            return whole;
        return std::nullopt;
    }
    return std::nullopt;
}

/// How many items `solution` puts into each group.
std::array<int, kPackingGroups> ItemsPerGroup(const TPackingProblem& problem,
                                              const TPackingSolution& solution) {
    std::array<int, kPackingGroups> count{};
    for (std::size_t i = 0; i < problem.Items.size(); ++i)
        ++count[GroupOfItem(problem, solution.Destination, i)];
    return count;
}

/// The items that one repacking frees. Every other round draws overlays by lot beside BASE;
/// the rounds between follow the moves from one drawn by lot, through the groups that the
/// moves link, so that a chain of moves can be packed again as a whole. Of a BASE that holds
/// many items, as many as fit are drawn by lot.
class TItemDraw {
public:
    explicit TItemDraw(std::size_t first) : first_(first), size_(first) {}

    const TRepackSize& Size() const { return kRepackSizes[size_]; }
    /// The rounds in a row without a better packing.
    int Stalled() const { return stalled_; }
    /// One of the items marked in `freed` that `solution` moves, by lot; none if there is none.
    std::optional<std::size_t> Kick(const TPackingSolution& solution,
                                    const std::vector<char>& freed) {
        std::vector<std::size_t> moved;
        for (std::size_t i = 0; i < freed.size(); ++i)
            if (freed[i] && solution.Destination[i] != kStays)
                moved.push_back(i);
        if (moved.empty())
            return std::nullopt;
        return moved[std::size_t(lottery_.Below(int(moved.size())))];
    }
    /// After a round that found a better packing (or none): the next round's size.
    void Tell(bool better) {
        stalled_ = better ? 0 : stalled_ + 1;
        if (better)
            size_ = first_;
        else if (stalled_ % kRepackStallRounds == 0)
            size_ = (size_ + 1) % kRepackSizes.size();
    }

    std::vector<char> Next(const TPackingProblem& problem, const TPackingSolution& solution,
                           const std::array<int, kPackingGroups>& count) {
        const bool chain = (round_++ & 1) != 0 && solution.Moves > 0;
        const std::uint32_t groups = chain ? Chain(problem, solution, count) : BesideBase(count);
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
        const std::size_t taken = std::min(base.size(), Size().BaseItems);
        for (std::size_t k = 0; k < taken; ++k) {
            std::swap(base[k], base[k + std::size_t(lottery_.Below(int(base.size() - k)))]);
            freed[base[k]] = 1;
        }
        return freed;
    }

private:
    std::size_t ItemsOf(const std::array<int, kPackingGroups>& count, int group) const {
        const std::size_t items = std::size_t(count[std::size_t(group)]);
        return group == 0 ? std::min(items, Size().BaseItems) : items;
    }

    std::uint32_t BesideBase(const std::array<int, kPackingGroups>& count) {
        std::uint32_t freed = 1; // BASE
        std::size_t items = ItemsOf(count, 0);
        const int wanted = 2 + lottery_.Below(3);
        for (int tries = 0; tries < 4 * wanted && std::popcount(freed) <= wanted; ++tries) {
            const int group = 1 + lottery_.Below(kPackingOverlays);
            if ((freed >> group & 1) || items + ItemsOf(count, group) > Size().Items)
                continue;
            freed |= 1u << group;
            items += ItemsOf(count, group);
        }
        return freed;
    }

    std::uint32_t Chain(const TPackingProblem& problem, const TPackingSolution& solution,
                        const std::array<int, kPackingGroups>& count) {
        std::vector<std::size_t> moved;
        for (std::size_t i = 0; i < solution.Destination.size(); ++i)
            if (solution.Destination[i] != kStays)
                moved.push_back(i);
        std::uint32_t freed = 0;
        std::size_t items = 0;
        const int wanted = 3 + lottery_.Below(3);
        for (int tries = 0; tries < 8 * wanted && std::popcount(freed) < wanted; ++tries) {
            const std::size_t i = moved[std::size_t(lottery_.Below(int(moved.size())))];
            const int home = problem.Items[i].Home;
            const int to = solution.Destination[i];
            if (freed != 0 && (freed >> home & 1) == 0 && (freed >> to & 1) == 0)
                continue; // not linked to the groups freed so far
            for (const int group : {home, to})
                if ((freed >> group & 1) == 0 && items + ItemsOf(count, group) <= Size().Items) {
                    freed |= 1u << group;
                    items += ItemsOf(count, group);
                }
        }
        return std::popcount(freed) >= 2 ? freed : BesideBase(count);
    }

    Lottery lottery_;
    std::uint32_t round_ = 0;
    std::size_t first_;
    std::size_t size_;
    int stalled_ = 0;
};

} // namespace

TPackingSolution Repack(const TPackingProblem& problem, TPackingSolution solution, int lowerBound,
                        std::int64_t baseGoal, std::uint64_t work, std::uint64_t& spent,
                        Clock::time_point deadline, bool startSmall) {
    TItemDraw draw(startSmall ? 0 : kRepackDefaultSize);
    TPackingSolution current = solution;
    std::array<int, kPackingGroups> count = ItemsPerGroup(problem, current);
    // Once the moves reach the bound, only so many rounds in a row without a larger BASE are
    // spent on it: the goal is a bound that no packing may reach.
    int idle = 0;
    const std::uint64_t until = spent + work;
    for (std::uint32_t round = 0;
         (solution.Moves > lowerBound ||
          (RoundedSize(solution.BaseTotal) < baseGoal && idle < kRepackIdleRounds)) &&
         spent < until && Clock::now() < deadline;
         ++round) {
        const std::vector<char> freed = draw.Next(problem, current, count);
        // Stalled, most rounds send one freed item home that has moved, and take the packing of
        // the rest that moves no more items, whatever its BASE: a step across packings as
        // good, away from where the rounds stalled.
        std::optional<std::size_t> kicked;
        if (draw.Stalled() >= kRepackKickAfter && round % kRepackKickEvery != 0)
            kicked = draw.Kick(current, freed);
        const TSubproblem part = FreeItems(problem, current, freed, kicked);
        // Setting a part up costs about a node per item.
        spent += problem.Items.size();
        ++idle;
        std::optional<TPackingSolution> next = RepackPart(problem, current, part, draw.Size().Nodes,
                                                          kicked.has_value(), deadline, spent);
        bool better = false;
        if (next) {
            current = std::move(*next);
            count = ItemsPerGroup(problem, current);
            if (ComesFirst(current, solution)) {
                solution = current;
                better = true;
                idle = 0;
            }
        }
        draw.Tell(better);
    }
    return solution;
}
