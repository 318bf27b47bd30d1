// Simulated annealing over assignments. The cost of an assignment is what it breaks, in bytes:
// how far BASE is above its limit or not above its minimum, how far every overlay is above its
// limit, and a fixed charge for every unused overlay below a used one; and a charge for every
// move. A step sends one item to another group or exchanges two items of different groups;
// the cost of a step is worked out from the two or three groups it changes alone, so that a
// step costs the same however many items there are.

#include "AnnealedPacking.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// What one unused overlay below a used one costs: about what moving a small file into it
/// would change elsewhere.
constexpr std::int64_t kGapBytes = 256;
/// The steps of one round at least, and per item.
constexpr std::uint64_t kLeastSteps = 50000;
constexpr std::uint64_t kStepsPerItem = 20000;
/// The clock, the outer limit, is read every so many steps.
constexpr std::uint64_t kClockEvery = 4096;
/// The temperature at the end of every round, in bytes.
constexpr double kColdBytes = 2.0;

/// How one round anneals: the temperature at its start, in bytes, and what a move costs, in
/// bytes per degree. A round that charges nothing for moves looks for any valid packing; one
/// that charges moves by the temperature keeps the moves few while what is broken counts
/// little, and makes it count more and more as it cools.
struct TRoundKind {
    double HotBytes;
    double MoveBytesPerDegree;
};
/// The kinds of rounds: the first until there is a packing, then the others in turn.
constexpr std::array<TRoundKind, 4> kRounds{{{30, 0}, {100, 4}, {100, 2}, {100, 1}}};

/// A small random generator of its own (splitmix64), seeded from the problem, so that the
/// annealing goes the same way on every run and every machine.
class Lottery {
public:
    explicit Lottery(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// A number from 0 to `count` - 1 (the bias of the remainder is far below what matters
    /// for counts of items).
    std::size_t Below(std::size_t count) { return std::size_t(Next() % count); }
    /// A number from 0 up to but not including 1.
    double Fraction() { return double(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

/// A seed made of every figure of the problem.
std::uint64_t SeedOf(const TPackingProblem& problem) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::int64_t value) {
        hash ^= std::uint64_t(value);
        hash *= 1099511628211ull;
    };
    for (const TPackingProblem::Item& item : problem.Items) {
        mix(item.Size);
        mix(item.Home);
        mix(item.ThunkBytes);
    }
    for (int group = 0; group < kPackingGroups; ++group) {
        mix(problem.Fixed[group]);
        mix(problem.FixedUsed[group] ? 1 : 0);
    }
    return hash;
}

/// The steps that the annealing may still take, counted into `spent`, and the deadline, which
/// is only the outer limit: a step is one draw of a round, or one item or pair of items that a
/// repair looks at.
class Steps {
public:
    Steps(std::uint64_t work, std::uint64_t& spent, Clock::time_point deadline)
        : until_(spent + std::min(work, ~std::uint64_t(0) - spent)), spent_(spent),
          deadline_(deadline) {}
    /// Counts `count` steps; whether the work or the time has run out.
    bool Take(std::uint64_t count = 1) {
        const bool look = (spent_ + count) / kClockEvery != spent_ / kClockEvery;
        spent_ += count;
        out_ = out_ || spent_ > until_ || (look && Clock::now() >= deadline_);
        return out_;
    }
    /// Whether the work or the time ran out.
    bool Out() const { return out_; }

private:
    const std::uint64_t until_;
    std::uint64_t& spent_;
    const Clock::time_point deadline_;
    bool out_ = false;
};

/// How far a group of this total is outside its limits, in bytes.
std::int64_t Excess(int group, std::int64_t total) {
    if (group != 0)
        return std::max<std::int64_t>(total - kOverlayHigh, 0);
    return std::max<std::int64_t>(total - kBaseHigh, 0) +
           std::max<std::int64_t>(kBaseLow + 1 - total, 0);
}

/// The unused overlays below the highest used one, of `used` (bit n for OVn).
int GapsOf(std::uint32_t used) {
    if (used == 0)
        return 0;
    return (31 - std::countl_zero(used)) - std::popcount(used);
}

/// The sizes that one step changes: at most three groups, BASE among them.
class Touched {
public:
    void Add(int group, std::int64_t change) {
        for (int k = 0; k < count_; ++k)
            if (group_[k] == group) {
                change_[k] += change;
                return;
            }
        group_[count_] = group;
        change_[count_] = change;
        ++count_;
    }
    /// What the changes do to the excess of the groups, whose totals are `total`.
    std::int64_t ExcessChange(const std::array<std::int64_t, kPackingGroups>& total) const {
        std::int64_t change = 0;
        for (int k = 0; k < count_; ++k)
            change += Excess(group_[k], total[group_[k]] + change_[k]) -
                      Excess(group_[k], total[group_[k]]);
        return change;
    }
    void ApplyTo(std::array<std::int64_t, kPackingGroups>& total) const {
        for (int k = 0; k < count_; ++k)
            total[group_[k]] += change_[k];
    }

private:
    std::array<int, 3> group_{};
    std::array<std::int64_t, 3> change_{};
    int count_ = 0;
};

/// One assignment of the items with its sizes, uses, excess and moves.
class Assignment {
public:
    explicit Assignment(const TPackingProblem& problem) : problem_(problem) {
        group_.reserve(problem.Items.size());
        for (const TPackingProblem::Item& item : problem.Items)
            group_.push_back(item.Home);
        Recount();
    }

    /// Every item at home again.
    void Reset() {
        for (std::size_t i = 0; i < group_.size(); ++i)
            group_[i] = problem_.Items[i].Home;
        Recount();
    }
    /// Every item where `solution` puts it.
    void Load(const TPackingSolution& solution) {
        for (std::size_t i = 0; i < group_.size(); ++i)
            group_[i] = GroupOfItem(problem_, solution.Destination, i);
        Recount();
    }

    /// What the assignment breaks, in bytes; 0 for a valid packing.
    std::int64_t Broken() const { return excess_ + kGapBytes * GapsOf(used_); }

    /// How much more `i` going to `to` breaks (Broken), and the step in `touched`.
    std::int64_t SendCost(std::size_t i, int to, Touched& touched) const {
        const int from = group_[i];
        Remove(touched, i, from);
        Put(touched, i, to);
        std::uint32_t used = used_;
        if (from != 0 && count_[from] == 1)
            used &= ~(1u << from);
        if (to != 0)
            used |= 1u << to;
        const std::int64_t gaps = kGapBytes * (GapsOf(used) - GapsOf(used_));
        return touched.ExcessChange(total_) + gaps;
    }
    void Send(std::size_t i, int to, const Touched& touched) {
        const int from = group_[i];
        touched.ApplyTo(total_);
        moves_ += MovesAt(i, to) - MovesAt(i, from);
        --count_[from];
        ++count_[to];
        Place(i, to);
        Refresh();
    }

    /// How much more items `i` and `j`, of different groups, changing places breaks, and the
    /// step in `touched`.
    std::int64_t SwapCost(std::size_t i, std::size_t j, Touched& touched) const {
        const int a = group_[i];
        const int b = group_[j];
        Remove(touched, i, a);
        Put(touched, i, b);
        Remove(touched, j, b);
        Put(touched, j, a);
        return touched.ExcessChange(total_);
    }
    void Swap(std::size_t i, std::size_t j, const Touched& touched) {
        const int a = group_[i];
        const int b = group_[j];
        touched.ApplyTo(total_);
        moves_ += MovesAt(i, b) + MovesAt(j, a) - MovesAt(i, a) - MovesAt(j, b);
        Place(i, b);
        Place(j, a);
        Refresh();
    }

    int Group(std::size_t i) const { return group_[i]; }
    /// How the moves change when item `i` goes to `to`.
    int MoveChange(std::size_t i, int to) const { return MovesAt(i, to) - MovesAt(i, group_[i]); }
    /// How the moves change when items `i` and `j` change places.
    int SwapMoveChange(std::size_t i, std::size_t j) const {
        return MoveChange(i, group_[j]) + MoveChange(j, group_[i]);
    }
    /// The items of `group` and the items away from home, in no particular order.
    const std::vector<std::size_t>& Members(int group) const { return members_[group]; }
    const std::vector<std::size_t>& Away() const { return away_.Items; }
    int Moves() const { return moves_; }
    std::int64_t Base() const { return total_[0]; }

    /// The assignment as a packing.
    TPackingSolution Solution() const {
        TPackingSolution solution;
        solution.Destination.reserve(group_.size());
        for (std::size_t i = 0; i < group_.size(); ++i)
            solution.Destination.push_back(group_[i] == problem_.Items[i].Home ? kStays
                                                                               : group_[i]);
        solution.Moves = moves_;
        solution.BaseTotal = total_[0];
        return solution;
    }

private:
    /// A set of items that can be drawn from by lot: its items and where each stands in it.
    struct ItemSet {
        std::vector<std::size_t> Items;
        void Insert(std::vector<std::size_t>& slot, std::size_t i) {
            slot[i] = Items.size();
            Items.push_back(i);
        }
        void Erase(std::vector<std::size_t>& slot, std::size_t i) {
            const std::size_t last = Items.back();
            Items[slot[i]] = last;
            slot[last] = slot[i];
            Items.pop_back();
        }
    };

    /// Item `i` in `group`, in the sets of members and of items away.
    void Place(std::size_t i, int group) {
        const int from = group_[i];
        const std::size_t last = members_[from].back();
        members_[from][memberSlot_[i]] = last;
        memberSlot_[last] = memberSlot_[i];
        members_[from].pop_back();
        memberSlot_[i] = members_[group].size();
        members_[group].push_back(i);
        const int home = problem_.Items[i].Home;
        if (from == home)
            away_.Insert(awaySlot_, i);
        else if (group == home)
            away_.Erase(awaySlot_, i);
        group_[i] = group;
    }

    int MovesAt(std::size_t i, int group) const { return group == problem_.Items[i].Home ? 0 : 1; }
    void Remove(Touched& touched, std::size_t i, int group) const {
        const TPackingProblem::Item& item = problem_.Items[i];
        touched.Add(group, -item.Size);
        if (group != 0)
            touched.Add(0, -item.ThunkBytes);
    }
    void Put(Touched& touched, std::size_t i, int group) const {
        const TPackingProblem::Item& item = problem_.Items[i];
        touched.Add(group, item.Size);
        if (group != 0)
            touched.Add(0, item.ThunkBytes);
    }

    void Recount() {
        total_ = problem_.Fixed;
        count_.fill(0);
        moves_ = 0;
        for (auto& members : members_)
            members.clear();
        away_.Items.clear();
        memberSlot_.assign(group_.size(), 0);
        awaySlot_.assign(group_.size(), 0);
        for (std::size_t i = 0; i < group_.size(); ++i) {
            CountInto(total_, problem_.Items[i], group_[i]);
            ++count_[group_[i]];
            moves_ += MovesAt(i, group_[i]);
            memberSlot_[i] = members_[group_[i]].size();
            members_[group_[i]].push_back(i);
            if (group_[i] != problem_.Items[i].Home)
                away_.Insert(awaySlot_, i);
        }
        Refresh();
    }
    /// The excess and the uses again after a step: sixteen groups, whatever the items.
    void Refresh() {
        excess_ = 0;
        used_ = 0;
        for (int group = 0; group < kPackingGroups; ++group) {
            excess_ += Excess(group, total_[group]);
            if (group != 0 && (count_[group] > 0 || problem_.FixedUsed[group]))
                used_ |= 1u << group;
        }
    }

    const TPackingProblem& problem_;
    std::vector<int> group_;
    std::array<std::vector<std::size_t>, kPackingGroups> members_;
    std::vector<std::size_t> memberSlot_;
    ItemSet away_;
    std::vector<std::size_t> awaySlot_;
    std::array<std::int64_t, kPackingGroups> total_{};
    std::array<int, kPackingGroups> count_{};
    std::int64_t excess_ = 0;
    std::uint32_t used_ = 0;
    int moves_ = 0;
};

/// Whether `candidate` is a better packing to keep than `best`.
bool Better(const std::optional<TPackingSolution>& best, int moves, std::int64_t base) {
    return !best || moves < best->Moves ||
           (moves == best->Moves && RoundedSize(base) > RoundedSize(best->BaseTotal));
}

/// Sends the moved items of a valid `assignment` home, one at a time, where it stays valid.
void WalkHome(const TPackingProblem& problem, Assignment& assignment) {
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const int home = problem.Items[i].Home;
        if (assignment.Group(i) == home)
            continue;
        Touched touched;
        if (assignment.SendCost(i, home, touched) == 0)
            assignment.Send(i, home, touched);
    }
}

/// A step that makes the broken `assignment` valid without adding a move: one item to another
/// group, or two items of different groups exchanged; false when there is none, or the `steps`
/// have run out.
bool Repair(const TPackingProblem& problem, Assignment& assignment, Steps& steps) {
    const std::size_t items = problem.Items.size();
    const std::int64_t broken = assignment.Broken();
    for (std::size_t j = 0; j < items; ++j) {
        if (steps.Take(kPackingGroups + items - j))
            return false;
        const int a = assignment.Group(j);
        for (int to = 0; to < kPackingGroups; ++to) {
            Touched touched;
            if (to != a && assignment.MoveChange(j, to) <= 0 &&
                assignment.SendCost(j, to, touched) == -broken) {
                assignment.Send(j, to, touched);
                return true;
            }
        }
        for (std::size_t k = j + 1; k < items; ++k) {
            const int b = assignment.Group(k);
            Touched touched;
            if (a != b && assignment.SwapMoveChange(j, k) <= 0 &&
                assignment.SwapCost(j, k, touched) == -broken) {
                assignment.Swap(j, k, touched);
                return true;
            }
        }
    }
    return false;
}

/// Fewer moves for the valid `assignment`: every item away goes home where one step that adds
/// no move makes up for it, until no item can, or until the `steps` run out.
void Tighten(const TPackingProblem& problem, Assignment& assignment, Steps& steps) {
    for (bool fewer = true; fewer && !steps.Out();) {
        fewer = false;
        const std::vector<std::size_t> away = assignment.Away();
        for (const std::size_t i : away) {
            const int from = assignment.Group(i);
            const int home = problem.Items[i].Home;
            if (from == home)
                continue;
            Touched there;
            assignment.SendCost(i, home, there);
            assignment.Send(i, home, there);
            if (assignment.Broken() == 0 || Repair(problem, assignment, steps)) {
                fewer = true;
                continue;
            }
            Touched back;
            assignment.SendCost(i, from, back);
            assignment.Send(i, from, back);
        }
    }
}

/// One round of annealing of `kind` from every item at home; the valid packings it passes keep
/// `best` up to date. False when the `steps` ran out first.
bool Round(const TPackingProblem& problem, Assignment& assignment, Lottery& lottery,
           const TRoundKind& kind, std::optional<TPackingSolution>& best, Steps& limit) {
    const std::size_t items = problem.Items.size();
    const std::uint64_t steps = std::max(kLeastSteps, kStepsPerItem * items);
    const double cooling = std::pow(kColdBytes / kind.HotBytes, 1.0 / double(steps));
    double temperature = kind.HotBytes;
    assignment.Reset();
    for (std::uint64_t step = 0; step < steps; ++step, temperature *= cooling) {
        if (limit.Take())
            return false;
        std::size_t i = lottery.Below(items);
        std::size_t j = i;
        int to = 0;
        const std::size_t draw = lottery.Below(4);
        const std::vector<std::size_t>& away = assignment.Away();
        if (draw >= 2 && !away.empty()) {
            // An item away goes home, alone or in exchange for an item there.
            i = away[lottery.Below(away.size())];
            to = problem.Items[i].Home;
            const std::vector<std::size_t>& there = assignment.Members(to);
            if (draw == 3 && !there.empty())
                j = there[lottery.Below(there.size())];
        } else if (draw == 1) {
            to = int(lottery.Below(kPackingGroups - 1));
            if (to >= assignment.Group(i))
                ++to;
        } else {
            j = lottery.Below(items);
            if (assignment.Group(i) == assignment.Group(j))
                continue;
        }
        Touched touched;
        const bool alone = j == i;
        const std::int64_t broken =
            alone ? assignment.SendCost(i, to, touched) : assignment.SwapCost(i, j, touched);
        const int moves = alone ? assignment.MoveChange(i, to) : assignment.SwapMoveChange(i, j);
        const double change =
            double(broken) + kind.MoveBytesPerDegree * temperature * double(moves);
        if (change > 0 && lottery.Fraction() >= std::exp(-change / temperature))
            continue;
        if (alone)
            assignment.Send(i, to, touched);
        else
            assignment.Swap(i, j, touched);
        if (assignment.Broken() == 0 && Better(best, assignment.Moves(), assignment.Base())) {
            Assignment settled = assignment;
            WalkHome(problem, settled);
            best = settled.Solution();
            // A new best costs steps in proportion to the items.
            if (limit.Take(items))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<TPackingSolution> AnnealedPacking(const TPackingProblem& problem, std::uint64_t work,
                                                std::uint64_t& spent, Clock::time_point deadline,
                                                int rounds) {
    if (problem.Items.empty())
        return std::nullopt;
    Steps steps(work, spent, deadline);
    Lottery lottery(SeedOf(problem));
    Assignment assignment(problem);
    std::optional<TPackingSolution> best;
    // Until there is a packing, every round looks for any; then they look for fewer moves.
    for (int round = 0, idle = 0, kept = 0; !best || idle < rounds; ++round) {
        const int before = best ? best->Moves : -1;
        const std::size_t kind = best ? 1 + std::size_t(kept++) % (kRounds.size() - 1) : 0;
        if (!Round(problem, assignment, lottery, kRounds[kind], best, steps))
            break;
        idle = !best || best->Moves != before ? 0 : idle + 1;
    }
    if (best) {
        assignment.Load(*best);
        Tighten(problem, assignment, steps);
        if (Better(best, assignment.Moves(), assignment.Base()))
            best = assignment.Solution();
    }
    return best;
}
