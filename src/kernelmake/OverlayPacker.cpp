// Moving object files out of over-full groups into later or new groups.

#include "MakefileU.h"

#include "Exception.h"

#include <algorithm>

void TMakefile::PackOverlays() {
    for (const auto& objectFile : ObjectFiles)
        objectFile->Movable = true;
    FindObjectFile(QStringLiteral("scb.o"), true)->Movable = false;

    // Groups appended while packing are visited too: the size is read before every step.
    for (std::size_t position = 0; position < Overlays.size(); ++position) {
        TOverlay& overlay = *Overlays[position];
        while (overlay.Packable && EffectiveSize(overlay) > overlay.MaxSize) {
            TObjectFile* objectFile = ChooseObjectToMove(overlay);
            if (!objectFile)
                RaiseError(u"Can remove no more object files from overlay \"%s\"?!",
                           {overlay.Name});
            if (!MoveToLaterGroup(objectFile, position) && !MoveToNewGroup(objectFile, overlay))
                objectFile->Movable = false;
        }
    }
}

bool TMakefile::MoveToLaterGroup(TObjectFile* objectFile, std::size_t position) {
    TOverlay& from = *Overlays[position];
    for (std::size_t next = position + 1; next < Overlays.size(); ++next) {
        TOverlay& to = *Overlays[next];
        // Strict: a group filled exactly to its maximum takes nothing more.
        if (to.Packable && EffectiveSize(to) + objectFile->TextSize < to.MaxSize) {
            MoveObjectFile(objectFile, from, to);
            return true;
        }
    }
    return false;
}

bool TMakefile::MoveToNewGroup(TObjectFile* objectFile, TOverlay& from) {
    // The name is taken first: with every name in use the run ends here, fit or not.
    auto overlay = std::make_unique<TOverlay>(NewOverlayName());
    if (EffectiveSize(*overlay) + objectFile->TextSize >= overlay->MaxSize)
        return false;
    Overlays.push_back(std::move(overlay));
    MoveObjectFile(objectFile, from, *Overlays.back());
    return true;
}

TObjectFile* TMakefile::ChooseObjectToMove(const TOverlay& overlay) const {
    const qint64 effective = EffectiveSize(overlay);

    // Pass 1: the smallest file whose removal brings the group within its maximum without
    // taking it below its minimum; the first of equal ones.
    TObjectFile* choice = nullptr;
    for (TObjectFile* objectFile : overlay.ObjectFiles) {
        const qint64 remaining = effective - objectFile->TextSize;
        if (objectFile->Movable && remaining >= overlay.MinSize && remaining <= overlay.MaxSize &&
            (!choice || objectFile->TextSize < choice->TextSize))
            choice = objectFile;
    }
    if (choice)
        return choice;

    // Pass 2: the largest movable file; the first of equal ones.
    for (TObjectFile* objectFile : overlay.ObjectFiles)
        if (objectFile->Movable && (!choice || objectFile->TextSize > choice->TextSize))
            choice = objectFile;
    return choice;
}

QString TMakefile::NewOverlayName() const {
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        const QString name = QStringLiteral("OV%1").arg(number);
        if (!FindOverlay(name, false))
            return name;
    }
    RaiseError(u"Could not create new overlay name");
}

void TMakefile::MoveObjectFile(TObjectFile* objectFile, TOverlay& from, TOverlay& to) {
    const qsizetype index = from.ObjectFiles.indexOf(objectFile);
    if (index < 0)
        RaiseError(u"objectfile \"%s\" not in overlay \"%s\"", {objectFile->Name, from.Name});
    if (to.ObjectFiles.contains(objectFile))
        RaiseError(u"objectfile \"%s\" already in overlay \"%s\"", {objectFile->Name, to.Name});
    from.ObjectFiles.removeAt(index);
    to.ObjectFiles.append(objectFile);
}
