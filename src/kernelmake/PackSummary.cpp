/*
 * Turns a packed makefile and the result of its request into the figures that the reports show,
 * and words some of them as sentences. SummarizePackedKernel has to run after packing: it reads
 * the present groups for the figures after, and rebuilds those before from the start group
 * recorded for each object file. One TEffectiveSizes serves both sides. The text functions read
 * the finished summary alone and never go back to the makefile.
 */
#include "PackSummary.h"

#include "Exception.h"

#include <algorithm>

#include <unordered_map>

namespace {

/// The effective size of every group, by position, with the object files that `startGroups`
/// gave it before packing, in one pass over the object files; and the thunk bytes of that layout.
std::vector<std::int64_t> EffectiveSizesBefore(const TMakefile& makefile,
                                               const std::vector<const TOverlay*>& startGroups,
                                               TEffectiveSizes& sizes, std::int64_t& thunkBytes) {
    // Keyed by the group's address, so the start groups must be the very objects that
    // makefile.Overlays owns, not copies.
    std::unordered_map<const TOverlay*, std::int64_t> sums;
    thunkBytes = 0;
    // Both lists run in parallel by index; where one is shorter, the files beyond its end count
    // nowhere. Each start group is dereferenced, so none may be null.
    for (std::size_t i = 0; i < makefile.ObjectFiles.size() && i < startGroups.size(); ++i) {
        const TObjectFile& objectFile = *makefile.ObjectFiles[i];
        sums[startGroups[i]] += objectFile.TextSize;
        thunkBytes += ThunkBytesIn(*startGroups[i], objectFile);
    }
    TWorkCounts::Add(makefile.Work.StartGroupsRead,
                     std::int64_t(std::min(makefile.ObjectFiles.size(), startGroups.size())));
    std::vector<std::int64_t> before;
    before.reserve(makefile.Overlays.size());
    // A second loop is needed because the thunk bytes of the whole layout count into BASE and are
    // complete only now. A group that no file started in gets a sum of 0 from the map. For an
    // overlay that began with files of 5000 and 4000 bytes, the sum 9000 rounds up to 9024.
    for (const auto& overlay : makefile.Overlays)
        before.push_back(sizes.OfSum(*overlay, sums[overlay.get()], thunkBytes));
    return before;
}

// Counts symbols for whatever group it is given; they stand for thunks only when that group is an
// overlay.
std::int64_t SymbolsOf(const TOverlay& overlay) {
    std::int64_t symbols = 0;
    for (const TObjectFile* objectFile : overlay.ObjectFiles)
        symbols += objectFile->GlobalTextSymbols;
    return symbols;
}

} // namespace

TPackSummary SummarizePackedKernel(const TMakefile& makefile, const TGenerateResult& result) {
    TPackSummary summary;
    TEffectiveSizes sizes(makefile);
    const std::vector<std::int64_t> before =
        EffectiveSizesBefore(makefile, result.StartGroups, sizes, summary.ThunkBytesBefore);
    summary.Groups.reserve(makefile.Overlays.size());
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const TOverlay& overlay = *makefile.Overlays[position];
        TGroupFigures group;
        // Points into the makefile, which must therefore outlive the summary.
        group.Overlay = &overlay;
        group.Sum = overlay.SumOfSizes();
        // The sizes before were pushed in the order of makefile.Overlays, so the same position
        // names the same group.
        group.EffectiveBefore = before[position];
        group.Effective = sizes.OfSum(overlay, group.Sum);
        // A group that is not packable has no limit, shown as 0, but a bar still needs a length to
        // be drawn against: CONF gets limit 0 and drawing limit 8192.
        group.Limit = overlay.Packable ? overlay.MaxSize : 0;
        group.DrawingLimit = overlay.Packable ? overlay.MaxSize : kOverlayMaxSize;
        group.Minimum = overlay.MinSize;
        group.Thunks = SymbolsOf(overlay);
        summary.Groups.push_back(group);
    }
    summary.ThunkBytesAfter = makefile.ThunkBytes();
    // Has to come before the linker checks below, which take the moves as input.
    summary.Moves = MovesOf(makefile, result.StartGroups);
    summary.Warnings = CheckPackedMakefile(makefile, result.Listing);
    // Appended after the warnings of the makefile itself, so those stay first in the list.
    for (TWarning& warning :
         CheckLinkerFigures(makefile, result.Base, result.Listing, summary.Moves))
        summary.Warnings.push_back(std::move(warning));
    summary.Packing = result.Packing;
    summary.Pins = makefile.Pins;
    // Without a CONF group the field keeps its default of 0.
    if (makefile.FindGroup(TGroupKind::Conf, false))
        summary.ConfSum = sizes.ConfSum();
    summary.Enlargement = makefile.Enlargement;
    summary.BaseModel = result.Base;
    summary.BaseConstant = makefile.BaseConstant();
    return summary;
}

// The loop runs on after a match so that the last BASE wins. The pointer leads into Groups and is
// valid only while that vector is unchanged.
const TGroupFigures* TPackSummary::Base() const {
    const TGroupFigures* base = nullptr;
    for (const TGroupFigures& group : Groups)
        if (group.Overlay->Kind == TGroupKind::Base)
            base = &group;
    return base;
}

std::string BaseModelText(const TPackSummary& summary) {
    const TBaseModel& model = summary.BaseModel;
    if (!model.Linker)
        return std::string();
    std::string text = FormatMessage(
        "BASE by the linker's figures: constant %d bytes%s, thunks %d -> %d bytes",
        {summary.BaseConstant, model.Etext ? std::string(" (exact, from _etext)") : std::string(),
         summary.ThunkBytesBefore, summary.ThunkBytesAfter});
    if (!model.SymbolsKnown)
        text += " (no nm lines: thunks unknown)";
    if (model.UnixText)
        text += FormatMessage("; the unix line (%d bytes) replaces the enlargement typed (%d)",
                              {*model.UnixText, model.TypedEnlargement});
    // The full stop ends the figures, and at most one more sentence follows. With _etext the
    // constant is exact and nothing is added; with the unix line alone the rounding is explained;
    // with neither, the typed enlargement is called a guess.
    text += '.';
    // The unix line is rounded to 64 bytes; only `_etext` gives the base before rounding.
    if (model.UnixText && !model.Etext)
        text += " The constant may be up to 63 bytes too high, as the unix line is "
                "rounded to 64; the line that nm -g unix | grep _etext prints "
                "makes it exact.";
    else if (!model.UnixText && !model.Etext)
        text += FormatMessage(" Without the unix line the enlargement typed (%d) is a guess; "
                              "after the next make the same listing gives exact figures.",
                              {model.TypedEnlargement});
    return text;
}

std::string SearchHintText(std::string_view how, std::int64_t moves) {
    return FormatMessage("%s finds a packing the kernel accepts (%s)",
                         {how, CountText(moves, "move", "moves")});
}

// A finished proof wins over the comparison. Otherwise 9 moves against a bound of 9 cannot be
// beaten, so the moves are minimal, while 9 against 8 leaves room for a better packing. The bound
// of -1 that the rules carry never equals a number of moves.
TProof ProofOf(const TPackingRun& packing, std::ptrdiff_t moves) {
    if (packing.Proven)
        return TProof::Optimal;
    return moves == packing.LowerBound ? TProof::MovesMinimal : TProof::NotProven;
}

std::string PackingText(const TPackSummary& summary) {
    const TPackingRun& packing = summary.Packing;
    const std::int64_t moves = std::int64_t(summary.Moves.size());
    std::string text;
    // The rules prove nothing, so ProofOf is asked only for a search.
    if (packing.Strategy == TPackStrategy::Rules)
        text = "Packed by the rules";
    else
        switch (ProofOf(packing, moves)) {
        case TProof::Optimal:
            text = "Packed with the fewest moves (proven optimal)";
            break;
        case TProof::MovesMinimal:
            text = "Packed with the fewest moves (the moves are proven minimal; "
                   "only the fill of BASE is not proven best)";
            break;
        case TProof::NotProven:
            text = FormatMessage("Packed with the fewest moves (not proven optimal; at least %s)",
                                 {CountText(packing.LowerBound, "move", "moves")});
            break;
        }
    text += ": " + CountText(moves, "move", "moves");
    // A summary without a BASE group leaves this part out and reads, for example, "Packed by the
    // rules: 2 moves, in 5 ms."
    if (const TGroupFigures* base = summary.Base())
        text += FormatMessage(", BASE %d -> %d", {base->EffectiveBefore, base->Effective});
    return text + FormatMessage(", in %d ms.", {packing.Milliseconds});
}
