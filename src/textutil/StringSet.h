#pragma once

// Sets and maps keyed by text for the engine's readers and checks: the standard containers,
// looked up by a view as well as by a whole text, so that a word of a line is found without a
// copy. No output depends on their order.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

/// Hashes a text, whole or as a view, for the standard containers.
struct TStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

/// A set of texts.
using TStringSet = std::unordered_set<std::string, TStringHash, std::equal_to<>>;

/// A map from texts to `Value`.
template <typename Value>
using TStringMap = std::unordered_map<std::string, Value, TStringHash, std::equal_to<>>;
