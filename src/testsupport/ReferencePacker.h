#pragma once

// For the tests: packing done the plain way, one move at a time, choosing by a walk over the
// group's files and measuring every group afresh for every step. The packer must do exactly
// what this does.

#include "Exception.h"
#include "MakefileU.h"
#include "OverlayPacker.h"

/// What `objectFile` coming from `from` adds to the effective size of `to` before rounding: its
/// text, and coming into BASE out of an overlay less the thunks that it no longer costs.
inline qint64 ReferenceGrowth(const TObjectFile& objectFile, const TOverlay& from,
                              const TOverlay& to) {
    const bool thunksGo = to.Kind == TGroupKind::Base && from.Number > 0;
    return objectFile.TextSize - (thunksGo ? qint64(kThunkSize) * objectFile.GlobalTextSymbols : 0);
}

/// How much `objectFile` leaving `overlay` for an overlay lowers the group's effective size.
inline qint64 ReferenceSaving(const TObjectFile& objectFile, const TOverlay& overlay) {
    const qint64 thunks =
        overlay.Name == u"BASE" ? qint64(kThunkSize) * objectFile.GlobalTextSymbols : 0;
    return objectFile.TextSize - thunks;
}

/// The object file that should leave the over-full group `overlay` of `makefile`, by a walk over
/// its files; none when the group holds no movable object file.
inline TObjectFile* ReferenceChoice(const TMakefile& makefile, const TOverlay& overlay) {
    const qint64 effective = makefile.EffectiveSize(overlay);

    // Pass 1: the file of the smallest saving whose removal brings the group within its maximum
    // without taking it below its minimum; the first of equal ones.
    TObjectFile* choice = nullptr;
    qint64 chosenSaving = 0;
    for (TObjectFile* objectFile : overlay.ObjectFiles) {
        const qint64 saving = ReferenceSaving(*objectFile, overlay);
        const qint64 remaining = effective - saving;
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
        const qint64 saving = ReferenceSaving(*objectFile, overlay);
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
    const qsizetype index = from.ObjectFiles.indexOf(objectFile);
    if (index < 0)
        RaiseError(u"objectfile \"%s\" not in overlay \"%s\"", {objectFile->Name, from.Name});
    if (to.ObjectFiles.contains(objectFile))
        RaiseError(u"objectfile \"%s\" already in overlay \"%s\"", {objectFile->Name, to.Name});
    from.ObjectFiles.removeAt(index);
    to.ObjectFiles.append(objectFile);
}

inline void ReferencePack(TMakefile& makefile) {
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = !makefile.Pins.contains(objectFile->Name);
    makefile.FindObjectFile(QStringLiteral("scb.o"), true)->Movable = false;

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
inline QString PackedState(const TMakefile& makefile) {
    QString state;
    for (const auto& overlay : makefile.Overlays) {
        state += overlay->Name + u':';
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            state +=
                u' ' + objectFile->Name + (objectFile->Movable ? QStringLiteral("*") : QString());
        state += QStringLiteral(" | ");
    }
    return state;
}
