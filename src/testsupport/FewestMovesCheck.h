#pragma once

// For the tests and the fuzz target: whether a model is a valid fewest-moves packing of what
// it was before, checked on the model itself, without the search's own representation.

#include "MakefileU.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fixture {

/// The groups of a model before packing, in order, with their object files.
using TStartLayout = std::vector<std::pair<std::string, std::vector<TObjectFile*>>>;

/// The groups of `makefile` as they are now.
inline TStartLayout StartLayout(const TMakefile& makefile) {
    TStartLayout layout;
    for (const auto& overlay : makefile.Overlays)
        layout.emplace_back(overlay->Name, overlay->ObjectFiles);
    return layout;
}

/// The number of OV1 ... OV15, 0 for BASE; -1 for any other name.
inline int PackingGroupOf(const std::string& name) {
    if (name == "BASE")
        return 0;
    for (int number = 1; number <= kMaxOverlayNumber; ++number)
        if (name == "OV" + std::to_string(number))
            return number;
    return -1;
}

/// The name of the group in `start` of each object file.
inline std::unordered_map<const TObjectFile*, std::string> StartGroups(const TStartLayout& start) {
    std::unordered_map<const TObjectFile*, std::string> groups;
    for (const auto& [name, files] : start)
        for (const TObjectFile* objectFile : files)
            groups.insert_or_assign(objectFile, name);
    return groups;
}

/// The value of `key` in `map`, or a value made by default.
template <typename Map, typename Key> auto ValueOf(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

/// The object files of `makefile` that ended in another group than in `start`.
inline int MovesFrom(const TMakefile& makefile, const TStartLayout& start) {
    const auto startGroup = StartGroups(start);
    int moves = 0;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            moves += ValueOf(startGroup, objectFile) != overlay->Name;
    return moves;
}

/// The first thing that makes `makefile` no valid packing of `start` by the fewest-moves
/// rules, or an empty text: limits, overlay numbers without gaps, fixed files (pinned ones
/// too) and groups
/// unchanged, stayers in order before arrivals in Makefile order, new groups appended by
/// number, every object file in one group.
inline std::string FewestMovesFault(const TMakefile& makefile, const TStartLayout& start) {
    if (makefile.Overlays.size() < start.size())
        return "groups were removed";
    std::unordered_map<const TObjectFile*, std::size_t> index;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size(); ++i)
        index.emplace(makefile.ObjectFiles[i].get(), i);
    const TObjectFile* pinned = makefile.FindObjectFile("scb.o", false);
    const auto startGroup = StartGroups(start);
    const auto holds = [](const std::vector<TObjectFile*>& files, const TObjectFile* file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    const std::unordered_set<std::string> pins(makefile.Pins.begin(), makefile.Pins.end());

    std::unordered_set<const TObjectFile*> seen;
    bool gap = false;
    bool used[kMaxOverlayNumber + 1] = {};
    int lastNew = 0;
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const TOverlay& overlay = *makefile.Overlays[position];
        const int group = PackingGroupOf(overlay.Name);
        if (position < start.size()) {
            if (overlay.Name != start[position].first)
                return "group " + overlay.Name + " changed its place";
        } else if (group < 1 || group <= lastNew) {
            return "new group " + overlay.Name + " out of number order";
        } else {
            lastNew = group;
        }
        const std::vector<TObjectFile*> before =
            position < start.size() ? start[position].second : std::vector<TObjectFile*>();
        // The stayers in their order, then the arrivals in Makefile order.
        std::size_t stayers = 0;
        for (TObjectFile* objectFile : before)
            if (holds(overlay.ObjectFiles, objectFile)) {
                if (stayers >= overlay.ObjectFiles.size() ||
                    overlay.ObjectFiles[stayers++] != objectFile)
                    return "the files that stayed in " + overlay.Name + " lost their order";
            } else if (group < 0 || objectFile == pinned || objectFile->TextSize == 0 ||
                       pins.count(objectFile->Name)) {
                return objectFile->Name + " left " + overlay.Name;
            }
        for (std::size_t i = stayers; i < overlay.ObjectFiles.size(); ++i) {
            const TObjectFile* objectFile = overlay.ObjectFiles[i];
            if (holds(before, objectFile) || group < 0 ||
                PackingGroupOf(ValueOf(startGroup, objectFile)) < 0)
                return objectFile->Name + " arrived in " + overlay.Name;
            if (i > stayers &&
                ValueOf(index, overlay.ObjectFiles[i - 1]) > ValueOf(index, objectFile))
                return "arrivals in " + overlay.Name + " out of Makefile order";
        }
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            if (seen.count(objectFile) || !index.count(objectFile))
                return objectFile->Name + " is not in exactly one group";
            seen.insert(objectFile);
            if (group > 0 && objectFile->TextSize > 0)
                used[group] = true;
        }
        const std::int64_t effective = makefile.EffectiveSize(overlay);
        if (group == 0 && (effective <= kBaseMinSize || effective > kBaseMaxSize))
            return "BASE is " + std::to_string(effective) + " bytes";
        if (group > 0 && effective > kOverlayMaxSize)
            return overlay.Name + " is " + std::to_string(effective) + " bytes";
    }
    if (seen.size() != makefile.ObjectFiles.size())
        return "object files were lost";
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        if (!used[number])
            gap = true;
        else if (gap)
            return "OV" + std::to_string(number) + " is used after an empty overlay";
    }
    return {};
}

} // namespace fixture
