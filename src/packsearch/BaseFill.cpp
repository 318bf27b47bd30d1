// The sums of BASE's fill.

#include "BaseFill.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace {

using Clock = std::chrono::steady_clock;

/// At most this many words for the suffix sums, and sums of at most this many moves kept
/// apart.
constexpr double kSuffixWords = 3e6;
constexpr int kSuffixMoves = 32;

/// At most this many word operations for the sums of MostBaseWithMoves.
constexpr double kMostSumWork = 4e7;

/// `value / step` rounded up and down, for a positive `step` and any `value`.
std::int64_t CeilDiv(std::int64_t value, std::int64_t step) {
    return value >= 0 ? (value + step - 1) / step : -(-value / step);
}
std::int64_t FloorDiv(std::int64_t value, std::int64_t step) {
    return value >= 0 ? value / step : -((-value + step - 1) / step);
}

} // namespace

TSuffixSums::TSuffixSums(const std::vector<TPackingProblem::Item>& items) {
    std::int64_t step = 0;
    std::int64_t falls = 0;
    std::int64_t rises = 0;
    for (const TPackingProblem::Item& item : items) {
        const std::int64_t change = BaseChange(item);
        step = std::gcd(step, change);
        (change < 0 ? falls : rises) += std::abs(change);
    }
    if (step == 0)
        return;
    const std::size_t bits = std::size_t((falls + rises) / step + 1);
    const std::size_t words = (bits + 63) / 64;
    if (double(items.size() + 1) * double(words) > kSuffixWords)
        return;
    low_ = -falls;
    step_ = step;
    all_.assign(items.size() + 1, SumSet(bits));
    all_.back().Insert(std::size_t(falls / step));
    for (std::size_t i = items.size(); i-- > 0;) {
        all_[i] = all_[i + 1];
        all_[i].AddShifted(all_[i + 1], BaseChange(items[i]) / step);
    }
    // The sums of at most c moves lie between the c largest falls and the c largest rises,
    // a narrower window for each fewer move.
    std::vector<std::int64_t> fallSizes;
    std::vector<std::int64_t> riseSizes;
    for (const TPackingProblem::Item& item : items)
        (BaseChange(item) < 0 ? fallSizes : riseSizes).push_back(std::abs(BaseChange(item)) / step);
    std::sort(fallSizes.rbegin(), fallSizes.rend());
    std::sort(riseSizes.rbegin(), riseSizes.rend());
    double used = double(items.size() + 1) * double(words);
    std::int64_t mostFall = 0;
    std::int64_t mostRise = 0;
    std::vector<std::size_t> bitsOf;
    for (std::size_t count = 0; count <= std::size_t(kSuffixMoves); ++count) {
        if (count > 0) {
            mostFall += count <= fallSizes.size() ? fallSizes[count - 1] : 0;
            mostRise += count <= riseSizes.size() ? riseSizes[count - 1] : 0;
        }
        const std::size_t width = std::size_t(mostFall + mostRise + 1);
        const std::size_t widthWords = (width + 63) / 64;
        used += double(items.size() + 1) * double(widthWords);
        if (used > kSuffixWords)
            break;
        lowOf_.push_back(-mostFall);
        bitsOf.push_back(width);
    }
    byMoves_.reserve(bitsOf.size());
    for (std::size_t count = 0; count < bitsOf.size(); ++count) {
        byMoves_.emplace_back(items.size() + 1, SumSet(bitsOf[count]));
        byMoves_[count].back().Insert(std::size_t(-lowOf_[count]));
    }
    for (std::size_t i = items.size(); i-- > 0;)
        for (std::size_t count = 0; count < byMoves_.size(); ++count) {
            SumSet& sums = byMoves_[count][i];
            sums = byMoves_[count][i + 1];
            if (count > 0)
                sums.AddShifted(byMoves_[count - 1][i + 1],
                                BaseChange(items[i]) / step + lowOf_[count - 1] - lowOf_[count]);
        }
}

bool TSuffixSums::Reaches(std::size_t next, int moves, std::int64_t least,
                          std::int64_t most) const {
    if (all_.empty())
        return true;
    // In steps from the lowest sum of the set asked.
    const bool counted = std::size_t(moves) < byMoves_.size();
    const std::int64_t low = counted ? lowOf_[std::size_t(moves)] * step_ : low_;
    const std::int64_t from = least - low;
    const std::int64_t to = most - low;
    const std::int64_t fromBit = CeilDiv(from, step_);
    const std::int64_t toBit = FloorDiv(to, step_);
    const SumSet& sums = counted ? byMoves_[std::size_t(moves)][next] : all_[next];
    return fromBit <= toBit && sums.AnyIn(fromBit, toBit);
}

std::int64_t MostBaseWithMoves(const TPackingProblem& problem, int moves,
                               Clock::time_point deadline) {
    // How each item changes BASE by moving; moves between overlays leave BASE as it is.
    const std::int64_t start =
        TotalsOf(problem, std::vector<int>(problem.Items.size(), kStays)).Total[0];
    std::vector<std::int64_t> changes;
    for (const TPackingProblem::Item& item : problem.Items)
        if (item.BaseSize() != 0)
            changes.push_back(BaseChange(item));
    // The falls first: after them the sums only rise, so none above the limit comes back.
    std::sort(changes.begin(), changes.end());
    std::int64_t step = 0;
    std::int64_t rises = 0;
    for (const std::int64_t change : changes) {
        step = std::gcd(step, change);
        rises += std::max<std::int64_t>(change, 0);
    }
    moves = std::min(moves, int(changes.size()));
    // The window of sums worth keeping: above it nothing comes back within BASE's limit,
    // below it nothing rises above BASE's minimum again.
    const std::int64_t high = kBaseHigh - start;
    const std::int64_t low = kBaseLow + 1 - start - rises;
    if (step == 0 || moves == 0)
        return start > kBaseLow && start <= kBaseHigh ? RoundedSize(start) : 0;
    const std::int64_t lowBit = CeilDiv(low, step);
    const std::int64_t highBit = FloorDiv(high, step);
    if (highBit < lowBit)
        return 0;
    // The window holds the start, the sum of no changes, too.
    const std::size_t bits = std::size_t(std::max<std::int64_t>(highBit, 0) - lowBit + 1);
    const std::size_t words = (bits + 63) / 64;
    if (double(changes.size()) * double(moves + 1) * double(words) > kMostSumWork)
        return kBaseHigh;
    // reach[c]: the sums of exactly c changes, as bits from lowBit on.
    std::vector<SumSet> reach(std::size_t(moves) + 1, SumSet(bits));
    if (-lowBit >= 0 && -lowBit < std::int64_t(bits))
        reach[0].Insert(std::size_t(-lowBit));
    int taken = 0;
    for (const std::int64_t change : changes) {
        if (Clock::now() >= deadline)
            return kBaseHigh;
        taken = std::min(taken + 1, moves);
        for (int count = taken; count >= 1; --count)
            reach[std::size_t(count)].AddShifted(reach[std::size_t(count - 1)], change / step);
    }
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (const SumSet& sums : reach)
        if (const std::int64_t bit = sums.HighestUpTo(highBit - lowBit); bit >= 0)
            best = std::max(best, (bit + lowBit) * step);
    if (best == std::numeric_limits<std::int64_t>::min() || start + best <= kBaseLow)
        return 0;
    return RoundedSize(start + best);
}
