// The packing built from BASE's fill: BASE keeps and takes what counting says it must hold,
// the rest goes home or into the fullest overlay that takes it.

#include "StartPacking.h"

#include <algorithm>
#include <array>
#include <vector>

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
