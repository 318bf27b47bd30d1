#pragma once

// For the tests: packing done the plain way, one move at a time through ChooseObjectToMove,
// MoveObjectFile and NewOverlayName, measuring every group afresh for every step. The packer
// must do exactly what this does.

#include "Exception.h"
#include "MakefileU.h"

inline void ReferencePack(TMakefile& makefile) {
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = true;
    makefile.FindObjectFile(QStringLiteral("scb.o"), true)->Movable = false;

    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        TOverlay& from = *makefile.Overlays[position];
        while (from.Packable && makefile.EffectiveSize(from) > from.MaxSize) {
            TObjectFile* objectFile = makefile.ChooseObjectToMove(from);
            if (!objectFile)
                RaiseError(TMakefile::kNothingLeftToMove, {from.Name});
            bool moved = false;
            for (std::size_t next = position + 1; !moved && next < makefile.Overlays.size();
                 ++next) {
                TOverlay& to = *makefile.Overlays[next];
                if (to.Packable && makefile.EffectiveSize(to) + objectFile->TextSize < to.MaxSize) {
                    makefile.MoveObjectFile(objectFile, from, to);
                    moved = true;
                }
            }
            if (!moved) {
                auto overlay = std::make_unique<TOverlay>(makefile.NewOverlayName());
                if (makefile.EffectiveSize(*overlay) + objectFile->TextSize < overlay->MaxSize) {
                    makefile.Overlays.push_back(std::move(overlay));
                    makefile.MoveObjectFile(objectFile, from, *makefile.Overlays.back());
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
