#include "Moves.h"

#include <algorithm>
#include <unordered_map>

std::vector<TMove> MovesOf(const TMakefile& makefile,
                           const std::vector<const TOverlay*>& startGroups) {
    std::unordered_map<const TObjectFile*, const TOverlay*> startOf;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size() && i < startGroups.size(); ++i)
        startOf.emplace(makefile.ObjectFiles[i].get(), startGroups[i]);

    std::unordered_map<const TOverlay*, std::size_t> position;
    for (std::size_t i = 0; i < makefile.Overlays.size(); ++i)
        position.emplace(makefile.Overlays[i].get(), i);
    std::vector<TMove> moves;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            if (const auto from = startOf.find(objectFile);
                from != startOf.end() && from->second != overlay.get())
                moves.push_back({objectFile, from->second, overlay.get()});
    // The packer empties the groups one after the other, so the moves out of an earlier group
    // came first; arrivals in one group keep their order.
    std::stable_sort(moves.begin(), moves.end(), [&](const TMove& a, const TMove& b) {
        return position.at(a.From) < position.at(b.From);
    });
    return moves;
}
