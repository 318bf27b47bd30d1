#pragma once

// The one model of the base: what the base segment of a kernel is besides its groups' text,
// measured from the typed enlargement or, exactly, from the linker's own figures in the listing.

#include "MakefileU.h"
#include "SizeListing.h"

#include <optional>

/// Where the overlays line of the `unix` line differs from the layout as read.
struct TOverlayMismatch {
    /// The first overlay number that differs.
    int Overlay = 0;
    /// Its size in the overlays line, and its text rounded up to 64 as the Makefile has it.
    std::int64_t Listed = 0;
    std::int64_t AsRead = 0;
};

/// How a request measures the base: by the typed enlargement alone, or with the linker's
/// figures that the size listing gives (the `unix` line, the nm lines).
struct TBaseModel {
    /// Whether the listing gave nm lines or a `unix` line.
    bool Linker = false;
    /// Whether nm lines gave the global text symbols of the object files.
    bool SymbolsKnown = false;
    /// The text of the `unix` line, the real base of the layout as read; none without it. With
    /// it, the enlargement is what it measures and not what was typed.
    std::optional<std::int64_t> UnixText;
    /// The enlargement as typed.
    std::int64_t TypedEnlargement = 0;
    /// Set where the overlays line of the `unix` line and the Makefile are not of one link.
    std::optional<TOverlayMismatch> Mismatch;
    /// The `_etext` of the linked kernel, the base text before the thunks and before rounding;
    /// with it, and the nm lines, the constant part of the base is exact. None without it.
    std::optional<std::int64_t> Etext;
    /// Why figures of the listing that cannot be of this link were set aside, one sentence
    /// each; the enlargement typed stands in for them.
    std::vector<std::string> SetAside;
};

/// Measures the base of `makefile`, to which `listing` is applied and whose `Enlargement` is
/// the one typed: where the listing gives the linker's figures (the `unix` line, `_etext`),
/// `Enlargement` becomes what they measure; figures that cannot be of this link are set aside
/// with a reason. Raises TInputError for a number that cannot be read and for overlaid
/// executables whose figures differ, none of them `unix`.
TBaseModel MeasureBase(TMakefile& makefile, const TSizeListing& listing);
