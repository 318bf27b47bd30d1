#pragma once

// The groups as the start packing fills them: where every item stands, the sizes of the
// groups, one sorted set per group and a pool of items waiting for a group, so that no step of
// the start packing scans all items.

#include "PackingProblem.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

/// The items of one group, or of the pool, by a weight: (weight, item index).
using TStartMembers = std::set<std::pair<std::int64_t, std::size_t>>;

/// The groups of a packing under way. An item stands in a group or waits in the pool; the
/// sums, the groups' sets and the pool follow every move.
class TStartGroups {
public:
    /// The group of an item that waits in the pool.
    static constexpr int kInPool = -2;

    /// No item in a group or in the pool yet; the groups hold their fixed parts and BASE the
    /// thunks of every item.
    TStartGroups(const TPackingProblem& problem, std::chrono::steady_clock::time_point deadline)
        : problem_(problem), items_(problem.Items), deadline_(deadline),
          group_(items_.size(), kInPool), from_(items_.size(), kInPool) {
        total_ = problem.Fixed;
        for (const TPackingProblem::Item& item : items_)
            total_[0] += item.ThunkBytes;
    }

    const TPackingProblem& Problem() const { return problem_; }
    const std::vector<TPackingProblem::Item>& Items() const { return items_; }

    /// Puts item `i`, which is in no group and not in the pool, into `group`.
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

    /// Moves item `i` from its group into `group`.
    void MoveTo(std::size_t i, int group) {
        Take(i);
        pool_.erase({-items_[i].Size, i});
        Put(i, group);
    }

    /// Takes the largest item out of the pool, which is not empty; it is then in no group.
    std::size_t TakeLargestFromPool() {
        const std::size_t i = pool_.begin()->second;
        pool_.erase(pool_.begin());
        return i;
    }

    bool PoolEmpty() const { return pool_.empty(); }

    /// The group of item `i`, or kInPool.
    int GroupOf(std::size_t i) const { return group_[i]; }
    /// The group that item `i` last left, or kInPool.
    int From(std::size_t i) const { return from_[i]; }
    /// The size of `group`: its fixed part and what its items add, BASE's thunks included.
    std::int64_t Total(int group) const { return total_[group]; }
    /// The items of `group` by what they add to it.
    const TStartMembers& Members(int group) const { return members_[group]; }
    /// The items in overlays by what they would add to BASE.
    const TStartMembers& InOverlays() const { return inOverlays_; }

    /// Whether `group` holds text: a fixed part or an item.
    bool Used(int group) const { return problem_.FixedUsed[group] || !members_[group].empty(); }

    /// How far `group` is over its limit with `change` more.
    std::int64_t Overfill(int group, std::int64_t change = 0) const {
        return std::max<std::int64_t>(total_[group] + change - PackingLimit(group), 0);
    }

    /// Whether item `i` can stand in `group` at all.
    bool Admits(int group, std::size_t i) const {
        return problem_.Fixed[group] + items_[i].SizeIn(group) <= PackingLimit(group);
    }

    /// The highest overlay in use; 0 when none is.
    int HighestUsed() const {
        int highest = kPackingGroups - 1;
        while (highest > 0 && !Used(highest))
            --highest;
        return highest;
    }

    /// Whether the overlays in use are numbered from OV1 without gaps.
    bool Dense() const {
        std::array<bool, kPackingGroups> used{};
        for (int group = 1; group < kPackingGroups; ++group)
            used[group] = Used(group);
        return OverlayGaps(used) == 0;
    }

    /// Counts a step; whether the deadline has passed, looked at every so many steps.
    bool OutOfTime() {
        return ++steps_ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_;
    }

private:
    /// Steps between two looks at the clock.
    static constexpr std::uint64_t kClockEvery = 256;

    const TPackingProblem& problem_;
    const std::vector<TPackingProblem::Item>& items_;
    const std::chrono::steady_clock::time_point deadline_;

    std::vector<int> group_;
    std::vector<int> from_;
    std::array<std::int64_t, kPackingGroups> total_{};
    std::array<TStartMembers, kPackingGroups> members_;
    TStartMembers inOverlays_;
    /// The items waiting for a group, largest first.
    TStartMembers pool_;
    std::uint64_t steps_ = 0;
};

/// Phase 2 of the start packing: the pool goes into the groups, largest first: BASE, else the
/// fullest overlay that takes it, else the lowest unused one; a file that fits nowhere pushes
/// smaller files out of the group where that takes the fewest, and they join the pool. When
/// room must be found by exchanges, the rest goes where it overfills least and
/// ExchangeUntilWithin follows. Whether every group ends within its limit.
bool PlacePool(TStartGroups& groups);

/// Phase 2b: moves and swaps out of the over-full groups until none is over. Whether that
/// succeeded before the steps or the time ran out.
bool ExchangeUntilWithin(TStartGroups& groups);
