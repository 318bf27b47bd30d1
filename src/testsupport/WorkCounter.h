#pragma once

// For the growth tests: the engine's steps, counted while a TWorkCounter lives.

#include "WorkCounts.h"

#include <array>

/// Counts every step that the engine reports from its making to its end, when the observer
/// before it takes over again.
class TWorkCounter : public TWorkObserver {
public:
    TWorkCounter() : previous_(SetWorkObserver(this)) {}
    ~TWorkCounter() override { SetWorkObserver(previous_); }
    TWorkCounter(const TWorkCounter&) = delete;
    TWorkCounter& operator=(const TWorkCounter&) = delete;

    void Count(TWork kind, qint64 steps) override { counts_[std::size_t(kind)] += steps; }

    /// The steps of `kind` counted so far.
    qint64 operator[](TWork kind) const { return counts_[std::size_t(kind)]; }

private:
    TWorkObserver* previous_;
    std::array<qint64, 3> counts_{};
};
