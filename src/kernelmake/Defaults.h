#pragma once

// What a "Generate" request takes unless the user says otherwise: the window's edit box and
// the batch command's options start from these, and the batch command's help shows them.

#include <chrono>
#include <cstddef>
#include <cstdint>

/// The enlargement, in bytes, by which unix.o is larger than BASE+CONF unless the user knows
/// better.
inline constexpr std::int32_t kDefaultEnlargement = 4200;

/// How long the search for the fewest moves may take unless the caller says otherwise.
inline constexpr std::chrono::milliseconds kDefaultSearchTime = std::chrono::seconds(2);

/// The longest line, in characters, that a text area of a front end hands to a reader; longer
/// lines are cut.
inline constexpr std::ptrdiff_t kMaxAreaLineLength = 4096;
