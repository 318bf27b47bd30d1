#pragma once

#include "FewestMoves.h"
#include "MakefileU.h"
#include "SizeListing.h"

#include <chrono>
#include <optional>
#include <vector>

/// The first line of the result as the window shows it: pasted at the shell prompt of the
/// PDP-11, it writes the lines that follow into the Makefile.
inline constexpr char16_t kPasteCommand[] = u"cat >Makefile";

/// How a "Generate" request packs the groups.
enum class TPackStrategy {
    /// The fixed rules of `PackOverlays`: files only move towards later groups.
    Rules,
    /// The exact search of `PackFewestMoves` for the fewest moves that give a valid kernel.
    FewestMoves,
};

/// The strategy of a request, and how long the search may take.
struct TPackRequest {
    TPackStrategy Strategy = TPackStrategy::Rules;
    std::chrono::milliseconds TimeLimit = kDefaultSearchTime;
    /// When the run began, if the time limit covers the whole run (reading the inputs and
    /// writing the result count against it); else the limit counts from the search's start.
    std::optional<std::chrono::steady_clock::time_point> Started;
};

/// How the packing of a request went.
struct TPackingRun {
    TPackStrategy Strategy = TPackStrategy::Rules;
    /// Whether the packing is proven to move the fewest object files; only the search proves.
    bool Proven = false;
    /// The search's proven lower bound on the moves of any valid packing; -1 for the rules.
    int LowerBound = -1;
    qint64 Milliseconds = 0;
    /// For a search that ran out of time with a packing: why it is not proven, ready to show.
    QString Note;
};

/// Where the overlays line of the `unix` line differs from the layout as read.
struct TOverlayMismatch {
    /// The first overlay number that differs.
    int Overlay = 0;
    /// Its size in the overlays line, and its text rounded up to 64 as the Makefile has it.
    qint64 Listed = 0;
    qint64 AsRead = 0;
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
    std::optional<qint64> UnixText;
    /// The enlargement as typed.
    qint64 TypedEnlargement = 0;
    /// Set where the overlays line of the `unix` line and the Makefile are not of one link.
    std::optional<TOverlayMismatch> Mismatch;
    /// The `_etext` of the linked kernel, the base text before the thunks and before rounding;
    /// with it, and the nm lines, the constant part of the base is exact. None without it.
    std::optional<qint64> Etext;
    /// Why figures of the listing that cannot be of this link were set aside, one sentence
    /// each; the enlargement typed stands in for them.
    QStringList SetAside;
};

/// The inputs of a request as read: the size listing, read against the Makefile's object
/// files, and how the base is measured.
struct TRequestInputs {
    TSizeListing Listing;
    TBaseModel Base;
};

/// What a "Generate" request gives besides the packed model.
struct TGenerateResult {
    /// The new Makefile, line by line (without the paste command).
    TextLines Lines;
    /// For every object file of `TMakefile::ObjectFiles`, by index, the group it was read into.
    std::vector<const TOverlay*> StartGroups;
    TPackingRun Packing;
    /// The size listing as the request read it.
    TSizeListing Listing;
    TBaseModel Base;
};

/// Steps 1 to 3 of a "Generate" request on `makefile`: reads `makefileLines`, then the size
/// listing `listingLines` against its object files, and measures the base (ApplyRequestInputs).
/// Raises TInputError at the first step that fails; the model stays as far as it got.
TRequestInputs ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText);

/// Steps 2 and 3 on `makefile`, which holds the Makefile that `listing` was read against: takes
/// the sizes and symbol counts of `listing` and converts `enlargementText` into `Enlargement`.
/// Where the listing gives the linker's figures (the `unix` line, `_etext`), the enlargement is
/// instead what they measure; figures that cannot be of this link are set aside with a reason.
/// Raises TInputError for a number that cannot be read and for overlaid executables whose
/// figures differ, none of them `unix`.
TBaseModel ApplyRequestInputs(TMakefile& makefile, const TSizeListing& listing,
                              const QString& enlargementText);

/// Steps 4 and 5 of a "Generate" request on `makefile`, which holds `inputs` as read: packs as
/// `pack` says and writes the new Makefile. Raises when the packing fails; the search raises as
/// well when it proves that no valid packing exists or finds none in its time, with its message.
TGenerateResult GenerateMakefile(TMakefile& makefile, TRequestInputs inputs,
                                 const TPackRequest& pack = {});

/// The whole "Generate" request from the texts: ReadRequestInputs, then GenerateMakefile.
TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText,
                                 const TPackRequest& pack = {});

/// How long the search runs that looks for a hint, when the rules failed or gave a kernel that
/// the kernel refuses.
inline constexpr std::chrono::milliseconds kHintTimeLimit{200};

/// The moves of a valid packing that the search for the fewest moves finds within `timeLimit`
/// on a fresh model of the request's inputs; none when it finds none or cannot take the inputs,
/// and none for a `request` that packed with the search already. For a hint where the rules
/// failed or broke a limit of the kernel; raises nothing but for want of memory.
std::optional<int> FewestMovesHint(const TPackRequest& request, const TextLines& makefileLines,
                                   const TSizeListing& listing, const QString& enlargementText,
                                   std::chrono::milliseconds timeLimit = kHintTimeLimit);
