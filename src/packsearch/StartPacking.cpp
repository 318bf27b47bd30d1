// The start packing: a repair of the layout as read, in five phases over the groups of
// StartGroups.h, so that no step scans all files.

#include "StartPacking.h"

#include "StartGroups.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

/// The file that leaves the over-full `group`: the smallest that ends the excess alone, else
/// the largest. BASE rather stays above its minimum, and gives only files that an overlay can
/// take.
std::optional<std::size_t> Leaver(const TStartGroups& groups, int group) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    const TStartMembers& members = groups.Members(group);
    const std::int64_t excess = groups.Total(group) - PackingLimit(group);
    const auto ending = members.lower_bound({excess, 0});
    if (group != 0) {
        if (ending != members.end())
            return ending->second;
        return std::prev(members.end())->second;
    }
    const bool endingFits = ending != members.end() && items[ending->second].Size <= kOverlayHigh;
    if (endingFits && groups.Total(0) - ending->first > kBaseLow)
        return ending->second;
    const auto below = members.lower_bound({std::min(excess, kOverlayHigh + 1), 0});
    if (below != members.begin()) {
        const auto part = std::prev(below);
        if (part->first > 0 && items[part->second].Size <= kOverlayHigh)
            return part->second;
    }
    if (endingFits)
        return ending->second;
    return std::nullopt;
}

/// Phase 1: every group over its limit gives files into the pool.
bool ShedExcess(TStartGroups& groups) {
    for (int group = 0; group < kPackingGroups; ++group)
        while (groups.Total(group) > PackingLimit(group)) {
            if (groups.OutOfTime() || groups.Members(group).empty())
                return false;
            const std::optional<std::size_t> leaving = Leaver(groups, group);
            if (!leaving)
                return false; // nothing left that makes the group smaller
            groups.Take(*leaving);
        }
    return true;
}

/// Phase 3: BASE takes files from the overlays while it is too small: the smallest that lifts
/// it alone, else the largest that fits.
bool LiftBase(TStartGroups& groups) {
    while (groups.Total(0) <= kBaseLow) {
        if (groups.OutOfTime())
            return false;
        const std::int64_t need = kBaseLow + 1 - groups.Total(0);
        const std::int64_t room = kBaseHigh - groups.Total(0);
        const TStartMembers& inOverlays = groups.InOverlays();
        auto it = inOverlays.lower_bound({need, 0});
        if (it == inOverlays.end() || it->first > room) {
            it = inOverlays.upper_bound({room, std::numeric_limits<std::size_t>::max()});
            if (it == inOverlays.begin())
                return false;
            --it;
            if (it->first <= 0)
                return false;
        }
        groups.MoveTo(it->second, 0);
    }
    return true;
}

/// The smallest file that another group than `gap` can spare for it: its group stays in use,
/// or BASE above its minimum; none when there is none.
std::optional<std::size_t> Spare(const TStartGroups& groups, int gap) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    std::optional<std::size_t> best;
    for (int group = 0; group < kPackingGroups; ++group) {
        const TStartMembers& members = groups.Members(group);
        if (group == gap || members.empty())
            continue;
        if (group != 0 && !groups.Problem().FixedUsed[group] && members.size() < 2)
            continue;
        const auto& [weight, i] = *members.begin();
        if (groups.Total(gap) + items[i].Size > kOverlayHigh)
            continue;
        if (group == 0 && groups.Total(0) - weight <= kBaseLow)
            continue;
        if (!best || items[i].Size < items[*best].Size)
            best = i;
    }
    return best;
}

/// Phase 4: the used overlays get numbers without gaps, from the highest used overlay or with
/// a file that another group can spare.
bool FillGaps(TStartGroups& groups) {
    const TPackingProblem& problem = groups.Problem();
    for (int round = 0; round < 4 * kPackingGroups; ++round) {
        const int highest = groups.HighestUsed();
        int gap = 1;
        while (gap < highest && groups.Used(gap))
            ++gap;
        if (gap >= highest)
            return true;
        const TStartMembers& top = groups.Members(highest);
        const bool topMoves =
            !problem.FixedUsed[highest] &&
            groups.Total(gap) + (groups.Total(highest) - problem.Fixed[highest]) <= kOverlayHigh;
        const std::optional<std::size_t> spare = Spare(groups, gap);
        if (topMoves && (top.size() <= 1 || !spare)) {
            std::vector<std::size_t> moving;
            for (const auto& member : top)
                moving.push_back(member.second);
            for (const std::size_t i : moving)
                groups.MoveTo(i, gap);
        } else if (spare) {
            groups.MoveTo(*spare, gap);
        } else {
            return false;
        }
    }
    return false;
}

/// Phase 5: files that moved go back home, largest first, where every limit still holds.
void ReturnHome(TStartGroups& groups) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int home = items[i].Home;
            const int now = groups.GroupOf(i);
            if (now == home || groups.Total(home) + items[i].SizeIn(home) > PackingLimit(home))
                continue;
            groups.MoveTo(i, home);
            if (groups.Dense() && groups.Total(0) > kBaseLow &&
                groups.Total(now) <= PackingLimit(now)) {
                changed = true;
            } else {
                groups.MoveTo(i, now);
            }
            if (groups.OutOfTime())
                return;
        }
        if (!changed)
            return;
    }
}

/// The packing that the groups hold, when it is valid.
std::optional<TPackingSolution> SolutionOf(const TStartGroups& groups) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    std::vector<int> destination(items.size(), kStays);
    int moves = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (groups.GroupOf(i) != items[i].Home) {
            destination[i] = groups.GroupOf(i);
            ++moves;
        }
    if (!WithinLimits(TotalsOf(groups.Problem(), destination)))
        return std::nullopt;
    return TPackingSolution{std::move(destination), moves, groups.Total(0)};
}

} // namespace

std::optional<TPackingSolution> StartPacking(const TPackingProblem& problem,
                                             std::chrono::steady_clock::time_point deadline) {
    TStartGroups groups(problem, deadline);
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        if (groups.OutOfTime())
            return std::nullopt;
        groups.Put(i, problem.Items[i].Home);
    }
    if (!ShedExcess(groups) || !PlacePool(groups) || !LiftBase(groups) || !FillGaps(groups))
        return std::nullopt;
    ReturnHome(groups);
    return SolutionOf(groups);
}
