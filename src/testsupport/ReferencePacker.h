#pragma once

// For the tests: packing done the plain way, one move at a time, choosing by a walk over the
// group's files and measuring every group afresh for every step. The packer must do exactly
// what this does.

#include "Exception.h"
#include "MakefileU.h"
#include "OverlayPacker.h"

#include <algorithm>
#include <string>

/// What `objectFile` coming from `from` adds to the effective size of `to` before rounding: its
/// text, and coming into BASE out of an overlay less the thunks that it no longer costs.
inline std::int64_t ReferenceGrowth(const TObjectFile& objectFile, const TOverlay& from,
                                    const TOverlay& to) {
    const bool thunksGo = to.Kind == TGroupKind::Base && from.Number > 0;
    return objectFile.TextSize -
           (thunksGo ? std::int64_t(kThunkSize) * objectFile.GlobalTextSymbols : 0);
}

/// How much `objectFile` leaving `overlay` for an overlay lowers the group's effective size.
inline std::int64_t ReferenceSaving(const TObjectFile& objectFile, const TOverlay& overlay) {
    const std::int64_t thunks =
        overlay.Name == "BASE" ? std::int64_t(kThunkSize) * objectFile.GlobalTextSymbols : 0;
    return objectFile.TextSize - thunks;
}

/// The object file that should leave the over-full group `overlay` of `makefile`, by a walk over
/// its files; none when the group holds no movable object file.
inline TObjectFile* ReferenceChoice(const TMakefile& makefile, const TOverlay& overlay) {
    const std::int64_t effective = makefile.EffectiveSize(overlay);

    // Pass 1: the file of the smallest saving whose removal brings the group within its maximum
    // without taking it below its minimum; the first of equal ones.
    TObjectFile* choice = nullptr;
    std::int64_t chosenSaving = 0;
    for (TObjectFile* objectFile : overlay.ObjectFiles) {
        const std::int64_t saving = ReferenceSaving(*objectFile, overlay);
        const std::int64_t remaining = effective - saving;
        if (objectFile->Movable && remaining >= overlay.MinSize && remaining <= overlay.MaxSize &&
            (!choice || saving < chosenSaving)) {
            choice = objectFile;
            chosenSaving = saving;
        }
    }
    if (choice)
        return choice;

    // Pass 2: the movable file of the largest saving; the first of equal ones.
    for (TObjectFile* objectFile : overlay.ObjectFiles) {
        const std::int64_t saving = ReferenceSaving(*objectFile, overlay);
        if (objectFile->Movable && (!choice || saving > chosenSaving)) {
            choice = objectFile;
            chosenSaving = saving;
        }
    }
    return choice;
}

/// Takes `objectFile` out of `from` and appends it to `to`. Raises when it is not in `from` or
/// already in `to`.
inline void MoveObjectFile(TObjectFile* objectFile, TOverlay& from, TOverlay& to) {
    const auto found = std::find(from.ObjectFiles.begin(), from.ObjectFiles.end(), objectFile);
    if (found == from.ObjectFiles.end())
        RaiseError("objectfile \"%s\" not in overlay \"%s\"", {objectFile->Name, from.Name});
    if (std::find(to.ObjectFiles.begin(), to.ObjectFiles.end(), objectFile) != to.ObjectFiles.end())
        RaiseError("objectfile \"%s\" already in overlay \"%s\"", {objectFile->Name, to.Name});
    from.ObjectFiles.erase(found);
    to.ObjectFiles.push_back(objectFile);
}

inline void ReferencePack(TMakefile& makefile) {
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = !Holds(makefile.Pins, objectFile->Name);
    makefile.FindObjectFile("scb.o", true)->Movable = false;

    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        TOverlay& from = *makefile.Overlays[position];
        while (from.Packable && makefile.EffectiveSize(from) > from.MaxSize) {
            TObjectFile* objectFile = ReferenceChoice(makefile, from);
            if (!objectFile)
                RaiseError(kNothingLeftToMove, {from.Name});
            bool moved = false;
            // Measured afresh for this step: the layout stays as it is until the move.
            TEffectiveSizes sizes(makefile);
            for (std::size_t next = position + 1; !moved && next < makefile.Overlays.size();
                 ++next) {
                TOverlay& to = *makefile.Overlays[next];
                if (to.Packable &&
                    sizes.Of(to) + ReferenceGrowth(*objectFile, from, to) < to.MaxSize) {
                    MoveObjectFile(objectFile, from, to);
                    moved = true;
                }
            }
            if (!moved) {
                auto overlay = std::make_unique<TOverlay>(NewOverlayName(makefile));
                if (makefile.EffectiveSize(*overlay) + objectFile->TextSize < overlay->MaxSize) {
                    makefile.Overlays.push_back(std::move(overlay));
                    MoveObjectFile(objectFile, from, *makefile.Overlays.back());
                    moved = true;
                }
            }
            if (!moved)
                objectFile->Movable = false;
        }
    }
}

/// The model in one line: groups with their object files, a "*" after each movable one.
inline std::string PackedState(const TMakefile& makefile) {
    std::string state;
    for (const auto& overlay : makefile.Overlays) {
        state += overlay->Name + ':';
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            state +=
                ' ' + objectFile->Name + (objectFile->Movable ? std::string("*") : std::string());
        state += std::string(" | ");
    }
    return state;
}
