/*
 * Keeps number sequences in a hash set with linear probing, whose slots index into one flat array
 * of length-prefixed keys. An insertion probes for an equal key, then makes room by growing or
 * clearing, and only then picks a slot, since either step changes the table.
 */
#include "VisitedStates.h"

#include <algorithm>

namespace {

// Slot counts must stay powers of two, because probing wraps with a mask.
constexpr std::size_t kFirstSlots = 1024;
constexpr std::size_t kMostSlots = std::size_t(1) << 18;
constexpr std::size_t kMostNumbers = std::size_t(1) << 22; // 32 MiB of keys

} // namespace

void TVisitedStates::Clear() {
    keys_.clear();
    if (stored_ > 0)
        std::fill(slots_.begin(), slots_.end(), 0);
    stored_ = 0;
}

bool TVisitedStates::Insert(const std::vector<std::int64_t>& key) {
    if (slots_.empty())
        slots_.assign(kFirstSlots, 0);
    const std::uint64_t hash = Hash(key.data(), key.size());
    for (std::size_t slot = Start(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
        const std::size_t at = slots_[slot];
        if (at == 0)
            break;
        const std::int64_t* stored = keys_.data() + at;
        if (std::size_t(stored[-1]) == key.size() && std::equal(key.begin(), key.end(), stored))
            return false;
    }
    if (keys_.size() + key.size() + 1 > kMostNumbers)
        Clear(); // the states of long ago go; those near are the likely ones
    // At most half the slots fill, so every probe meets a 0 and ends; with 1024 slots, the 513th
    // key doubles them.
    if (2 * (stored_ + 1) > slots_.size()) {
        if (slots_.size() < kMostSlots)
            Grow();
        else
            Clear();
    }
    // With the length first, numbers never start at 0, which marks an empty slot.
    keys_.push_back(std::int64_t(key.size()));
    Place(hash, keys_.size());
    keys_.insert(keys_.end(), key.begin(), key.end());
    ++stored_;
    return true;
}

std::uint64_t TVisitedStates::Hash(const std::int64_t* numbers, std::size_t count) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::size_t k = 0; k < count; ++k)
        hash = (hash ^ std::uint64_t(numbers[k])) * 0x100000001B3ull;
    return hash ^ (hash >> 29);
}

void TVisitedStates::Place(std::uint64_t hash, std::size_t at) {
    std::size_t slot = Start(hash);
    while (slots_[slot] != 0)
        slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = at;
}

// Slots keep no hashes, so each is recomputed by walking the keys from length to length.
void TVisitedStates::Grow() {
    slots_.assign(2 * slots_.size(), 0);
    for (std::size_t at = 1; at < keys_.size(); at += std::size_t(keys_[at - 1]) + 1)
        Place(Hash(keys_.data() + at, std::size_t(keys_[at - 1])), at);
}
