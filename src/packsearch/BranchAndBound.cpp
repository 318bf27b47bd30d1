#include "BranchAndBound.h"

#include <algorithm>
#include <bit>

namespace {

/// How many nodes the search visits between two looks at the clock.
constexpr std::uint64_t kClockEvery = 1024;

/// How many items a look for the largest or least undecided ones of a group may step over
/// before it gives up.
constexpr std::size_t kMostSteps = 512;

/// The most moves left for which the look of BaseFitsWithPlaces is made.
constexpr std::size_t kMostPlaceMoves = 64;

/// How many earlier leavers of an item's size the rule of rising overlays looks at.
constexpr std::size_t kMostSwaps = 16;

} // namespace

BranchAndBound::BranchAndBound(const TPackingProblem& problem, const TSearchTables& tables,
                               std::chrono::steady_clock::time_point deadline)
    : problem_(problem), items_(problem.Items), tables_(tables), deadline_(deadline) {
    Reset(0);
}

int BranchAndBound::RootBound() {
    Reset(0);
    return NeededMoves(0, FewestLeavers(0));
}

bool BranchAndBound::Run(int budget, std::uint64_t maxNodes, std::int64_t knownBase,
                         std::int64_t baseGoal) {
    Reset(budget);
    nodesLeft_ = maxNodes;
    knownBase_ = knownBase;
    baseGoal_ = baseGoal;
    if (std::chrono::steady_clock::now() >= deadline_) {
        timedOut_ = true;
        return false;
    }
    if (Enter(0))
        Push(0);
    while (!stack_.empty() && !stop_) {
        const std::size_t next = stack_.size() - 1;
        Frame& frame = stack_.back();
        if (frame.Current >= 0)
            Undo(next, frame.Current);
        if (frame.Options == 0) {
            --decided_[items_[next].Home];
            Recount(items_[next].Home);
            stack_.pop_back();
            continue;
        }
        const int rank = std::countr_zero(frame.Options);
        frame.Options &= frame.Options - 1;
        frame.Current = rank;
        Apply(next, rank);
        if (Enter(next + 1))
            Push(next + 1);
    }
    return !timedOut_ && !outOfNodes_;
}

void BranchAndBound::Reset(int budget) {
    visited_.Clear();
    budget_ = budget;
    moves_ = 0;
    found_ = false;
    stop_ = false;
    timedOut_ = false;
    outOfNodes_ = false;
    // A run that went to its end undid every step; only one that stopped left some.
    if (!stack_.empty() || destination_.size() != items_.size())
        destination_.assign(items_.size(), kStays);
    stack_.clear();
    sentToOverlays_.clear();
    total_ = tables_.StartTotal;
    count_ = tables_.StartCount;
    for (int group = 0; group < kPackingGroups; ++group) {
        used_[group] = problem_.FixedUsed[group] ? 1 : 0;
        decided_[group] = 0;
    }
    leaversOf_.fill(0);
    leaversSum_ = 0;
    impossibleOverlays_ = 0;
    for (int group = 1; group < kPackingGroups; ++group)
        Recount(group);
}

void BranchAndBound::Recount(int group) {
    if (group == 0)
        return; // BASE's depend on the next item too
    int& leavers = leaversOf_[group];
    if (leavers >= kNoPacking)
        --impossibleOverlays_;
    else
        leaversSum_ -= leavers;
    leavers = std::max(FewestCovering(tables_.GroupPrefix[group], std::size_t(decided_[group]),
                                      total_[group] - kOverlayHigh),
                       CountLeavers(group));
    if (leavers >= kNoPacking)
        ++impossibleOverlays_;
    else
        leaversSum_ += leavers;
}

int BranchAndBound::BaseLeavers(std::size_t next) const {
    // A leaver makes BASE smaller by its BASE size, at most its text; an arrival makes it
    // larger, but the items with more thunk bytes than text can shift BASE the other way, by
    // at most what they hold. The items too large for an overlay must come into BASE.
    const std::size_t from = std::min(next, tables_.TooLargePrefix.size() - 1);
    const std::int64_t coming = tables_.TooLargePrefix.back() - tables_.TooLargePrefix[from];
    const std::int64_t excess = total_[0] + coming - kBaseHigh - Shrinkable(next);
    const int byText = FewestCovering(tables_.GroupPrefix[0], std::size_t(decided_[0]), excess);
    return std::max({byText, FewestBaseCovering(next, excess, byText), CountLeavers(0)});
}

template <class Take>
bool BranchAndBound::WalkByBaseSize(int group, std::size_t next, bool largest, std::size_t most,
                                    Take take) const {
    const std::vector<std::size_t>& order = tables_.ByBaseSize[group];
    const std::size_t steps = std::min(order.size(), most);
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t i = largest ? order[order.size() - 1 - k] : order[k];
        if (i >= next && !take(items_[i].BaseSize()))
            return true;
    }
    return steps == order.size();
}

int BranchAndBound::FewestBaseCovering(std::size_t next, std::int64_t need, int atLeast) const {
    if (need <= 0 || std::size_t(atLeast) >= kMostSteps)
        return atLeast;
    // A few steps for each leaver: then the look costs little beside the rest of a node.
    const std::size_t most = std::min(kMostSteps, 64 + 8 * std::size_t(atLeast));
    int count = 0;
    const bool looked = WalkByBaseSize(0, next, true, most, [&](std::int64_t size) {
        if (size <= 0)
            return false; // the rest only add to BASE
        ++count;
        need -= size;
        return need > 0;
    });
    if (!looked)
        return atLeast;
    return need <= 0 ? count : kNoPacking;
}

int BranchAndBound::Lift(std::size_t next) const {
    if (total_[0] > kBaseLow)
        return 0;
    return FewestCovering(tables_.NonBasePrefix, std::size_t(tables_.NonBaseBefore[next]),
                          kBaseLow + 1 - total_[0] - Growable(next));
}

BranchAndBound::TLeavers BranchAndBound::FewestLeavers(std::size_t next) const {
    TLeavers leavers;
    leavers.Of = leaversOf_;
    leavers.Of[0] = BaseLeavers(next);
    leavers.Total =
        impossibleOverlays_ > 0 ? kNoPacking : std::min(kNoPacking, leavers.Of[0] + leaversSum_);
    return leavers;
}

int BranchAndBound::NeededMoves(std::size_t next, const TLeavers& leavers, int enough) const {
    const std::int64_t undecidedThunks =
        tables_.NonBaseThunks.back() -
        tables_.NonBaseThunks[std::size_t(tables_.NonBaseBefore[next])];
    const int baseLeavers = leavers.Of[0];
    const int lift = Lift(next);
    if (baseLeavers >= kNoPacking || lift >= kNoPacking)
        return kNoPacking;
    int highestUsed = 0;
    std::int64_t overlayLoad = 0;
    for (int group = 1; group < kPackingGroups; ++group) {
        overlayLoad += total_[group];
        if (used_[group] > 0)
            highestUsed = group;
    }
    // What BASE can still take of the overlays' text: its room, and the thunks that the
    // items it takes no longer need.
    const std::int64_t baseRoom =
        std::max<std::int64_t>(kBaseHigh - total_[0] + undecidedThunks, 0);

    // Up the overlays: leavers of the groups up to k, then all items above k.
    std::array<int, kPackingGroups> coverUpTo{};
    std::array<int, kPackingGroups> gapsUpTo{};
    coverUpTo[0] = baseLeavers;
    for (int group = 1; group < kPackingGroups; ++group) {
        coverUpTo[group] = std::min(kNoPacking, coverUpTo[group - 1] + leavers.Of[group]);
        gapsUpTo[group] =
            gapsUpTo[group - 1] + (used_[group] == 0 && Undecided(group) == 0 ? 1 : 0);
    }
    // What all groups hold now, undecided items at home.
    const std::int64_t load = total_[0] + overlayLoad;
    int best = kNoPacking;
    int above = 0; // undecided items above k
    for (int top = kPackingGroups - 1; top >= highestUsed; --top) {
        if (top < kPackingGroups - 1)
            above += int(Undecided(top + 1));
        if (!tables_.PossibleTop[top] || coverUpTo[top] >= kNoPacking)
            continue;
        if (overlayLoad - baseRoom > kOverlayHigh * top)
            continue;
        int leaving = coverUpTo[top] + above;
        // When the overlays as they are have fewer places than that for the files that
        // leave BASE, one of them must give a file away too.
        if (leaving == baseLeavers && baseLeavers > BasePlaces(top, baseLeavers))
            ++leaving;
        const int fewest = std::max(leaving, std::max(gapsUpTo[top], baseLeavers) + lift);
        if (fewest >= best)
            continue; // the arrivals only add to it
        if (enough >= 0 && fewest > enough) {
            best = fewest; // enough to cut the node, whatever the arrivals add
            continue;
        }
        best = std::min(best, std::max(leaving, Arrivals(top, load, undecidedThunks, gapsUpTo[top],
                                                         lift, baseLeavers)));
        if (best <= enough)
            break;
    }
    return best;
}

int BranchAndBound::BasePlaces(int top, int enough) const {
    const std::vector<std::int64_t>& sizes = tables_.GroupPrefix[0]; // largest first
    const std::size_t first = std::size_t(decided_[0]);
    const std::size_t end = sizes.size() - 1;
    int places = 0;
    for (int group = 1; group <= top && places < enough; ++group) {
        // The most of the smallest ones, the last in the list, that fit into its room: from
        // the first place j on whose sum to the end is no more than the room.
        const std::int64_t room = kOverlayHigh - total_[group];
        const auto from = std::lower_bound(sizes.begin() + std::ptrdiff_t(first),
                                           sizes.begin() + std::ptrdiff_t(end), sizes[end] - room);
        places += int(sizes.begin() + std::ptrdiff_t(end) - from);
    }
    return places;
}

int BranchAndBound::Arrivals(int top, std::int64_t load, std::int64_t undecidedThunks, int empty,
                             int lift, int baseLeavers) const {
    std::array<std::int64_t, kPackingGroups> room; // the first `count` are set
    int count = 0;
    std::int64_t roomNow = 0;
    for (int group = 1; group <= top; ++group) {
        if (used_[group] == 0 && Undecided(group) == 0)
            continue; // among the empty ones
        room[std::size_t(count)] = std::max<std::int64_t>(kOverlayHigh - total_[group], 0);
        roomNow += room[std::size_t(count++)];
    }
    const std::int64_t over = load - (kBaseHigh + kOverlayHigh * top);
    if (over > undecidedThunks)
        return kNoPacking;
    // intoBase: the items that come into BASE, with the most thunk bytes there are; at
    // least as many as it takes to shed what the limits cannot hold.
    const std::vector<std::int64_t>& thunks = tables_.TopThunks;
    const int fewestIntoBase =
        int(std::lower_bound(thunks.begin(), thunks.end(), over) - thunks.begin());
    if (roomNow <= std::min(undecidedThunks, thunks[std::size_t(fewestIntoBase)]) - over)
        return std::max(empty, baseLeavers) + std::max(fewestIntoBase, lift);
    std::sort(room.begin(), room.begin() + count, std::greater<>());
    int best = kNoPacking;
    for (int intoBase = fewestIntoBase; intoBase < best && std::size_t(intoBase) < thunks.size();
         ++intoBase) {
        const std::int64_t shed = std::min(undecidedThunks, thunks[std::size_t(intoBase)]);
        const std::int64_t leftFree = shed - over;
        int receiving = 0;
        for (std::int64_t need = roomNow - leftFree; need > 0; ++receiving)
            need -= room[std::size_t(receiving)];
        best = std::min(best, std::max(empty + receiving, baseLeavers) + std::max(intoBase, lift));
    }
    return best;
}

std::int64_t BranchAndBound::BaseUpperBound(std::size_t next) const {
    const std::size_t from = std::size_t(tables_.NonBaseBefore[next]);
    const std::size_t to =
        std::min(tables_.NonBasePrefix.size() - 1, from + std::size_t(budget_ - moves_));
    return std::min(baseGoal_, total_[0] + tables_.NonBasePrefix[to] - tables_.NonBasePrefix[from] +
                                   Growable(next));
}

bool BranchAndBound::Enter(std::size_t next) {
    if (stop_)
        return false;
    if (nodes_++ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_) {
        timedOut_ = stop_ = true;
        return false;
    }
    if (nodesLeft_-- == 0) {
        outOfNodes_ = stop_ = true;
        return false;
    }
    if (moves_ == budget_ || next == items_.size()) {
        Evaluate(next);
        return false;
    }
    const TLeavers leavers = FewestLeavers(next);
    if (moves_ + NeededMoves(next, leavers, budget_ - moves_) > budget_)
        return false;
    if (!CanBeat(RoundedSize(BaseUpperBound(next))) || !BaseReachable(next) ||
        !BaseFitsWithPlaces(next))
        return false;
    if (moves_ + leavers.Total == budget_ && !ExactLeaversReachBase(next, leavers))
        return false;
    // Paths that differ only in the order of their moves meet in one state. Looking at
    // every fourth item keeps the cost small and still cuts them a few items on.
    return moves_ == 0 || next % 4 != 0 || visited_.Insert(StateKey(next));
}

const std::vector<std::int64_t>& BranchAndBound::StateKey(std::size_t next) {
    key_.assign({std::int64_t(next), moves_, 0});
    for (int group = 0; group < kPackingGroups; ++group) {
        key_.push_back(total_[group]);
        key_[2] |= std::int64_t(used_[group] > 0 ? 1 : 0) << group;
    }
    return key_;
}

std::int64_t BranchAndBound::LeastTakenBase() const {
    // Taken: within the limits, and in rounding above the best so far or at least the
    // known BASE.
    return found_ ? RoundedSize(best_.BaseTotal) + 1 : std::max(kBaseLow + 1, knownBase_ - 63);
}

bool BranchAndBound::BaseReachable(std::size_t next) const {
    return tables_.Sums.Reaches(next, budget_ - moves_, LeastTakenBase() - total_[0],
                                kBaseHigh - total_[0]);
}

bool BranchAndBound::BaseFitsWithPlaces(std::size_t next) const {
    const int movesLeft = budget_ - moves_;
    const int spare = count_[0] - tables_.LeastInBase;
    if (spare >= movesLeft)
        return true; // the places limit no set of moves left
    if (movesLeft > int(kMostPlaceMoves))
        return true; // too long a look
    // The most that leavers of BASE can take out, by their count (only those that take
    // something); the least that arrivals bring in, by theirs, from any overlay and from the
    // excess of the overlays that hold more items than they can.
    using Sums = std::array<std::int64_t, kMostPlaceMoves + 1>;
    Sums out{};
    int outCount = 0;
    if (!WalkByBaseSize(0, next, true, kMostSteps, [&](std::int64_t size) {
            if (size <= 0 || outCount == movesLeft)
                return false;
            out[std::size_t(outCount) + 1] = out[std::size_t(outCount)] + size;
            return ++outCount < movesLeft;
        }))
        return true;
    Sums in{};
    int inCount = 0;
    const std::vector<std::size_t>& order = tables_.OverlaysByBaseSize;
    const std::size_t steps = std::min(order.size(), kMostSteps);
    for (std::size_t k = 0; k < steps && inCount < movesLeft; ++k)
        if (order[k] >= next) {
            in[std::size_t(inCount) + 1] = in[std::size_t(inCount)] + items_[order[k]].BaseSize();
            ++inCount;
        }
    if (inCount < movesLeft && steps < order.size())
        return true;                  // too long a look
    std::vector<std::int64_t> excess; // the least BASE sizes of each overlay's excess
    int excessCount = 0;
    for (int group = 1; group < kPackingGroups; ++group) {
        int over = count_[group] - tables_.MostItems[group];
        if (over <= 0)
            continue;
        excessCount += over;
        if (excessCount > movesLeft)
            return false; // they alone take more moves than are left
        if (!WalkByBaseSize(group, next, false, kMostSteps, [&](std::int64_t size) {
                excess.push_back(size);
                return --over > 0;
            }))
            return true;
    }
    std::sort(excess.begin(), excess.end());
    Sums fromExcess{};
    for (std::size_t k = 0; k < excess.size(); ++k)
        fromExcess[k + 1] = fromExcess[k] + excess[k];
    const std::int64_t over = total_[0] - kBaseHigh;
    for (int arrivals = std::max(0, -spare); arrivals <= inCount; ++arrivals)
        for (int covering = 0; covering <= std::min(arrivals, int(excess.size())); ++covering) {
            const int leavers = std::min(
                {movesLeft - arrivals - (excessCount - covering), spare + arrivals, outCount});
            if (leavers >= 0 && out[std::size_t(leavers)] - fromExcess[std::size_t(covering)] -
                                        in[std::size_t(arrivals - covering)] >=
                                    over)
                return true;
        }
    return false;
}

bool BranchAndBound::ExtremeBaseSizes(int group, int count, std::size_t next, bool largest,
                                      bool signedOnly, std::int64_t& sum) const {
    sum = 0;
    if (count <= 0)
        return true;
    if (std::size_t(count) >= kMostSteps)
        return false;
    return WalkByBaseSize(group, next, largest, kMostSteps, [&](std::int64_t size) {
        if (signedOnly && (largest ? size <= 0 : size >= 0))
            return false;
        sum += size;
        return --count > 0;
    });
}

bool BranchAndBound::ExactLeaversReachBase(std::size_t next, const TLeavers& leavers) const {
    std::int64_t least = 0; // the least and the most that the leavers can change BASE by
    std::int64_t most = 0;
    for (int group = 0; group < kPackingGroups; ++group) {
        const int count = leavers.Of[group];
        if (count == 0)
            continue;
        // BASE's leavers take their part out; an overlay's bring theirs in, or nothing
        // when they go to another overlay.
        const bool overlay = group != 0;
        std::int64_t smallest = 0;
        std::int64_t largest = 0;
        if (!ExtremeBaseSizes(group, count, next, false, overlay, smallest) ||
            !ExtremeBaseSizes(group, count, next, true, overlay, largest))
            return true; // too long to find: no cut
        least += overlay ? smallest : -largest;
        most += overlay ? largest : -smallest;
    }
    return total_[0] + most >= LeastTakenBase() && total_[0] + least <= kBaseHigh;
}

void BranchAndBound::Push(std::size_t next) {
    const TPackingProblem::Item& item = items_[next];
    const int home = item.Home;
    ++decided_[home];
    Recount(home);
    // Equal items of one group are interchangeable: only packings whose destinations do not
    // fall in rank along them are tried, which keeps the first of each kind.
    const int previous = tables_.PreviousOfKind[next];
    const int lowest = previous < 0 ? 0 : DestinationRank(destination_[std::size_t(previous)]);
    std::uint32_t options = lowest == 0 ? 1u : 0u;
    const std::uint32_t swappable = SwappableOverlays(next);
    // Overlays without undecided items differ only in size and use: of those alike, only
    // the first can hold the first packing of the order.
    std::array<std::pair<std::int64_t, bool>, kPackingGroups> tried;
    int triedCount = 0;
    for (int to = 0; to < kPackingGroups; ++to) {
        if (to == home || DestinationRank(to) < lowest)
            continue;
        if (to == 0) {
            // Nothing can leave a full BASE any more.
            if (Undecided(0) > 0 || total_[0] + item.BaseSize() - Shrinkable(next + 1) <= kBaseHigh)
                options |= 1u << DestinationRank(to);
            continue;
        }
        if ((swappable >> to & 1u) != 0)
            continue;
        if (Undecided(to) > 0) {
            options |= 1u << DestinationRank(to);
            continue;
        }
        if (total_[to] + item.Size > kOverlayHigh)
            continue; // nothing can leave it any more
        const std::pair<std::int64_t, bool> kind{total_[to], used_[to] > 0};
        if (std::find(tried.begin(), tried.begin() + triedCount, kind) !=
            tried.begin() + triedCount)
            continue;
        tried[triedCount++] = kind;
        options |= 1u << DestinationRank(to);
    }
    stack_.push_back({options, -1});
}

std::uint32_t BranchAndBound::SwappableOverlays(std::size_t next) const {
    const TPackingProblem::Item& item = items_[next];
    std::uint32_t swappable = 0;
    // The earlier leavers of its size are the last ones, as the items are sorted by size; a
    // few of them are enough to cut most.
    const std::size_t look = std::min(sentToOverlays_.size(), kMostSwaps);
    for (auto earlier = sentToOverlays_.rbegin();
         earlier != sentToOverlays_.rbegin() + std::ptrdiff_t(look) &&
         items_[*earlier].Size == item.Size;
         ++earlier) {
        const int taken = destination_[*earlier];
        if (taken == item.Home)
            continue;                             // there it would stay
        std::uint32_t below = (1u << taken) - 2u; // OV1 ... the one below
        below &= ~(1u << items_[*earlier].Home);
        swappable |= below;
    }
    return swappable;
}

void BranchAndBound::Apply(std::size_t next, int rank) {
    const int home = items_[next].Home;
    if (rank == 0) {
        ++used_[home];
        return;
    }
    const int to = rank - 1;
    total_[home] -= items_[next].SizeIn(home);
    --count_[home];
    ++count_[to];
    total_[to] += items_[next].SizeIn(to);
    ++used_[to];
    ++moves_;
    destination_[next] = to;
    Recount(home);
    Recount(to);
    if (to != 0)
        sentToOverlays_.push_back(next);
}

void BranchAndBound::Undo(std::size_t next, int rank) {
    const int home = items_[next].Home;
    if (rank == 0) {
        --used_[home];
        return;
    }
    const int to = rank - 1;
    total_[home] += items_[next].SizeIn(home);
    ++count_[home];
    --count_[to];
    total_[to] -= items_[next].SizeIn(to);
    --used_[to];
    --moves_;
    destination_[next] = kStays;
    Recount(home);
    Recount(to);
    if (to != 0)
        sentToOverlays_.pop_back();
}

void BranchAndBound::Evaluate(std::size_t next) {
    TGroupTotals totals;
    totals.Total = total_;
    for (int group = 0; group < kPackingGroups; ++group)
        totals.Used[group] = used_[group] > 0 || Undecided(group) > 0;
    if (!WithinLimits(totals) || !CanBeat(RoundedSize(total_[0])))
        return;
    found_ = true;
    best_.Destination.assign(destination_.begin(), destination_.begin() + std::ptrdiff_t(next));
    best_.Destination.resize(items_.size(), kStays);
    best_.Moves = moves_;
    best_.BaseTotal = total_[0];
    if (RoundedSize(total_[0]) >= baseGoal_)
        stop_ = true; // nothing can beat it
}
