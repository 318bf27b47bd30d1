#pragma once

// The limits of the overlaid 2.11BSD kernel on the PDP-11 as numbers: how many overlays it
// has, how large BASE and an overlay may be, and how the linker rounds a size. The model and
// the search both read them from here.

#include <cstdint>

/// The overlays OV1 ... OV15.
inline constexpr int kPackingOverlays = 15;
/// Group 0 is BASE, group n is the overlay OVn.
inline constexpr int kPackingGroups = kPackingOverlays + 1;

/// BASE must be above kBaseLow (48 KiB: the kernel refuses a smaller base) and at most
/// kBaseHigh (56 KiB); an overlay at most kOverlayHigh.
inline constexpr std::int64_t kBaseLow = 49152;
inline constexpr std::int64_t kBaseHigh = 57344;
inline constexpr std::int64_t kOverlayHigh = 8192;

/// A sum rounded as effective sizes are: (S + 63) / 64 * 64, truncating towards zero. Every
/// limit test of the kernel's groups compares sizes rounded so.
constexpr std::int64_t RoundedSize(std::int64_t sum) {
    // Integer division truncates towards zero, so negative sums round up towards zero too.
    return (sum + 63) / 64 * 64;
}

/// The largest size that `group` may have.
constexpr std::int64_t PackingLimit(int group) {
    return group == 0 ? kBaseHigh : kOverlayHigh;
}
