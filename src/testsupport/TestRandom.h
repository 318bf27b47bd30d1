#pragma once

// For the tests that draw many problems by lot: a seeded generator of numbers in a range, the
// same on every platform, that needs no Qt. It draws what QRandomGenerator with the same seed
// draws from 32-bit ranges, so that the
// cases drawn once stay the cases drawn now.

#include <cstdint>
#include <random>

class TTestRandom {
public:
    explicit TTestRandom(std::uint32_t seed) {
        std::seed_seq sequence{seed};
        engine_.seed(sequence);
    }

    /// A number from 0 up to `highest`, which it never reaches; `highest` above 0.
    int Bounded(int highest) { return int(Below(std::uint32_t(highest))); }

    /// A number from `lowest` up to `highest`, which it never reaches.
    int Bounded(int lowest, int highest) {
        return lowest + int(Below(std::uint32_t(highest - lowest)));
    }

    /// As Bounded(int, int), for wider numbers at most 2^32 apart. (QRandomGenerator draws these
    /// otherwise.)
    std::int64_t Bounded(std::int64_t lowest, std::int64_t highest) {
        return lowest + std::int64_t(Below(std::uint32_t(highest - lowest)));
    }

private:
    /// A number from 0 up to `highest`, which it never reaches.
    std::uint32_t Below(std::uint32_t highest) {
        return std::uint32_t((std::uint64_t(engine_()) * highest) >> 32);
    }

    std::mt19937 engine_;
};
