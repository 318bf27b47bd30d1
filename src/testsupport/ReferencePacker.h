#pragma once

// For the tests: packing done the plain way, one move at a time through ChooseObjectToMove,
// MoveObjectFile and NewOverlayName, measuring every group afresh for every step. The packer
// must do exactly what this does.

/// What `objectFile` coming from `from` adds to the effective size of `to` before rounding: its
/// text, and coming into BASE out of an overlay less the thunks that it no longer costs.
inline qint64 ReferenceGrowth(const TObjectFile& objectFile, const TOverlay& from,
                              const TOverlay& to) {
    const bool thunksGo = to.Name == u"BASE" && OverlayNumber(from.Name) > 0;
    return objectFile.TextSize - (thunksGo ? qint64(kThunkSize) * objectFile.GlobalTextSymbols : 0);
}

#include "Exception.h"
#include "MakefileU.h"
#include "OverlayPacker.h"

inline void ReferencePack(TMakefile& makefile) {
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = true;
    makefile.FindObjectFile(QStringLiteral("scb.o"), true)->Movable = false;

    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        TOverlay& from = *makefile.Overlays[position];
        while (from.Packable && makefile.EffectiveSize(from) > from.MaxSize) {
            TObjectFile* objectFile = ChooseObjectToMove(makefile, from);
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
