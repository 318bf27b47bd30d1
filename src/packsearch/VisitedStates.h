#pragma once

// The states that a depth-first search has entered, for cutting the paths that meet one again.

#include <cstdint>

#include <cstddef>
#include <vector>

/// The states of a search that it has entered, each kept whole as a key of numbers. A state
/// entered before has had every packing below it looked at; a second path to it can stop. The
/// table grows with what it holds; when the memory set aside (32 MiB of keys) is used up, all
/// are forgotten and keeping starts again.
class TVisitedStates {
public:
    /// Forgets every state.
    void Clear();

    /// Whether `key` is new; keeps it.
    bool Insert(const std::vector<std::int64_t>& key);

private:
    static std::uint64_t Hash(const std::int64_t* numbers, std::size_t count);
    std::size_t Start(std::uint64_t hash) const { return std::size_t(hash) & (slots_.size() - 1); }
    void Place(std::uint64_t hash, std::size_t at);
    void Grow();

    /// Each key as its length and then its numbers; a slot holds the place of the numbers,
    /// or 0 when empty.
    std::vector<std::int64_t> keys_;
    std::vector<std::size_t> slots_;
    std::size_t stored_ = 0;
};
