#pragma once

// For the growth tests: the engine's steps, counted while a TWorkCounter lives.

#include "WorkCounts.h"

#include <array>
#include <cstdint>

/// The steps that the engine counts from the making of the counter on.
class TWorkCounter {
public:
    TWorkCounter() {
        for (int kind = 0; kind < kWorkKinds; ++kind)
            start_[std::size_t(kind)] = WorkCounted(TWork(kind));
    }

    /// The steps of `kind` counted since the counter was made.
    std::int64_t operator[](TWork kind) const {
        return WorkCounted(kind) - start_[std::size_t(kind)];
    }

private:
    std::array<std::int64_t, kWorkKinds> start_{};
};
