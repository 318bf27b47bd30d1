// The packing problem's sums, its order of packings and what counting proves of it.

#include "PackingProblem.h"

#include <algorithm>

namespace {

/// The most of `weights` (sorted from the least) that fit together into `room`: the largest m
/// whose m least weights sum to at most `room`. Weights may be negative.
int MostThatFit(const std::vector<std::int64_t>& weights, std::int64_t room) {
    int most = 0;
    std::int64_t sum = 0;
    for (std::size_t m = 1; m <= weights.size(); ++m) {
        sum += weights[m - 1];
        if (sum <= room)
            most = int(m);
        else if (weights[m - 1] >= 0)
            break; // the sums only grow from here on
    }
    return most;
}

/// At most this many steps for FewestMovesIntoBase.
constexpr double kFillWork = 4e6;

/// The fewest moves that leave BASE holding from `least` to `most` items within `room` (see
/// FewestMovesFill); -1 when no such count fits, 0 when finding it would take too long.
int FewestMovesIntoBase(const std::vector<std::int64_t>& home,
                        const std::vector<std::int64_t>& others, int least, int most,
                        std::int64_t room) {
    const int homeCount = int(home.size()) - 1;
    const int otherCount = int(others.size()) - 1;
    least = std::max(least, 0);
    most = std::min(most, homeCount + otherCount);
    if (double(most - least + 1) * double(homeCount + 1) > kFillWork)
        return 0;
    return FewestMovesFill(home, others, least, most, room).Moves;
}

/// The most items that every group can hold at once.
std::array<int, kPackingGroups> MostItemsOf(const TPackingProblem& problem) {
    std::array<int, kPackingGroups> most{};
    std::vector<std::int64_t> weights;
    weights.reserve(problem.Items.size());
    for (const TPackingProblem::Item& item : problem.Items)
        weights.push_back(item.BaseSize());
    std::sort(weights.begin(), weights.end());
    most[0] = MostThatFit(weights, kBaseHigh - BaseWithoutItems(problem));
    // The items stand largest first: the least sizes are at the end.
    weights.clear();
    for (auto it = problem.Items.rbegin(); it != problem.Items.rend(); ++it)
        weights.push_back(it->Size);
    for (int group = 1; group < kPackingGroups; ++group)
        most[group] = MostThatFit(weights, kOverlayHigh - problem.Fixed[group]);
    return most;
}

/// The least that BASE can hold when the overlays have `room` bytes for its items, by the
/// linear relaxation: every item in BASE, less the most that items can take out of it into
/// that room, best savings per byte of room first and the last one in part.
class LeastBase {
public:
    explicit LeastBase(const TPackingProblem& problem) {
        allIn_ = BaseWithoutItems(problem);
        for (const TPackingProblem::Item& item : problem.Items) {
            allIn_ += item.BaseSize();
            if (item.Size <= kOverlayHigh && item.BaseSize() > 0)
                pieces_.push_back({item.Size, item.BaseSize()});
        }
        std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
            return a.Saving * b.Size > b.Saving * a.Size;
        });
        sizes_.assign(1, 0);
        savings_.assign(1, 0);
        for (const Piece& piece : pieces_) {
            sizes_.push_back(sizes_.back() + piece.Size);
            savings_.push_back(savings_.back() + piece.Saving);
        }
    }

    std::int64_t With(std::int64_t room) const {
        room = std::max<std::int64_t>(room, 0);
        const std::size_t whole =
            std::size_t(std::upper_bound(sizes_.begin(), sizes_.end(), room) - sizes_.begin()) - 1;
        std::int64_t saved = savings_[whole];
        if (whole < pieces_.size()) // a part of the next one, rounded up
            saved += ((room - sizes_[whole]) * pieces_[whole].Saving + pieces_[whole].Size - 1) /
                     pieces_[whole].Size;
        return allIn_ - saved;
    }

private:
    struct Piece {
        std::int64_t Size;
        std::int64_t Saving;
    };
    std::vector<Piece> pieces_;
    std::vector<std::int64_t> sizes_;
    std::vector<std::int64_t> savings_;
    std::int64_t allIn_ = 0;
};

/// What the items that an overlay can take add to BASE at least, the least first, at most one
/// for each overlay; and how many such items there are.
std::vector<std::int64_t> CheapestForOverlays(const TPackingProblem& problem, int& overlayItems) {
    overlayItems = 0;
    std::vector<std::int64_t> cheapest;
    for (const TPackingProblem::Item& item : problem.Items) {
        if (item.Size > kOverlayHigh)
            continue;
        ++overlayItems;
        const std::int64_t adds = std::max<std::int64_t>(item.BaseSize(), 0);
        if (cheapest.size() < std::size_t(kPackingOverlays)) {
            cheapest.push_back(adds);
            std::push_heap(cheapest.begin(), cheapest.end());
        } else if (adds < cheapest.front()) {
            std::pop_heap(cheapest.begin(), cheapest.end());
            cheapest.back() = adds;
            std::push_heap(cheapest.begin(), cheapest.end());
        }
    }
    std::sort(cheapest.begin(), cheapest.end());
    return cheapest;
}

/// The most that BASE can hold: everything that adds to it.
std::int64_t MostBase(const TPackingProblem& problem) {
    std::int64_t most = BaseWithoutItems(problem);
    for (const TPackingProblem::Item& item : problem.Items)
        most += std::max<std::int64_t>(item.BaseSize(), 0);
    return most;
}

} // namespace

std::int64_t BaseWithoutItems(const TPackingProblem& problem) {
    std::int64_t base = problem.Fixed[0];
    for (const TPackingProblem::Item& item : problem.Items)
        base += item.ThunkBytes;
    return base;
}

TGroupTotals TotalsOf(const TPackingProblem& problem, const std::vector<int>& destination) {
    TGroupTotals totals;
    totals.Total = problem.Fixed;
    totals.Used = problem.FixedUsed;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const int group = GroupOfItem(problem, destination, i);
        CountInto(totals.Total, problem.Items[i], group);
        totals.Used[group] = true;
    }
    return totals;
}

std::vector<std::int64_t> SortedPrefix(std::vector<std::int64_t> values, bool largestFirst) {
    if (largestFirst)
        std::sort(values.begin(), values.end(), std::greater<>());
    else
        std::sort(values.begin(), values.end());
    std::vector<std::int64_t> prefix(1, 0);
    for (const std::int64_t value : values)
        prefix.push_back(prefix.back() + value);
    return prefix;
}

TBaseFill FewestMovesFill(const std::vector<std::int64_t>& home,
                          const std::vector<std::int64_t>& others, int least, int most,
                          std::int64_t room) {
    const int homeCount = int(home.size()) - 1;
    const int otherCount = int(others.size()) - 1;
    most = std::min(most, homeCount + otherCount);
    TBaseFill best;
    for (int count = std::max(least, 0); count <= most; ++count)
        // The more of its own items stay, the fewer moves: the first that fits is the best.
        for (int stay = std::min(count, homeCount); stay >= std::max(0, count - otherCount); --stay)
            if (home[std::size_t(stay)] + others[std::size_t(count - stay)] <= room) {
                const int moves = homeCount - stay + count - stay;
                if (best.Moves < 0 || moves < best.Moves)
                    best = {moves, count, stay};
                break;
            }
    return best;
}

std::uint32_t OverlayGaps(const std::array<bool, kPackingGroups>& used) {
    std::uint32_t gaps = 0;
    std::uint32_t unused = 0; // the unused overlays so far
    for (int group = 1; group < kPackingGroups; ++group) {
        if (!used[group]) {
            unused |= 1u << group;
        } else {
            gaps |= unused;
            unused = 0;
        }
    }
    return gaps;
}

bool WithinLimits(const TGroupTotals& totals) {
    if (totals.Total[0] <= kBaseLow || totals.Total[0] > kBaseHigh)
        return false;
    for (int group = 1; group < kPackingGroups; ++group)
        if (totals.Total[group] > kOverlayHigh)
            return false;
    return OverlayGaps(totals.Used) == 0;
}

bool ComesFirst(const TPackingSolution& a, const TPackingSolution& b) {
    if (a.Moves != b.Moves)
        return a.Moves < b.Moves;
    if (RoundedSize(a.BaseTotal) != RoundedSize(b.BaseTotal))
        return RoundedSize(a.BaseTotal) > RoundedSize(b.BaseTotal);
    return std::lexicographical_compare(
        a.Destination.begin(), a.Destination.end(), b.Destination.begin(), b.Destination.end(),
        [](int x, int y) { return DestinationRank(x) < DestinationRank(y); });
}

TCountingBounds CountBounds(const TPackingProblem& problem) {
    TCountingBounds bounds;
    bounds.MostItems = MostItemsOf(problem);
    const int items = int(problem.Items.size());
    std::array<int, kPackingGroups> atHome{};
    for (const TPackingProblem::Item& item : problem.Items)
        ++atHome[item.Home];

    // The most that BASE can hold is everything that adds to it but the items that add least
    // among those an overlay can take, one for each overlay that needs one.
    int overlayItems = 0;
    const std::vector<std::int64_t> cheapest = CheapestForOverlays(problem, overlayItems);
    const std::int64_t baseMost = MostBase(problem);
    const LeastBase leastBase(problem);

    int fixedAbove = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        fixedAbove += problem.FixedUsed[group] ? 1 : 0;
    int needed = 0;
    std::int64_t room = 0;
    std::int64_t given = 0; // to the overlays that need an item
    // BASE holds the items that the overlays up to k cannot.
    std::vector<std::int64_t> ownAdds;
    std::vector<std::int64_t> otherAdds;
    for (const TPackingProblem::Item& item : problem.Items)
        (item.Home == 0 ? ownAdds : otherAdds).push_back(item.BaseSize());
    const std::vector<std::int64_t> own = SortedPrefix(std::move(ownAdds));
    const std::vector<std::int64_t> others = SortedPrefix(std::move(otherAdds));
    const std::int64_t baseRoom = kBaseHigh - BaseWithoutItems(problem);
    int places = bounds.MostItems[0];
    int leaversUpTo = std::max(atHome[0] - bounds.MostItems[0], 0);
    int above = items - atHome[0];
    for (int top = 0; top < kPackingGroups; ++top) {
        if (top > 0) {
            fixedAbove -= problem.FixedUsed[top] ? 1 : 0;
            if (!problem.FixedUsed[top]) {
                if (std::size_t(needed) < cheapest.size())
                    given += cheapest[std::size_t(needed)];
                ++needed;
            }
            // A fixed part above the limit leaves no room (and no packing: ProofOfNoPacking).
            room += std::max<std::int64_t>(kOverlayHigh - problem.Fixed[top], 0);
            places += bounds.MostItems[top];
            leaversUpTo += std::max(atHome[top] - bounds.MostItems[top], 0);
            above -= atHome[top];
        }
        bounds.PossibleTop[top] = fixedAbove == 0 && overlayItems >= needed &&
                                  baseMost - given > kBaseLow &&
                                  leastBase.With(room) <= kBaseHigh && places >= items;
        bounds.LeaversByCount[top] = leaversUpTo + above;
        bounds.MovesByCount[top] = bounds.LeaversByCount[top];
        if (bounds.PossibleTop[top]) {
            const int fill = FewestMovesIntoBase(
                own, others, items - (places - bounds.MostItems[0]), bounds.MostItems[0], baseRoom);
            bounds.PossibleTop[top] = fill >= 0;
            bounds.MovesByCount[top] = std::max(bounds.MovesByCount[top], fill);
        }
    }
    return bounds;
}

int FewestMovesByCount(const TCountingBounds& bounds) {
    int fewest = -1;
    for (int top = 0; top < kPackingGroups; ++top)
        if (bounds.PossibleTop[top] && (fewest < 0 || bounds.MovesByCount[top] < fewest))
            fewest = bounds.MovesByCount[top];
    return fewest;
}

bool NoTopPossible(const TCountingBounds& bounds) {
    return std::none_of(bounds.PossibleTop.begin(), bounds.PossibleTop.end(),
                        [](bool possible) { return possible; });
}

TNoPackingProof ProofOfNoPacking(const TPackingProblem& problem, const TCountingBounds& bounds) {
    std::int64_t all = 0;
    std::int64_t tooBig = 0;
    for (const TPackingProblem::Item& item : problem.Items) {
        all += item.Size;
        if (item.Size > kOverlayHigh)
            tooBig += item.Size;
    }
    // What the items add to BASE at most, in it or by their thunks.
    const std::int64_t baseAtMost = RoundedSize(MostBase(problem));
    if (baseAtMost <= kBaseLow)
        return {TNoPacking::BaseTooSmall, 0, baseAtMost};
    const std::int64_t baseAtLeast = RoundedSize(problem.Fixed[0] + tooBig);
    if (baseAtLeast > kBaseHigh)
        return {TNoPacking::BaseTooLarge, 0, baseAtLeast};
    for (int group = 1; group < kPackingGroups; ++group)
        if (problem.Fixed[group] > kOverlayHigh)
            return {TNoPacking::OverlayTooLarge, group, RoundedSize(problem.Fixed[group])};
    std::int64_t total = all;
    for (const std::int64_t fixed : problem.Fixed)
        total += fixed;
    const std::int64_t room = kBaseHigh + std::int64_t(kPackingOverlays) * kOverlayHigh;
    if (total > room)
        return {TNoPacking::TooMuchText, 0, total, room};
    std::int64_t overlayPlaces = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        overlayPlaces += bounds.MostItems[group];
    const auto items = std::int64_t(problem.Items.size());
    if (bounds.MostItems[0] + overlayPlaces < items)
        return {TNoPacking::TooManyItems, 0, items, bounds.MostItems[0], overlayPlaces};
    if (NoTopPossible(bounds))
        return {TNoPacking::NoHighestOverlay};
    return {};
}
