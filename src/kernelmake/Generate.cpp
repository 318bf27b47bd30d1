#include "Generate.h"

#include "FewestMoves.h"
#include "InputError.h"
#include "MakefileReader.h"
#include "MakefileWriter.h"
#include "OverlayPacker.h"
#include "SizeListing.h"
#include "TextToInteger.h"

#include <QElapsedTimer>
#include <QSet>

namespace {

TPackingRun PackByRules(TMakefile& makefile) {
    QElapsedTimer timer;
    timer.start();
    PackOverlays(makefile);
    return {TPackStrategy::Rules, false, -1, timer.elapsed(), QString()};
}

TPackingRun PackWithFewestMoves(TMakefile& makefile, const TPackRequest& pack) {
    const TSearchResult search = PackFewestMoves(makefile, pack.TimeLimit, pack.Started);
    if (search.Outcome == TSearchOutcome::Impossible || search.Outcome == TSearchOutcome::NoneFound)
        throw Exception(search.Message);
    return {TPackStrategy::FewestMoves, search.Outcome == TSearchOutcome::Proven, search.LowerBound,
            search.Milliseconds, search.Message};
}

/// The number of `word` of the size listing's line `line`; raises TInputError there.
qint64 ListingNumber(const QString& word, qsizetype line) {
    try {
        return TextToInteger(word);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::SizeListing, line);
    }
}

/// The `unix` line of `listing`: the last data line of an overlaid executable whose name is no
/// object file of `makefile`; none when there is none.
const TUnixLine* UnixLineOf(const TSizeListing& listing, const TMakefile& makefile) {
    const TUnixLine* found = nullptr;
    if (listing.UnixLines.empty())
        return nullptr;
    QSet<QString> names;
    for (const auto& objectFile : makefile.ObjectFiles)
        names.insert(objectFile->Name);
    for (const TUnixLine& line : listing.UnixLines)
        if (!names.contains(line.Data.Name))
            found = &line;
    return found;
}

qint64 SumOf(const TMakefile& makefile, const QString& name) {
    const TOverlay* overlay = makefile.FindOverlay(name, false);
    return overlay ? overlay->SumOfSizes() : 0;
}

/// The first overlay whose size in the overlays line of `unixLine` differs from its text in the
/// layout of `makefile`, rounded as the linker rounds it.
std::optional<TOverlayMismatch> FirstMismatch(const TUnixLine& unixLine,
                                              const TMakefile& makefile) {
    std::vector<qint64> asRead(kMaxOverlayNumber + 1, 0);
    for (const auto& overlay : makefile.Overlays)
        asRead[OverlayNumber(overlay->Name)] += overlay->SumOfSizes();
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        const qsizetype index = number - 1;
        // `size` leaves out the empty overlays after the last used one.
        const qint64 listed =
            index < unixLine.OverlayWords.size()
                ? ListingNumber(unixLine.OverlayWords[index], unixLine.OverlaysLine)
                : 0;
        if (listed != RoundedSize(asRead[number]))
            return TOverlayMismatch{number, listed, RoundedSize(asRead[number])};
    }
    return std::nullopt;
}

} // namespace

TBaseModel ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                             const TSizeListing& listing, const QString& enlargementText) {
    ParseMakefile(makefile, makefileLines);
    ApplySizeListing(makefile, listing);
    TBaseModel base;
    try {
        base.TypedEnlargement = makefile.Enlargement = TextToInteger(enlargementText);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Enlargement);
    }
    base.SymbolsKnown = !listing.Symbols.empty();
    if (const TUnixLine* unixLine = UnixLineOf(listing, makefile)) {
        base.UnixText = ListingNumber(unixLine->Data.TextWord, unixLine->Data.Line);
        // The base constant is then the unix line's text less BASE, CONF and the thunks, all
        // as read: the layout as read comes out at exactly that text.
        makefile.Enlargement = qint32(*base.UnixText - SumOf(makefile, QStringLiteral("BASE")) -
                                      SumOf(makefile, QStringLiteral("CONF")));
        if (unixLine->HasOverlays)
            base.Mismatch = FirstMismatch(*unixLine, makefile);
    }
    base.Linker = base.SymbolsKnown || base.UnixText.has_value();
    return base;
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
    result.Base = ReadRequestInputs(makefile, makefileLines, listing, enlargementText);
    result.Listing = std::move(listing);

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
