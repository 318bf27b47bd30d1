#pragma once

#include "BaseModel.h"
#include "Moves.h"
#include "SizeListing.h"

#include <vector>

/// The kinds of thing about a packed kernel that the user should look at.
enum class TWarningKind {
    BaseBelowMinimum,
    OverLimit,
    EmptyOverlay,
    UnsizedObject,
    UnlistedObject,
    RepeatedObject,
    ThunksUnknown,
    ListingMismatch,
    NoSymbols,
    StaleSymbols,
    BadNmLine,
    MultiplyDefined,
    CutShort,
    CaptureSplit,
    UnknownPin,
};

/// What each kind is: its name in the JSON report, and whether a kernel that has it is refused
/// (by the linker, the kernel's own size check or the boot).
struct TWarningKindInfo {
    const char* JsonName;
    TWarningKind Kind;
    bool KernelRefuses;
};

/// Every kind, in the order of TWarningKind.
inline constexpr TWarningKindInfo kWarningKinds[] = {
    {"base-below-minimum", TWarningKind::BaseBelowMinimum, true},
    {"over-limit", TWarningKind::OverLimit, true},
    {"empty-overlay", TWarningKind::EmptyOverlay, true},
    {"unsized-object", TWarningKind::UnsizedObject, false},
    {"unlisted-object", TWarningKind::UnlistedObject, false},
    {"repeated-object", TWarningKind::RepeatedObject, false},
    {"thunks-unknown", TWarningKind::ThunksUnknown, false},
    {"listing-mismatch", TWarningKind::ListingMismatch, false},
    {"no-symbols", TWarningKind::NoSymbols, false},
    {"stale-symbols", TWarningKind::StaleSymbols, false},
    {"bad-nm-line", TWarningKind::BadNmLine, false},
    // The linker stops with "multiply defined" whatever the packing: no layout mends it.
    {"multiply-defined", TWarningKind::MultiplyDefined, false},
    {"cut-short", TWarningKind::CutShort, false},
    // Where one text holds the Makefile and the listing and their bounds are in doubt.
    {"capture-split", TWarningKind::CaptureSplit, false},
    {"unknown-pin", TWarningKind::UnknownPin, false},
};

/// The name of `kind` in the JSON report, such as "base-below-minimum".
std::string WarningKindName(TWarningKind kind);

/// One thing about a packed kernel that the user should look at before rebuilding; it never
/// blocks the result.
struct TWarning {
    TWarningKind Kind;
    std::string Message;
};

/// The warnings about the packed `makefile`, whose size listing was `listing`:
/// - the effective size of BASE at or below 49152 bytes, which the kernel refuses;
/// - a packable group above its maximum, which the linker refuses;
/// - an overlay without text (no object files, only 0-byte ones, or not defined at all) before
///   one that has text, by overlay number, which the boot refuses;
/// - object files that the listing never named (they counted as 0 bytes);
/// - object files of the listing that no group lists (vers.o and param.o are expected there);
/// - object file names that the group section lists more than once;
/// - pins that name an object file of no group.
std::vector<TWarning> CheckPackedMakefile(const TMakefile& makefile, const TSizeListing& listing);

/// The warnings about the linker's figures of a request that `base` and `listing` describe,
/// for `makefile` packed by `moves`:
/// - a `unix` line without nm lines: the enlargement is measured, the thunks are unknown;
/// - an overlays line that differs from the layout as read: not from one link;
/// - figures of the listing set aside as not of this link (`TBaseModel::SetAside`);
/// - a moved object file that the nm lines do not list: its thunks count as 0 (not after
///   nm lines of type "T" only, where such a file has no global function);
/// - nm lines of files that no group lists (vers.o and param.o are expected there);
/// - nm lines that are not as nm prints them;
/// - an external text symbol that two object files of one kernel define;
/// - a listing that seems cut short: a last line that stops inside a line of `size` or nm, or
///   nm lines of object files without the `_etext` line after them.
std::vector<TWarning> CheckLinkerFigures(const TMakefile& makefile, const TBaseModel& base,
                                         const TSizeListing& listing,
                                         const std::vector<TMove>& moves);

/// Whether `warnings` of a packed kernel say that the kernel refuses it: BASE at or below
/// 49152 bytes, a group above its maximum, or an empty overlay before a used one.
bool KernelRefuses(const std::vector<TWarning>& warnings);

/// Whether `warnings` say that the linker stops whatever the packing: a global function that two
/// object files define, which no layout mends.
bool LinkerStopsAnyway(const std::vector<TWarning>& warnings);
