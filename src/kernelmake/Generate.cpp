#include "Generate.h"

#include "FewestMoves.h"
#include "InputError.h"
#include "TextToInteger.h"

#include <QElapsedTimer>

namespace {

TPackingRun PackByRules(TMakefile& makefile) {
    QElapsedTimer timer;
    timer.start();
    makefile.PackOverlays();
    return {TPackStrategy::Rules, false, -1, timer.elapsed(), QString()};
}

TPackingRun PackWithFewestMoves(TMakefile& makefile, std::chrono::milliseconds timeLimit) {
    const TSearchResult search = PackFewestMoves(makefile, timeLimit);
    if (search.Outcome == TSearchOutcome::Impossible || search.Outcome == TSearchOutcome::NoneFound)
        throw Exception(search.Message);
    return {TPackStrategy::FewestMoves, search.Outcome == TSearchOutcome::Proven, search.LowerBound,
            search.Milliseconds, search.Message};
}

} // namespace

void ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                       const TSizeListing& listing, const QString& enlargementText) {
    makefile.ParseMakefile(makefileLines);
    makefile.ApplySizeListing(listing);
    try {
        makefile.Enlargement = TextToInteger(enlargementText);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Enlargement);
    }
}

TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText,
                                 const TPackRequest& pack) {
    return GenerateMakefile(makefile, makefileLines, ReadSizeListing(listingLines), enlargementText,
                            pack);
}

TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                 TSizeListing listing, const QString& enlargementText,
                                 const TPackRequest& pack) {
    TGenerateResult result;
    ReadRequestInputs(makefile, makefileLines, listing, enlargementText);
    result.Listing = std::move(listing);

    // The reader gives every group its object files in one run, in reading order, so the
    // makefile's list is the groups' lists one after the other.
    result.StartGroups.reserve(makefile.ObjectFiles.size());
    for (const auto& overlay : makefile.Overlays)
        for (qsizetype i = 0; i < overlay->ObjectFiles.size(); ++i)
            result.StartGroups.push_back(overlay.get());

    result.Packing = pack.Strategy == TPackStrategy::Rules
                         ? PackByRules(makefile)
                         : PackWithFewestMoves(makefile, pack.TimeLimit);
    makefile.WriteMakefile(result.Lines);
    return result;
}

std::optional<int> FewestMovesHint(const TPackRequest& request, const TextLines& makefileLines,
                                   const TSizeListing& listing, const QString& enlargementText,
                                   std::chrono::milliseconds timeLimit) {
    if (request.Strategy != TPackStrategy::Rules)
        return std::nullopt;
    TMakefile makefile;
    try {
        ReadRequestInputs(makefile, makefileLines, listing, enlargementText);
        const TSearchResult search = PackFewestMoves(makefile, timeLimit);
        if (search.Outcome == TSearchOutcome::Proven || search.Outcome == TSearchOutcome::BestFound)
            return search.Moves;
    } catch (const Exception&) {
        // Inputs that the search cannot take give no hint; the rules' own message stands.
    }
    return std::nullopt;
}
