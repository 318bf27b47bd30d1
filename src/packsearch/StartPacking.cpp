// The start packing: a repair of the layout as read, one sorted set per group so that no step
// scans all files.

#include "StartPacking.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <utility>

namespace {

constexpr int kInPool = -2;
/// Steps between two looks at the clock.
constexpr std::uint64_t kClockEvery = 256;

class StartPacker {
public:
    StartPacker(const TPackingProblem& problem, std::chrono::steady_clock::time_point deadline)
        : problem_(problem), items_(problem.Items), deadline_(deadline),
          group_(items_.size(), kInPool), from_(items_.size(), kInPool) {
        total_ = problem.Fixed;
        for (const TPackingProblem::Item& item : items_)
            total_[0] += item.ThunkBytes;
    }

    std::optional<TPackingSolution> Pack() {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (OutOfTime())
                return std::nullopt;
            Put(i, items_[i].Home);
        }
        if (!ShedExcess() || !PlacePool() || !LiftBase() || !FillGaps())
            return std::nullopt;
        ReturnHome();
        std::vector<int> destination(items_.size(), kStays);
        int moves = 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (group_[i] != items_[i].Home) {
                destination[i] = group_[i];
                ++moves;
            }
        if (!WithinLimits(TotalsOf(problem_, destination)))
            return std::nullopt;
        return TPackingSolution{std::move(destination), moves, total_[0]};
    }

private:
    using Members = std::set<std::pair<std::int64_t, std::size_t>>;

    void Put(std::size_t i, int group) {
        group_[i] = group;
        total_[group] += items_[i].SizeIn(group);
        members_[group].insert({items_[i].SizeIn(group), i});
        if (group != 0)
            inOverlays_.insert({items_[i].BaseSize(), i});
    }

    /// Takes item `i` out of its group into the pool.
    void Take(std::size_t i) {
        const int group = group_[i];
        total_[group] -= items_[i].SizeIn(group);
        members_[group].erase({items_[i].SizeIn(group), i});
        if (group != 0)
            inOverlays_.erase({items_[i].BaseSize(), i});
        from_[i] = group;
        group_[i] = kInPool;
        pool_.insert({-items_[i].Size, i});
    }

    void MoveTo(std::size_t i, int group) {
        Take(i);
        pool_.erase({-items_[i].Size, i});
        Put(i, group);
    }

    bool Used(int group) const { return problem_.FixedUsed[group] || !members_[group].empty(); }

    bool OutOfTime() {
        return ++steps_ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_;
    }

    /// The file that leaves the over-full `group`: the smallest that ends the excess alone,
    /// else the largest. BASE rather stays above its minimum, and gives only files that an
    /// overlay can take.
    std::optional<std::size_t> Leaver(int group) const {
        const Members& members = members_[group];
        const std::int64_t excess = total_[group] - PackingLimit(group);
        const auto ending = members.lower_bound({excess, 0});
        if (group != 0) {
            if (ending != members.end())
                return ending->second;
            return std::prev(members.end())->second;
        }
        const bool endingFits =
            ending != members.end() && items_[ending->second].Size <= kOverlayHigh;
        if (endingFits && total_[0] - ending->first > kBaseLow)
            return ending->second;
        const auto below = members.lower_bound({std::min(excess, kOverlayHigh + 1), 0});
        if (below != members.begin()) {
            const auto part = std::prev(below);
            if (part->first > 0 && items_[part->second].Size <= kOverlayHigh)
                return part->second;
        }
        if (endingFits)
            return ending->second;
        return std::nullopt;
    }

    /// Phase 1: every group over its limit gives files into the pool.
    bool ShedExcess() {
        for (int group = 0; group < kPackingGroups; ++group)
            while (total_[group] > PackingLimit(group)) {
                if (OutOfTime() || members_[group].empty())
                    return false;
                const std::optional<std::size_t> leaving = Leaver(group);
                if (!leaving)
                    return false; // nothing left that makes the group smaller
                Take(*leaving);
            }
        return true;
    }

    /// Phase 2: the pool goes into the groups, largest first.
    bool PlacePool() {
        const std::uint64_t most = 8 * std::uint64_t(items_.size()) + 1000;
        for (std::uint64_t placed = 0; !pool_.empty(); ++placed) {
            if (placed > most || OutOfTime())
                return false;
            const std::size_t i = pool_.begin()->second;
            pool_.erase(pool_.begin());
            const int to = RoomFor(i);
            if (to >= 0) {
                Put(i, to);
                continue;
            }
            if (!PushOutFor(i)) {
                // Room must be found by exchanges: the rest goes where it overfills least.
                Put(i, LeastOverfilled(i));
                while (!pool_.empty()) {
                    const std::size_t j = pool_.begin()->second;
                    pool_.erase(pool_.begin());
                    Put(j, LeastOverfilled(j));
                }
                return Exchange();
            }
        }
        return true;
    }

    /// How far `group` is over its limit with `change` more.
    std::int64_t Overfill(int group, std::int64_t change = 0) const {
        return std::max<std::int64_t>(total_[group] + change - PackingLimit(group), 0);
    }

    /// Whether item `i` can stand in `group` at all.
    bool Admits(int group, std::size_t i) const {
        return problem_.Fixed[group] + items_[i].SizeIn(group) <= PackingLimit(group);
    }

    /// The group where item `i` overfills least (BASE first among equals).
    int LeastOverfilled(std::size_t i) const {
        int best = -1;
        std::int64_t bestOver = 0;
        for (int group = 0; group < kPackingGroups; ++group) {
            if (!Admits(group, i))
                continue;
            const std::int64_t over = Overfill(group, items_[i].SizeIn(group));
            if (best < 0 || over < bestOver) {
                best = group;
                bestOver = over;
            }
        }
        return best < 0 ? items_[i].Home : best;
    }

    /// One step of the exchanges: item `I` goes to `To`, and item `J`, if any, from there to
    /// where `I` was. `Gain` is how much less the two groups overfill afterwards.
    struct Step {
        std::size_t I = 0;
        int To = -1;
        std::optional<std::size_t> J;
        std::int64_t Gain = std::numeric_limits<std::int64_t>::min();
    };

    /// The gain of `step` for the over-full `group`, or none when it takes BASE to its minimum
    /// or below.
    std::optional<std::int64_t> GainOf(int group, const Step& step) const {
        const std::size_t i = step.I;
        std::int64_t outOfGroup = items_[i].SizeIn(group);
        std::int64_t intoTo = items_[i].SizeIn(step.To);
        if (step.J) {
            outOfGroup -= items_[*step.J].SizeIn(group);
            intoTo -= items_[*step.J].SizeIn(step.To);
        }
        if ((group == 0 && total_[0] - outOfGroup <= kBaseLow) ||
            (step.To == 0 && total_[0] + intoTo <= kBaseLow))
            return std::nullopt;
        return Overfill(group) + Overfill(step.To) - Overfill(group, -outOfGroup) -
               Overfill(step.To, intoTo);
    }

    /// The best single move or swap out of the over-full `group`, looking at the files near
    /// the size of its excess, and not at the `tabu` ones.
    Step BestStep(int group, const std::vector<std::size_t>& tabu) const {
        const Members& members = members_[group];
        const std::int64_t excess = Overfill(group);
        Step best;
        auto consider = [&](Step step) {
            if (std::find(tabu.begin(), tabu.end(), step.I) != tabu.end() ||
                (step.J && std::find(tabu.begin(), tabu.end(), *step.J) != tabu.end()))
                return;
            if (const std::optional<std::int64_t> gain = GainOf(group, step);
                gain && *gain > best.Gain) {
                step.Gain = *gain;
                best = step;
            }
        };
        // The files around the excess in size, a few on each side.
        constexpr int kNear = 24;
        auto from = members.lower_bound({excess, 0});
        for (int k = 0; k < kNear && from != members.begin(); ++k)
            --from;
        int seen = 0;
        for (auto it = from; it != members.end() && seen < 2 * kNear; ++it, ++seen) {
            const std::size_t i = it->second;
            for (int to = 0; to < kPackingGroups; ++to) {
                if (to == group || !Admits(to, i))
                    continue;
                consider({i, to, std::nullopt});
                // Swaps with the files of `to` that make the difference fit.
                const Members& others = members_[to];
                const std::int64_t room = PackingLimit(to) - total_[to];
                for (const std::int64_t target :
                     {items_[i].SizeIn(to) - excess, items_[i].SizeIn(to) - room}) {
                    auto near = others.lower_bound({target, 0});
                    for (int side = 0; side < 2; ++side) {
                        if (near != others.end() && Admits(group, near->second))
                            consider({i, to, near->second});
                        if (near == others.begin())
                            break;
                        --near;
                    }
                }
            }
        }
        return best;
    }

    /// Phase 2b: moves and swaps out of the over-full groups until none is over; a step that
    /// gains nothing is taken when nothing better is there, with the last files moved left
    /// alone for a while so that it does not turn back. It gives up when the overfill has not
    /// fallen below its least for as many rounds as there are files and a hundred more.
    bool Exchange() {
        std::vector<std::size_t> tabu;
        constexpr std::size_t kTabu = 7;
        const std::uint64_t most = 20 * std::uint64_t(items_.size()) + 2000;
        const std::uint64_t patience = std::uint64_t(items_.size()) + 100;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::uint64_t round = 0, since = 0; round < most && since < patience;
             ++round, ++since) {
            if (OutOfTime())
                return false;
            int worst = -1;
            std::int64_t overfill = 0;
            for (int group = 0; group < kPackingGroups; ++group) {
                overfill += Overfill(group);
                if (Overfill(group) > 0 && (worst < 0 || Overfill(group) > Overfill(worst)))
                    worst = group;
            }
            if (worst < 0)
                return true;
            if (overfill < least) {
                least = overfill;
                since = 0;
            }
            const Step step = BestStep(worst, tabu);
            if (step.To < 0)
                return false;
            const int from = group_[step.I];
            MoveTo(step.I, step.To);
            tabu.push_back(step.I);
            if (step.J) {
                MoveTo(*step.J, from);
                tabu.push_back(*step.J);
            }
            while (tabu.size() > kTabu)
                tabu.erase(tabu.begin());
        }
        return false;
    }

    /// Where item `i` fits as the groups stand: BASE, else the fullest used overlay, else the
    /// lowest unused one; -1 when nowhere.
    int RoomFor(std::size_t i) const {
        const TPackingProblem::Item& item = items_[i];
        if (from_[i] != 0 && total_[0] + item.BaseSize() <= kBaseHigh)
            return 0;
        int to = -1;
        for (int group = 1; group < kPackingGroups; ++group)
            if (group != from_[i] && Used(group) && total_[group] + item.Size <= kOverlayHigh &&
                (to < 0 || total_[group] > total_[to]))
                to = group;
        for (int group = 1; to < 0 && group < kPackingGroups; ++group)
            if (group != from_[i] && !Used(group) && total_[group] + item.Size <= kOverlayHigh)
                to = group;
        return to;
    }

    /// The files smaller than item `i` that leave `group` to make room for it there, the
    /// fewest that do; empty when none do, or when more than `most` would have to.
    std::vector<std::size_t> PushedOut(std::size_t i, int group, std::size_t most) {
        const std::int64_t need = total_[group] + items_[i].SizeIn(group) - PackingLimit(group);
        const std::int64_t size = items_[i].Size;
        const Members& members = members_[group];
        auto smaller = [&](const std::pair<std::int64_t, std::size_t>& member) {
            return items_[member.second].Size < size && member.first > 0;
        };
        // One file that makes the room alone, the smallest such.
        for (auto it = members.lower_bound({need, 0}); it != members.end(); ++it) {
            if (smaller(*it))
                return {it->second};
            if (it->first >= size)
                break; // weights from here on belong to files at least as large
        }
        // Else the largest smaller files until the room is made.
        std::vector<std::size_t> out;
        std::int64_t freed = 0;
        const auto first = std::make_reverse_iterator(members.lower_bound({size, 0}));
        for (auto it = first; it != members.rend() && freed < need; ++it) {
            if (out.size() == most || OutOfTime())
                return {};
            if (!smaller(*it))
                continue;
            out.push_back(it->second);
            freed += it->first;
        }
        return freed >= need ? out : std::vector<std::size_t>{};
    }

    /// Places item `i`, which fits nowhere, where pushing out the fewest smaller files makes
    /// room, and puts those into the pool.
    bool PushOutFor(std::size_t i) {
        int best = -1;
        std::vector<std::size_t> bestOut;
        for (int group = 0; group < kPackingGroups; ++group) {
            if (group == from_[i] ||
                items_[i].SizeIn(group) + problem_.Fixed[group] > PackingLimit(group))
                continue;
            const std::size_t most = best < 0 ? items_.size() : bestOut.size() - 1;
            std::vector<std::size_t> out = PushedOut(i, group, most);
            if (!out.empty()) {
                best = group;
                bestOut = std::move(out);
            }
        }
        if (best < 0)
            return false;
        for (const std::size_t j : bestOut)
            Take(j);
        Put(i, best);
        return true;
    }

    /// Phase 3: BASE takes files from the overlays while it is too small: the smallest that
    /// lifts it alone, else the largest that fits.
    bool LiftBase() {
        while (total_[0] <= kBaseLow) {
            if (OutOfTime())
                return false;
            const std::int64_t need = kBaseLow + 1 - total_[0];
            const std::int64_t room = kBaseHigh - total_[0];
            auto it = inOverlays_.lower_bound({need, 0});
            if (it == inOverlays_.end() || it->first > room) {
                it = inOverlays_.upper_bound({room, std::numeric_limits<std::size_t>::max()});
                if (it == inOverlays_.begin())
                    return false;
                --it;
                if (it->first <= 0)
                    return false;
            }
            MoveTo(it->second, 0);
        }
        return true;
    }

    int HighestUsed() const {
        int highest = kPackingGroups - 1;
        while (highest > 0 && !Used(highest))
            --highest;
        return highest;
    }

    /// The smallest file that another group than `gap` can spare for it: its group stays in
    /// use, or BASE above its minimum; none when there is none.
    std::optional<std::size_t> Spare(int gap) const {
        std::optional<std::size_t> best;
        for (int group = 0; group < kPackingGroups; ++group) {
            const Members& members = members_[group];
            if (group == gap || members.empty())
                continue;
            if (group != 0 && !problem_.FixedUsed[group] && members.size() < 2)
                continue;
            const auto& [weight, i] = *members.begin();
            if (total_[gap] + items_[i].Size > kOverlayHigh)
                continue;
            if (group == 0 && total_[0] - weight <= kBaseLow)
                continue;
            if (!best || items_[i].Size < items_[*best].Size)
                best = i;
        }
        return best;
    }

    /// Phase 4: the used overlays get numbers without gaps.
    bool FillGaps() {
        for (int round = 0; round < 4 * kPackingGroups; ++round) {
            const int highest = HighestUsed();
            int gap = 1;
            while (gap < highest && Used(gap))
                ++gap;
            if (gap >= highest)
                return true;
            const Members& top = members_[highest];
            const bool topMoves =
                !problem_.FixedUsed[highest] &&
                total_[gap] + (total_[highest] - problem_.Fixed[highest]) <= kOverlayHigh;
            const std::optional<std::size_t> spare = Spare(gap);
            if (topMoves && (top.size() <= 1 || !spare)) {
                std::vector<std::size_t> moving;
                for (const auto& member : top)
                    moving.push_back(member.second);
                for (const std::size_t i : moving)
                    MoveTo(i, gap);
            } else if (spare) {
                MoveTo(*spare, gap);
            } else {
                return false;
            }
        }
        return false;
    }

    /// Whether the overlays in use are numbered from OV1 without gaps.
    bool Dense() const {
        std::array<bool, kPackingGroups> used{};
        for (int group = 1; group < kPackingGroups; ++group)
            used[group] = Used(group);
        return OverlayGaps(used) == 0;
    }

    /// Phase 5: files that moved go back home, largest first, where every limit still holds.
    void ReturnHome() {
        for (int pass = 0; pass < 3; ++pass) {
            bool changed = false;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                const int home = items_[i].Home;
                const int now = group_[i];
                if (now == home || total_[home] + items_[i].SizeIn(home) > PackingLimit(home))
                    continue;
                MoveTo(i, home);
                if (Dense() && total_[0] > kBaseLow && total_[now] <= PackingLimit(now)) {
                    changed = true;
                } else {
                    MoveTo(i, now);
                }
                if (OutOfTime())
                    return;
            }
            if (!changed)
                return;
        }
    }

    const TPackingProblem& problem_;
    const std::vector<TPackingProblem::Item>& items_;
    const std::chrono::steady_clock::time_point deadline_;

    /// The group of each item, or kInPool.
    std::vector<int> group_;
    /// The group that each item last left.
    std::vector<int> from_;
    std::array<std::int64_t, kPackingGroups> total_{};
    /// Per group its items by their weight there.
    std::array<Members, kPackingGroups> members_;
    /// The items in overlays by what they would add to BASE.
    Members inOverlays_;
    /// The items waiting for a group, largest first.
    std::set<std::pair<std::int64_t, std::size_t>> pool_;
    std::uint64_t steps_ = 0;
};

} // namespace

std::optional<TPackingSolution> StartPacking(const TPackingProblem& problem,
                                             std::chrono::steady_clock::time_point deadline) {
    return StartPacker(problem, deadline).Pack();
}

namespace {

/// The items of `problem` that BASE keeps and takes for the fewest moves when it must hold at
/// least `least` of them: its own that add least stay, the others' that add least arrive;
/// empty when no count fits.
std::vector<std::size_t> FillOfBase(const TPackingProblem& problem, int least, int most) {
    std::vector<std::size_t> own;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < problem.Items.size(); ++i)
        (problem.Items[i].Home == 0 ? own : others).push_back(i);
    const auto addsLess = [&](std::size_t a, std::size_t b) {
        return problem.Items[a].BaseSize() < problem.Items[b].BaseSize();
    };
    std::sort(own.begin(), own.end(), addsLess);
    std::sort(others.begin(), others.end(), addsLess);
    const auto prefix = [&](const std::vector<std::size_t>& items) {
        std::vector<std::int64_t> sums(1, 0);
        for (const std::size_t i : items)
            sums.push_back(sums.back() + problem.Items[i].BaseSize());
        return sums;
    };
    const TBaseFill best = FewestMovesFill(prefix(own), prefix(others), least, most,
                                           kBaseHigh - BaseWithoutItems(problem));
    if (best.Moves < 0)
        return {};
    std::vector<std::size_t> fill(own.begin(), own.begin() + best.Stay);
    fill.insert(fill.end(), others.begin(), others.begin() + (best.Count - best.Stay));
    return fill;
}

} // namespace

std::optional<TPackingSolution> BaseFillPacking(const TPackingProblem& problem,
                                                std::chrono::steady_clock::time_point deadline) {
    const TCountingBounds bounds = CountBounds(problem);
    int overlayPlaces = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        overlayPlaces += bounds.MostItems[group];
    const int items = int(problem.Items.size());
    if (double(items) * double(items) > 4e6)
        return std::nullopt;
    const std::vector<std::size_t> fill =
        FillOfBase(problem, items - overlayPlaces, bounds.MostItems[0]);
    if (fill.empty())
        return std::nullopt;
    std::vector<int> group(problem.Items.size(), -1);
    for (const std::size_t i : fill)
        group[i] = 0;
    std::array<std::int64_t, kPackingGroups> total = problem.Fixed;
    // The rest, largest first: home where it fits, then the others into the fullest overlay
    // that takes them, else the lowest empty one.
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const TPackingProblem::Item& item = problem.Items[i];
        if (group[i] < 0 && item.Home != 0 && total[item.Home] + item.Size <= kOverlayHigh) {
            group[i] = item.Home;
            total[item.Home] += item.Size;
        }
    }
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (group[i] >= 0)
            continue;
        const TPackingProblem::Item& item = problem.Items[i];
        int to = -1;
        for (int g = 1; g < kPackingGroups; ++g)
            if (total[g] + item.Size <= kOverlayHigh && (to < 0 || total[g] > total[to]))
                to = g;
        if (to < 0)
            return std::nullopt;
        group[i] = to;
        total[to] += item.Size;
    }
    std::vector<int> destination(problem.Items.size(), kStays);
    int moves = 0;
    for (std::size_t i = 0; i < problem.Items.size(); ++i)
        if (group[i] != problem.Items[i].Home) {
            destination[i] = group[i];
            ++moves;
        }
    const TGroupTotals totals = TotalsOf(problem, destination);
    if (!WithinLimits(totals))
        return std::nullopt;
    return TPackingSolution{std::move(destination), moves, totals.Total[0]};
}
