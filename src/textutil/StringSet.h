#pragma once

// Sets and maps keyed by text for the engine's readers and checks. They are the standard
// containers and not QSet and QHash: Qt 6.4's QHash inserts through a noexcept function, so
// running out of memory there ends the process (std::terminate) instead of raising
// std::bad_alloc, which the programs report as "out of memory".

#include <QHashFunctions>
#include <QString>

#include <unordered_map>
#include <unordered_set>

/// Hashes a QString as Qt does, for the standard containers.
struct TStringHash {
    std::size_t operator()(const QString& text) const noexcept { return qHash(text); }
};

/// A set of texts.
using TStringSet = std::unordered_set<QString, TStringHash>;

/// A map from texts to `Value`.
template <typename Value> using TStringMap = std::unordered_map<QString, Value, TStringHash>;
