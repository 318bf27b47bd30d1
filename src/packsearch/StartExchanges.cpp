// Phase 2b of the start packing: single moves and swaps out of the over-full groups, with a
// short memory of the files moved last so that the exchanges do not turn back.

#include "StartGroups.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

/// One step of the exchanges: item `I` goes to `To`, and item `J`, if any, from there to where
/// `I` was. `Gain` is how much less the two groups overfill afterwards.
struct Step {
    std::size_t I = 0;
    int To = -1;
    std::optional<std::size_t> J;
    std::int64_t Gain = std::numeric_limits<std::int64_t>::min();
};

/// The gain of `step` for the over-full `group`, or none when it takes BASE to its minimum or
/// below.
std::optional<std::int64_t> GainOf(const TStartGroups& groups, int group, const Step& step) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    const std::size_t i = step.I;
    std::int64_t outOfGroup = items[i].SizeIn(group);
    std::int64_t intoTo = items[i].SizeIn(step.To);
    if (step.J) {
        outOfGroup -= items[*step.J].SizeIn(group);
        intoTo -= items[*step.J].SizeIn(step.To);
    }
    if ((group == 0 && groups.Total(0) - outOfGroup <= kBaseLow) ||
        (step.To == 0 && groups.Total(0) + intoTo <= kBaseLow))
        return std::nullopt;
    return groups.Overfill(group) + groups.Overfill(step.To) - groups.Overfill(group, -outOfGroup) -
           groups.Overfill(step.To, intoTo);
}

/// The best single move or swap out of the over-full `group`, looking at the files near the
/// size of its excess, and not at the `tabu` ones.
Step BestStep(const TStartGroups& groups, int group, const std::vector<std::size_t>& tabu) {
    const std::vector<TPackingProblem::Item>& items = groups.Items();
    const TStartMembers& members = groups.Members(group);
    const std::int64_t excess = groups.Overfill(group);
    Step best;
    auto consider = [&](Step step) {
        if (std::find(tabu.begin(), tabu.end(), step.I) != tabu.end() ||
            (step.J && std::find(tabu.begin(), tabu.end(), *step.J) != tabu.end()))
            return;
        if (const std::optional<std::int64_t> gain = GainOf(groups, group, step);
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
            if (to == group || !groups.Admits(to, i))
                continue;
            consider({i, to, std::nullopt});
            // Swaps with the files of `to` that make the difference fit.
            const TStartMembers& others = groups.Members(to);
            const std::int64_t room = PackingLimit(to) - groups.Total(to);
            for (const std::int64_t target :
                 {items[i].SizeIn(to) - excess, items[i].SizeIn(to) - room}) {
                auto near = others.lower_bound({target, 0});
                for (int side = 0; side < 2; ++side) {
                    if (near != others.end() && groups.Admits(group, near->second))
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

} // namespace

bool ExchangeUntilWithin(TStartGroups& groups) {
    // A step that gains nothing is taken when nothing better is there, with the last files
    // moved left alone for a while so that it does not turn back. It gives up when the
    // overfill has not fallen below its least for as many rounds as there are files and a
    // hundred more.
    std::vector<std::size_t> tabu;
    constexpr std::size_t kTabu = 7;
    const std::uint64_t most = 20 * std::uint64_t(groups.Items().size()) + 2000;
    const std::uint64_t patience = std::uint64_t(groups.Items().size()) + 100;
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (std::uint64_t round = 0, since = 0; round < most && since < patience; ++round, ++since) {
        if (groups.OutOfTime())
            return false;
        int worst = -1;
        std::int64_t overfill = 0;
        for (int group = 0; group < kPackingGroups; ++group) {
            overfill += groups.Overfill(group);
            if (groups.Overfill(group) > 0 &&
                (worst < 0 || groups.Overfill(group) > groups.Overfill(worst)))
                worst = group;
        }
        if (worst < 0)
            return true;
        if (overfill < least) {
            least = overfill;
            since = 0;
        }
        const Step step = BestStep(groups, worst, tabu);
        if (step.To < 0)
            return false;
        const int from = groups.GroupOf(step.I);
        groups.MoveTo(step.I, step.To);
        tabu.push_back(step.I);
        if (step.J) {
            groups.MoveTo(*step.J, from);
            tabu.push_back(*step.J);
        }
        while (tabu.size() > kTabu)
            tabu.erase(tabu.begin());
    }
    return false;
}
