#include "Moves.h"

#include <QHash>

#include <algorithm>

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
