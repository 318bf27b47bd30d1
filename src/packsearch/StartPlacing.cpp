// Phase 2 of the start packing: the pool placed into the groups, largest first.

#include "StartGroups.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

/// Where item `i` fits as the groups stand: BASE, else the fullest used overlay, else the
/// lowest unused one; -1 when nowhere.
int RoomFor(const TStartGroups& groups, std::size_t i) {
    const TPackingProblem::Item& item = groups.Items()[i];
    const int from = groups.From(i);
    if (from != 0 && groups.Total(0) + item.BaseSize() <= kBaseHigh)
        return 0;
    int to = -1;
    for (int group = 1; group < kPackingGroups; ++group)
        if (group != from && groups.Used(group) &&
            groups.Total(group) + item.Size <= kOverlayHigh &&
            (to < 0 || groups.Total(group) > groups.Total(to)))
            to = group;
    for (int group = 1; to < 0 && group < kPackingGroups; ++group)
        if (group != from && !groups.Used(group) && groups.Total(group) + item.Size <= kOverlayHigh)
            to = group;
    return to;
}

/// The group where item `i` overfills least (BASE first among equals).
int LeastOverfilled(const TStartGroups& groups, std::size_t i) {
    const TPackingProblem::Item& item = groups.Items()[i];
    int best = -1;
    std::int64_t bestOver = 0;
    for (int group = 0; group < kPackingGroups; ++group) {
        if (!groups.Admits(group, i))
            continue;
        const std::int64_t over = groups.Overfill(group, item.SizeIn(group));
        if (best < 0 || over < bestOver) {
            best = group;
            bestOver = over;
        }
    }
    return best < 0 ? item.Home : best;
}

/// The files smaller than item `i` that leave `group` to make room for it there, the fewest
/// that do; empty when none do, or when more than `most` would have to.
std::vector<std::size_t> PushedOut(TStartGroups& groups, std::size_t i, int group,
                                   std::size_t most) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    const std::int64_t need = groups.Total(group) + items[i].SizeIn(group) - PackingLimit(group);
    const std::int64_t size = items[i].Size;
    const TStartMembers& members = groups.Members(group);
    auto smaller = [&](const std::pair<std::int64_t, std::size_t>& member) {
        return items[member.second].Size < size && member.first > 0;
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
        if (out.size() == most || groups.OutOfTime())
            return {};
        if (!smaller(*it))
            continue;
        out.push_back(it->second);
        freed += it->first;
    }
    return freed >= need ? out : std::vector<std::size_t>{};
}

/// Places item `i`, which fits nowhere, where pushing out the fewest smaller files makes room,
/// and puts those into the pool.
bool PushOutFor(TStartGroups& groups, std::size_t i) {
    const TPackingProblem::Item& item = groups.Items()[i];
    int best = -1;
    std::vector<std::size_t> bestOut;
    for (int group = 0; group < kPackingGroups; ++group) {
        if (group == groups.From(i) ||
            item.SizeIn(group) + groups.Problem().Fixed[group] > PackingLimit(group))
            continue;
        const std::size_t most = best < 0 ? groups.Items().size() : bestOut.size() - 1;
        std::vector<std::size_t> out = PushedOut(groups, i, group, most);
        if (!out.empty()) {
            best = group;
            bestOut = std::move(out);
        }
    }
    if (best < 0)
        return false;
    for (const std::size_t j : bestOut)
        groups.Take(j);
    groups.Put(i, best);
    return true;
}

} // namespace

bool PlacePool(TStartGroups& groups) {
    const std::uint64_t most = 8 * std::uint64_t(groups.Items().size()) + 1000;
    for (std::uint64_t placed = 0; !groups.PoolEmpty(); ++placed) {
        if (placed > most || groups.OutOfTime())
            return false;
        const std::size_t i = groups.TakeLargestFromPool();
        const int to = RoomFor(groups, i);
        if (to >= 0) {
            groups.Put(i, to);
            continue;
        }
        if (!PushOutFor(groups, i)) {
            // Room must be found by exchanges: the rest goes where it overfills least.
            groups.Put(i, LeastOverfilled(groups, i));
            while (!groups.PoolEmpty()) {
                const std::size_t j = groups.TakeLargestFromPool();
                groups.Put(j, LeastOverfilled(groups, j));
            }
            return ExchangeUntilWithin(groups);
        }
    }
    return true;
}
