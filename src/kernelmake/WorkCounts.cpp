/*
 * Holds one process-wide counter per kind of work, indexed by the enum's value; relaxed atomics
 * suffice for independent totals.
 */
#include "WorkCounts.h"

#include <array>
#include <atomic>

namespace {

std::array<std::atomic<std::int64_t>, kWorkKinds> gCounts{};

} // namespace

void CountWork(TWork kind, std::int64_t steps) {
    gCounts[std::size_t(kind)].fetch_add(steps, std::memory_order_relaxed);
}

std::int64_t WorkCounted(TWork kind) {
    return gCounts[std::size_t(kind)].load(std::memory_order_relaxed);
}
