#pragma once

// For the tests: the fewest-moves packing found by trying every assignment of the object files
// that may move (0-byte files included) to BASE and the overlays, for small kernels only, with
// BASE counted as the linker builds it (a thunk for every global function of an overlay's
// files). The search must find what this finds, layout included.

#include "FewestMovesCheck.h"

#include <algorithm>

namespace fixture {

/// What the exhaustive packing found.
struct TExhaustiveAnswer {
    bool Found = false;
    int Moves = 0;
    std::int64_t BaseEffective = 0;
};

/// Packs `makefile` by trying every assignment of the files that are neither scb.o nor pinned
/// (TMakefile::Pins): the fewest moves, then the largest effective
/// size of BASE, then the first with the files taken largest first (equal sizes in Makefile
/// order) and staying before BASE before OV1 ... OV15. Applies it like the search does; leaves
/// the model as it was when there is none.
inline TExhaustiveAnswer ExhaustivePack(TMakefile& makefile) {
    const TObjectFile* pinned = makefile.FindObjectFile("scb.o", true);
    const std::int64_t confSum = makefile.FindOverlay("CONF", true)->SumOfSizes();
    struct File {
        TObjectFile* ObjectFile;
        std::size_t Index;
        int Home;
    };
    std::vector<File> files;
    // BASE as the linker builds it: the files of an overlay leave their thunks in it.
    std::int64_t fixed[16] = {confSum + makefile.BaseConstant()};
    bool fixedUsed[16] = {};
    TOverlay* groups[16] = {};
    for (const auto& overlay : makefile.Overlays) {
        const int group = PackingGroupOf(overlay->Name);
        if (group < 0)
            continue;
        groups[group] = overlay.get();
        for (TObjectFile* objectFile : overlay->ObjectFiles) {
            if (objectFile == pinned || Holds(makefile.Pins, objectFile->Name)) {
                fixed[group] += objectFile->TextSize;
                fixedUsed[group] = fixedUsed[group] || objectFile->TextSize > 0;
                if (group > 0)
                    fixed[0] += std::int64_t(kThunkSize) * objectFile->GlobalTextSymbols;
                continue;
            }
            std::size_t index = 0;
            while (makefile.ObjectFiles[index].get() != objectFile)
                ++index;
            files.push_back({objectFile, index, group});
        }
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        return a.ObjectFile->TextSize != b.ObjectFile->TextSize
                   ? a.ObjectFile->TextSize > b.ObjectFile->TextSize
                   : a.Index < b.Index;
    });
    // The used overlays are OV1 ... OVk, and each holds a file or scb.o: k <= files + 1.
    const int top = std::min<int>(kMaxOverlayNumber, int(files.size()) + 1);
    const std::size_t n = files.size();
    std::vector<int> choice(n, -1); // -1 stays, else the group
    std::vector<int> best;
    TExhaustiveAnswer answer;
    auto rounded = [](std::int64_t sum) { return (sum + 63) / 64 * 64; };
    while (true) {
        std::int64_t total[16];
        bool used[16];
        std::copy(std::begin(fixed), std::end(fixed), total);
        std::copy(std::begin(fixedUsed), std::end(fixedUsed), used);
        int moves = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int group = choice[i] < 0 ? files[i].Home : choice[i];
            moves += choice[i] >= 0;
            total[group] += files[i].ObjectFile->TextSize;
            if (group > 0)
                total[0] += std::int64_t(kThunkSize) * files[i].ObjectFile->GlobalTextSymbols;
            used[group] = used[group] || files[i].ObjectFile->TextSize > 0;
        }
        bool valid = rounded(total[0]) > kBaseMinSize && rounded(total[0]) <= kBaseMaxSize;
        bool gap = false;
        for (int group = 1; group <= kMaxOverlayNumber; ++group) {
            valid = valid && rounded(total[group]) <= kOverlayMaxSize && !(gap && used[group]);
            gap = gap || !used[group];
        }
        // Enumerated in the order of the tie-break, so only a strictly better one replaces.
        if (valid && (!answer.Found || moves < answer.Moves ||
                      (moves == answer.Moves && rounded(total[0]) > answer.BaseEffective))) {
            answer = {true, moves, rounded(total[0])};
            best = choice;
        }
        // The next assignment: the last file counts fastest, skipping its own group.
        bool done = true;
        for (std::size_t i = n; i-- > 0;) {
            int& c = choice[i];
            c = c + 1 == files[i].Home ? c + 2 : c + 1;
            if (c <= top) {
                done = false;
                break;
            }
            c = -1;
        }
        if (done)
            break;
    }
    if (!answer.Found)
        return answer;

    for (int group = 1; group <= kMaxOverlayNumber; ++group) {
        bool arrives = false;
        for (std::size_t i = 0; i < n; ++i)
            arrives = arrives || best[i] == group;
        if (!groups[group] && arrives) {
            makefile.Overlays.push_back(std::make_unique<TOverlay>("OV" + std::to_string(group)));
            groups[group] = makefile.Overlays.back().get();
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (best[i] >= 0)
            if (auto& list = groups[files[i].Home]->ObjectFiles;
                std::find(list.begin(), list.end(), files[i].ObjectFile) != list.end())
                list.erase(std::find(list.begin(), list.end(), files[i].ObjectFile));
    for (const auto& objectFile : makefile.ObjectFiles)
        for (std::size_t i = 0; i < n; ++i)
            if (files[i].ObjectFile == objectFile.get() && best[i] >= 0)
                groups[best[i]]->ObjectFiles.push_back(objectFile.get());
    return answer;
}

} // namespace fixture
