#include "Request.h"

#include "FewestMoves.h"
#include "InputError.h"
#include "MakefileReader.h"
#include "MakefileWriter.h"
#include "OverlayPacker.h"
#include "TextToInteger.h"

#include <QElapsedTimer>

#include <unordered_map>

namespace {

TPackingRun PackByRules(TMakefile& makefile) {
    QElapsedTimer timer;
    timer.start();
    PackOverlays(makefile);
    return {TPackStrategy::Rules, false, -1, timer.elapsed(), QString(), QString()};
}

TPackingRun PackWithFewestMoves(TMakefile& makefile, const TPackRequest& pack) {
    const TSearchResult search = PackFewestMoves(makefile, pack.TimeLimit, pack.Started);
    TPackingRun run{TPackStrategy::FewestMoves,
                    search.Outcome == TSearchOutcome::Proven,
                    search.LowerBound,
                    search.Milliseconds,
                    search.Message,
                    search.Gap};
    if (search.Outcome == TSearchOutcome::Impossible)
        throw Exception(search.Message);
    if (search.Outcome == TSearchOutcome::NoneFound)
        throw TPackingFailure(Exception(search.Message), std::nullopt, {}, std::move(run));
    return run;
}

/// What replaced the enlargement typed, for the information line.
QString LinkerFiguresNote(const TBaseModel& model) {
    if (model.Etext)
        return model.UnixText ? QStringLiteral("; the unix line and _etext replace the enlargement")
                              : QStringLiteral("; _etext replaces the enlargement");
    if (model.UnixText)
        return QStringLiteral("; the unix line replaces the enlargement");
    return QStringLiteral("; no unix line: the enlargement is a guess until the next make");
}

/// Steps 2 and 3 on `makefile`, which holds the Makefile that `listing` was read against:
/// the sizes and symbol counts of `listing`, the enlargement typed, and the base measured.
TBaseModel ApplyRequestInputs(TMakefile& makefile, const TSizeListing& listing,
                              const QString& enlargementText) {
    ApplySizeListing(makefile, listing);
    try {
        makefile.Enlargement = TextToInteger(enlargementText);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Enlargement);
    }
    return MeasureBase(makefile, listing);
}

} // namespace

TRequestInputs ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText) {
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
    for (const auto& overlay : makefile.Overlays)
        for (qsizetype i = 0; i < overlay->ObjectFiles.size(); ++i)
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
    TRequestInputs inputs = ReadRequestInputs(makefile, request.MakefileLines, request.ListingLines,
                                              request.EnlargementText);
    AddPins(makefile, request.Pins);
    // The rules change the model as they pack; the hint searches on the model as read.
    TMakefile asRead;
    if (request.Pack.Strategy == TPackStrategy::Rules)
        CopyModel(makefile, asRead);
    const auto hint = [&] { return FewestMovesHint(request.Pack, asRead, request.HintTimeLimit); };

    TRequestResult result;
    try {
        result.Generate = GenerateMakefile(makefile, std::move(inputs), request.Pack);
    } catch (const TInputError&) {
        throw;
    } catch (const TPackingFailure&) {
        throw; // the search's own, which gives no hint
    } catch (const Exception& error) {
        QStringList pins;
        if (request.Pack.Strategy == TPackStrategy::Rules)
            pins = PinsInTheWay(asRead);
        throw TPackingFailure(error, hint(), pins);
    }
    result.Summary = SummarizePackedKernel(makefile, result.Generate);
    for (const QString& doubt : request.CaptureDoubts)
        result.Summary.Warnings.push_back({TWarningKind::CaptureSplit, doubt});
    if (KernelRefuses(result.Summary.Warnings))
        result.Summary.HintMoves = hint();
    return result;
}

QStringList PinsInTheWay(const TMakefile& asRead) {
    if (asRead.Pins.isEmpty())
        return {};
    TMakefile unpinned;
    CopyModel(asRead, unpinned);
    unpinned.Pins.clear();
    // The groups as read, to tell which files the rules move; none is destroyed while packing.
    std::unordered_map<const TObjectFile*, const TOverlay*> groupAsRead;
    for (const auto& overlay : unpinned.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            groupAsRead.emplace(objectFile, overlay.get());
    try {
        PackOverlays(unpinned);
    } catch (const Exception&) {
        return {};
    }
    const TStringSet pins = PinSet(asRead);
    TStringSet moved;
    for (const auto& overlay : unpinned.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            if (pins.count(objectFile->Name) && groupAsRead.at(objectFile) != overlay.get())
                moved.insert(objectFile->Name);
    QStringList names;
    for (const QString& name : asRead.Pins)
        if (moved.count(name))
            names.append(name);
    return names;
}

QString PinsInTheWayText(const QStringList& names) {
    return FormatMessage(u"the %s on %s in the way: without %s the rules pack",
                         {names.size() == 1 ? QStringLiteral("pin") : QStringLiteral("pins"),
                          names.join(QStringLiteral(", ")) +
                              (names.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are")),
                          names.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")});
}

QString ResultInformation(const TMakefile& makefile, const TRequestResult& result,
                          qsizetype lines) {
    const TOverlay* base = makefile.FindGroup(TGroupKind::Base, true);
    const TBaseModel& model = result.Generate.Base;
    if (!model.Linker)
        return FormatMessage(kPlainResultInformation,
                             {qint64(lines), makefile.EffectiveSize(*base) - makefile.Enlargement});
    return FormatMessage(u"%d lines. BASE as linked=%d, from the linker's figures (thunks %d "
                         u"bytes%s)",
                         {qint64(lines), makefile.EffectiveSize(*base), makefile.ThunkBytes(),
                          LinkerFiguresNote(model)});
}
