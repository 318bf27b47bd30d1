/*
 * Derives from a packing problem and its counting bounds the read-only tables that a search looks
 * things up in, so that sums over runs of items cost a subtraction instead of a scan. MakeTables
 * is the entry point: it calls the helpers once each or with different filters and copies two
 * bounds through. Some tables are indexed by item, others by the count of items kept by a filter,
 * and the two must not be mixed. The order of the problem's items is taken as given; only index
 * lists and thunk sizes are sorted here.
 */
#include "SearchTables.h"

#include <algorithm>
#include <map>

namespace {

using Items = std::vector<TPackingProblem::Item>;

/// The prefix sums of `value` over the items for which `keep` holds, in item order.
template <class Keep, class Value>
std::vector<std::int64_t> PrefixSums(const Items& items, Keep keep, Value value) {
    // The leading 0 makes the sum of kept items a to b-1 equal prefix[b] - prefix[a], and gives
    // back() a value even when no item is kept.
    std::vector<std::int64_t> prefix(1, 0);
    for (const TPackingProblem::Item& item : items)
        if (keep(item))
            prefix.push_back(prefix.back() + value(item));
    return prefix;
}

/// What BASE loses, less than nothing, when the item with more thunk bytes than text comes in.
std::int64_t NegativeBaseSize(const TPackingProblem::Item& item) {
    // A BaseSize of -20 gives 20; one of 30 gives 0.
    return std::max<std::int64_t>(-item.BaseSize(), 0);
}

std::array<std::vector<std::int64_t>, kPackingGroups> GroupPrefixSums(const Items& items) {
    std::array<std::vector<std::int64_t>, kPackingGroups> prefix;
    // Each group needs its 0 first, since the loop below reads back(), which is undefined on an
    // empty vector.
    for (auto& sums : prefix)
        sums.assign(1, 0);
    for (const TPackingProblem::Item& item : items)
        prefix[item.Home].push_back(prefix[item.Home].back() + item.Size);
    return prefix;
}

// Entry k is the most thunk bytes that k items from overlays can have together, whichever they
// are.
std::vector<std::int64_t> TopThunks(const Items& items) {
    std::vector<std::int64_t> thunks;
    for (const TPackingProblem::Item& item : items)
        if (item.Home != 0)
            thunks.push_back(item.ThunkBytes);
    return SortedPrefix(std::move(thunks), true);
}

// Turns an item index into an index of the tables that keep overlay items only; the extra last
// entry is their total count.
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
    std::map<std::pair<int, std::int64_t>, int> lastOfKind;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The key leaves out the size, so the map must be emptied when the size changes, or items
        // of different sizes would be linked.
        if (i == 0 || items[i - 1].Size != items[i].Size)
            lastOfKind.clear();
        const auto [kind, isNew] =
            lastOfKind.try_emplace({items[i].Home, items[i].ThunkBytes}, int(i));
        if (!isNew) {
            previous[i] = kind->second;
            // Keeping the newest index links each item to its nearest predecessor: equal sizes and
            // thunks with homes 1, 2, 1 give -1, -1, 0.
            kind->second = int(i);
        }
    }
    return previous;
}

void SortByBaseSize(const Items& items, std::vector<std::size_t>& indices) {
    // The indices arrive ascending and the sort is stable, so ties stay in item order and the
    // result is deterministic.
    std::stable_sort(indices.begin(), indices.end(), [&items](std::size_t a, std::size_t b) {
        return items[a].BaseSize() < items[b].BaseSize();
    });
}

std::array<std::vector<std::size_t>, kPackingGroups> ByBaseSize(const Items& items) {
    std::array<std::vector<std::size_t>, kPackingGroups> order;
    for (std::size_t i = 0; i < items.size(); ++i)
        order[items[i].Home].push_back(i);
    for (std::vector<std::size_t>& indices : order)
        SortByBaseSize(items, indices);
    return order;
}

std::vector<std::size_t> OverlaysByBaseSize(const Items& items) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Home != 0)
            order.push_back(i);
    SortByBaseSize(items, order);
    return order;
}

// With 10 items and overlays that hold at most 7 together, 3 must be in BASE; with room for 12 the
// result is 0, not -2. The entry for BASE itself is not read.
int LeastInBase(std::size_t items, const std::array<int, kPackingGroups>& mostItems) {
    std::int64_t inOverlays = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        inOverlays += mostItems[group];
    return int(std::max<std::int64_t>(std::int64_t(items) - inOverlays, 0));
}

} // namespace

TSearchTables MakeTables(const TPackingProblem& problem, const TCountingBounds& bounds) {
    const Items& items = problem.Items;
    const auto all = [](const TPackingProblem::Item&) { return true; };
    const auto inOverlay = [](const TPackingProblem::Item& item) { return item.Home != 0; };
    TSearchTables tables;
    tables.GroupPrefix = GroupPrefixSums(items);
    // This table and NonBaseThunks skip BASE items, so their positions come from NonBaseBefore.
    tables.NonBasePrefix =
        PrefixSums(items, inOverlay, [](const TPackingProblem::Item& item) { return item.Size; });
    tables.NonBaseThunks = PrefixSums(
        items, inOverlay, [](const TPackingProblem::Item& item) { return item.ThunkBytes; });
    // Too large items of BASE are kept with value 0, so that positions still match item indices.
    tables.TooLargePrefix = PrefixSums(
        items, [](const TPackingProblem::Item& item) { return item.Size > kOverlayHigh; },
        [](const TPackingProblem::Item& item) { return item.Home != 0 ? item.BaseSize() : 0; });
    tables.NonBaseBefore = NonBaseBefore(items);
    tables.TopThunks = TopThunks(items);
    tables.PreviousOfKind = PreviousOfKind(items);
    // Items that don't count add 0 instead of being dropped, so this table and GrowPrefix are
    // indexed directly by item.
    tables.ShrinkPrefix = PrefixSums(items, all, [](const TPackingProblem::Item& item) {
        return item.Home != 0 ? NegativeBaseSize(item) : 0;
    });
    tables.GrowPrefix = PrefixSums(items, all, [](const TPackingProblem::Item& item) {
        return item.Home == 0 ? NegativeBaseSize(item) : 0;
    });
    // With every destination set to kStays, the totals are those of the layout before any move.
    tables.StartTotal = TotalsOf(problem, std::vector<int>(items.size(), kStays)).Total;
    tables.PossibleTop = bounds.PossibleTop;
    tables.MostItems = bounds.MostItems;
    tables.ByBaseSize = ByBaseSize(items);
    tables.OverlaysByBaseSize = OverlaysByBaseSize(items);
    tables.LeastInBase = LeastInBase(items.size(), bounds.MostItems);
    for (const TPackingProblem::Item& item : items)
        ++tables.StartCount[item.Home];
    return tables;
}
