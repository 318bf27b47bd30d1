/*
 * Takes a request from Makefile and listing text to a packed Makefile, with a summary, warnings
 * and hints on the way. RunRequest drives it: it reads the inputs into one model, adds the pins,
 * packs and writes the lines, then summarizes. The steps share that model and change it in place,
 * so whatever needs the earlier state works on a copy or is recorded before packing. Failures are
 * sorted by type: input errors leave as they are, while a packing that fails leaves as a
 * TPackingFailure with what may help the user.
 */
#include "Request.h"

#include "FewestMoves.h"
#include "InputError.h"
#include "MakefileReader.h"
#include "MakefileWriter.h"
#include "OverlayPacker.h"
#include "TextToInteger.h"

#include <chrono>
#include <unordered_map>

namespace {

TPackingRun PackByRules(TMakefile& makefile) {
    const auto started = std::chrono::steady_clock::now();
    PackOverlays(makefile);
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    // The rules prove nothing and compute no bound, hence false and -1.
    return {TPackStrategy::Rules,        false,         -1,
            std::int64_t(taken.count()), std::string(), std::string()};
}

TPackingRun PackWithFewestMoves(TMakefile& makefile, const TPackRequest& pack) {
    const TSearchResult search = PackFewestMoves(makefile, pack.TimeLimit, pack.Started);
    TPackingRun run{TPackStrategy::FewestMoves,
                    search.Outcome == TSearchOutcome::Proven,
                    search.LowerBound,
                    search.Milliseconds,
                    search.Message,
                    search.Gap};
    // This plain Exception is turned into a TPackingFailure by RunRequest. The one for NoneFound
    // is already a TPackingFailure, because it has to carry the run's figures, and RunRequest
    // passes it on untouched.
    if (search.Outcome == TSearchOutcome::Impossible)
        throw Exception(search.Message);
    if (search.Outcome == TSearchOutcome::NoneFound)
        throw TPackingFailure(Exception(search.Message), std::nullopt, {}, std::move(run));
    return run;
}

/// What replaced the enlargement typed, for the information line.
std::string LinkerFiguresNote(const TBaseModel& model) {
    if (model.Etext)
        return model.UnixText ? std::string("; the unix line and _etext replace the enlargement")
                              : std::string("; _etext replaces the enlargement");
    if (model.UnixText)
        return "; the unix line replaces the enlargement";
    return "; no unix line: the enlargement is a guess until the next make";
}

/// Steps 2 and 3 on `makefile`, which holds the Makefile that `listing` was read against:
/// the sizes and symbol counts of `listing`, the enlargement typed, and the base measured.
TBaseModel ApplyRequestInputs(TMakefile& makefile, const TSizeListing& listing,
                              std::string_view enlargementText) {
    ApplySizeListing(makefile, listing);
    try {
        // Only the conversion is wrapped, so that the error names the enlargement field. It comes
        // before MeasureBase, which is given the model with the typed value in it.
        makefile.Enlargement = TextToInteger(enlargementText);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Enlargement);
    }
    return MeasureBase(makefile, listing);
}

} // namespace

TRequestInputs ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, std::string_view enlargementText) {
    // The Makefile is parsed first because the listing is read against its model.
    ParseMakefile(makefile, makefileLines);
    TRequestInputs inputs;
    inputs.Listing = ReadSizeListing(listingLines, makefile);
    inputs.Base = ApplyRequestInputs(makefile, inputs.Listing, enlargementText);
    return inputs;
}

TGenerateResult GenerateMakefile(TMakefile& makefile, TRequestInputs inputs,
                                 const TPackRequest& pack) {
    TGenerateResult result;
    result.Base = std::move(inputs.Base);
    result.Listing = std::move(inputs.Listing);

    // The reader gives every group its object files in one run, in reading order, so the
    // makefile's list is the groups' lists one after the other.
    result.StartGroups.reserve(makefile.ObjectFiles.size());
    // Must run before packing, which moves object files between groups. Groups of 2 and 3 files
    // give A A B B B, so entry i is the starting group of the makefile's object file i. The
    // pointers are not owned and last only as long as the makefile's groups.
    for (const auto& overlay : makefile.Overlays)
        for (std::size_t i = 0; i < overlay->ObjectFiles.size(); ++i)
            result.StartGroups.push_back(overlay.get());

    result.Packing = pack.Strategy == TPackStrategy::Rules ? PackByRules(makefile)
                                                           : PackWithFewestMoves(makefile, pack);
    WriteMakefile(makefile, result.Lines);
    return result;
}

std::optional<int> FewestMovesHint(const TPackRequest& request, const TMakefile& asRead,
                                   std::chrono::milliseconds timeLimit) {
    if (request.Strategy != TPackStrategy::Rules)
        return std::nullopt;
    TMakefile makefile;
    // The search packs the model it is given, so it gets a copy and `asRead` stays usable for the
    // caller.
    CopyModel(asRead, makefile);
    try {
        const TSearchResult search = PackFewestMoves(makefile, timeLimit);
        if (search.Outcome == TSearchOutcome::Proven || search.Outcome == TSearchOutcome::BestFound)
            return search.Moves;
    } catch (const Exception&) {
        // Inputs that the search cannot take give no hint; the rules' own message stands.
    }
    return std::nullopt;
}

TRequestResult RunRequest(TMakefile& makefile, const TRequest& request) {
    // Stands outside the try below, so errors in the inputs are not reported as packing failures.
    TRequestInputs inputs = ReadRequestInputs(makefile, request.MakefileLines, request.ListingLines,
                                              request.EnlargementText);
    AddPins(makefile, request.Pins);
    // The rules change the model as they pack; the hint searches on the model as read.
    TMakefile asRead;
    // Copied after AddPins, so that the hint's search and PinsInTheWay see the pins too. For the
    // other strategy it stays empty, which does no harm: the hint returns before it looks at it.
    if (request.Pack.Strategy == TPackStrategy::Rules)
        CopyModel(makefile, asRead);
    // A lambda, because the search may take up to the time limit: it runs only when packing failed
    // or the kernel would refuse the result.
    const auto hint = [&] { return FewestMovesHint(request.Pack, asRead, request.HintTimeLimit); };

    TRequestResult result;
    try {
        result.Generate = GenerateMakefile(makefile, std::move(inputs), request.Pack);
    } catch (const TInputError&) {
        // These two handlers must precede the one for Exception, which would otherwise wrap such
        // errors a second time and lose their details.
        throw;
    } catch (const TPackingFailure&) {
        throw; // the search's own, which gives no hint
    } catch (const Exception& error) {
        std::vector<std::string> pins;
        if (request.Pack.Strategy == TPackStrategy::Rules)
            pins = PinsInTheWay(asRead);
        throw TPackingFailure(error, hint(), pins);
    }
    result.Summary = SummarizePackedKernel(makefile, result.Generate);
    // Added before KernelRefuses is asked, so the doubts are among the warnings it judges.
    for (const std::string& doubt : request.CaptureDoubts)
        result.Summary.Warnings.push_back({TWarningKind::CaptureSplit, doubt});
    if (KernelRefuses(result.Summary.Warnings))
        result.Summary.HintMoves = hint();
    return result;
}

// Packs a copy again without pins and names the pinned files that then leave their group. With
// pins on a.o and b.o, where only a.o changes group, the result is a.o alone.
std::vector<std::string> PinsInTheWay(const TMakefile& asRead) {
    if (asRead.Pins.empty())
        return {};
    TMakefile unpinned;
    CopyModel(asRead, unpinned);
    unpinned.Pins.clear();
    // The groups as read, to tell which files the rules move; none is destroyed while packing.
    std::unordered_map<const TObjectFile*, const TOverlay*> groupAsRead;
    // Keyed by the copy's own objects, since pointers into `asRead` would not match after packing.
    for (const auto& overlay : unpinned.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            groupAsRead.emplace(objectFile, overlay.get());
    try {
        PackOverlays(unpinned);
    } catch (const Exception&) {
        // The rules fail even without pins, so the pins are not what stops them.
        return {};
    }
    const TStringSet pins = PinSet(asRead);
    TStringSet moved;
    for (const auto& overlay : unpinned.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            if (pins.count(objectFile->Name) && groupAsRead.at(objectFile) != overlay.get())
                moved.insert(objectFile->Name);
    std::vector<std::string> names;
    // Walks the pins rather than the set, which keeps the names in the order of the request.
    for (const std::string& name : asRead.Pins)
        if (moved.count(name))
            names.push_back(name);
    return names;
}

// One name gives "the pin on a.o is in the way: without it the rules pack", two give "the pins on
// a.o, b.o are in the way: without them the rules pack". Needs at least one name to read properly.
std::string PinsInTheWayText(const std::vector<std::string>& names) {
    return FormatMessage(
        "the %s on %s in the way: without %s the rules pack",
        {names.size() == 1 ? std::string("pin") : std::string("pins"),
         Joined(names, ", ") + (names.size() == 1 ? std::string(" is") : std::string(" are")),
         names.size() == 1 ? std::string("it") : std::string("them")});
}

std::string ResultInformation(const TMakefile& makefile, const TRequestResult& result,
                              std::ptrdiff_t lines) {
    const TOverlay* base = makefile.FindGroup(TGroupKind::Base, true);
    const TBaseModel& model = result.Generate.Base;
    // Without linker figures the typed enlargement is taken off again: an effective size of 50000
    // with an enlargement of 4200 is shown as 45800. With them the effective size is shown whole,
    // and the note says what took the enlargement's place.
    if (!model.Linker)
        return FormatMessage(
            kPlainResultInformation,
            {std::int64_t(lines), makefile.EffectiveSize(*base) - makefile.Enlargement});
    return FormatMessage("%d lines. BASE as linked=%d, from the linker's figures (thunks %d "
                         "bytes%s)",
                         {std::int64_t(lines), makefile.EffectiveSize(*base), makefile.ThunkBytes(),
                          LinkerFiguresNote(model)});
}
