#include "Generate.h"

#include "InputError.h"
#include "TextToInteger.h"

#include <QHash>

#include <algorithm>

TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText) {
    TGenerateResult result;
    makefile.ParseMakefile(makefileLines);
    makefile.ParseSizeListing(listingLines);
    try {
        makefile.Enlargement = TextToInteger(enlargementText);
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Enlargement);
    }

    // The reader gives every group its object files in one run, in reading order, so the
    // makefile's list is the groups' lists one after the other.
    result.StartGroups.reserve(makefile.ObjectFiles.size());
    for (const auto& overlay : makefile.Overlays)
        for (qsizetype i = 0; i < overlay->ObjectFiles.size(); ++i)
            result.StartGroups.push_back(overlay.get());

    makefile.PackOverlays();
    makefile.WriteMakefile(result.Lines);
    return result;
}

std::vector<TMove> MovesOf(const TMakefile& makefile,
                           const std::vector<const TOverlay*>& startGroups) {
    QHash<const TObjectFile*, const TOverlay*> startOf;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size() && i < startGroups.size(); ++i)
        startOf.insert(makefile.ObjectFiles[i].get(), startGroups[i]);

    QHash<const TOverlay*, std::size_t> position;
    for (std::size_t i = 0; i < makefile.Overlays.size(); ++i)
        position.insert(makefile.Overlays[i].get(), i);
    std::vector<TMove> moves;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            if (const TOverlay* from = startOf.value(objectFile); from && from != overlay.get())
                moves.push_back({objectFile, from, overlay.get()});
    // The packer empties the groups one after the other, so the moves out of an earlier group
    // came first; arrivals in one group keep their order.
    std::stable_sort(moves.begin(), moves.end(), [&](const TMove& a, const TMove& b) {
        return position.value(a.From) < position.value(b.From);
    });
    return moves;
}

std::vector<qint64> EffectiveSizesBefore(const TMakefile& makefile,
                                         const std::vector<const TOverlay*>& startGroups) {
    QHash<const TOverlay*, qint64> sums;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size() && i < startGroups.size(); ++i) {
        ++makefile.Work.StartGroupsRead;
        sums[startGroups[i]] += makefile.ObjectFiles[i]->TextSize;
    }
    TEffectiveSizes sizes(makefile);
    std::vector<qint64> before;
    before.reserve(makefile.Overlays.size());
    for (const auto& overlay : makefile.Overlays)
        before.push_back(sizes.OfSum(*overlay, sums.value(overlay.get())));
    return before;
}
