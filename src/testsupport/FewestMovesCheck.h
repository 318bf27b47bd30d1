#pragma once

// For the tests and the fuzz target: whether a model is a valid fewest-moves packing of what
// it was before, checked on the model itself, without the search's own representation.

#include "MakefileU.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <utility>
#include <vector>

namespace fixture {

/// The groups of a model before packing, in order, with their object files.
using TStartLayout = std::vector<std::pair<QString, QList<TObjectFile*>>>;

/// The groups of `makefile` as they are now.
inline TStartLayout StartLayout(const TMakefile& makefile) {
    TStartLayout layout;
    for (const auto& overlay : makefile.Overlays)
        layout.emplace_back(overlay->Name, overlay->ObjectFiles);
    return layout;
}

/// The number of OV1 ... OV15, 0 for BASE; -1 for any other name.
inline int PackingGroupOf(const QString& name) {
    if (name == u"BASE")
        return 0;
    for (int number = 1; number <= kMaxOverlayNumber; ++number)
        if (name == QStringLiteral("OV%1").arg(number))
            return number;
    return -1;
}

/// The name of the group in `start` of each object file.
inline QHash<const TObjectFile*, QString> StartGroups(const TStartLayout& start) {
    QHash<const TObjectFile*, QString> groups;
    for (const auto& [name, files] : start)
        for (const TObjectFile* objectFile : files)
            groups.insert(objectFile, name);
    return groups;
}

/// The object files of `makefile` that ended in another group than in `start`.
inline int MovesFrom(const TMakefile& makefile, const TStartLayout& start) {
    const QHash<const TObjectFile*, QString> startGroup = StartGroups(start);
    int moves = 0;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            moves += startGroup.value(objectFile) != overlay->Name;
    return moves;
}

/// The first thing that makes `makefile` no valid packing of `start` by the fewest-moves
/// rules, or an empty text: limits, overlay numbers without gaps, fixed files (pinned ones
/// too) and groups
/// unchanged, stayers in order before arrivals in Makefile order, new groups appended by
/// number, every object file in one group.
inline QString FewestMovesFault(const TMakefile& makefile, const TStartLayout& start) {
    if (makefile.Overlays.size() < start.size())
        return QStringLiteral("groups were removed");
    QHash<const TObjectFile*, std::size_t> index;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size(); ++i)
        index.insert(makefile.ObjectFiles[i].get(), i);
    const TObjectFile* pinned = makefile.FindObjectFile(QStringLiteral("scb.o"), false);
    const QHash<const TObjectFile*, QString> startGroup = StartGroups(start);

    QSet<const TObjectFile*> seen;
    bool gap = false;
    bool used[kMaxOverlayNumber + 1] = {};
    int lastNew = 0;
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const TOverlay& overlay = *makefile.Overlays[position];
        const int group = PackingGroupOf(overlay.Name);
        if (position < start.size()) {
            if (overlay.Name != start[position].first)
                return QStringLiteral("group %1 changed its place").arg(overlay.Name);
        } else if (group < 1 || group <= lastNew) {
            return QStringLiteral("new group %1 out of number order").arg(overlay.Name);
        } else {
            lastNew = group;
        }
        const QList<TObjectFile*> before =
            position < start.size() ? start[position].second : QList<TObjectFile*>();
        // The stayers in their order, then the arrivals in Makefile order.
        qsizetype stayers = 0;
        for (TObjectFile* objectFile : before)
            if (overlay.ObjectFiles.contains(objectFile)) {
                if (overlay.ObjectFiles.value(stayers++) != objectFile)
                    return QStringLiteral("the files that stayed in %1 lost their order")
                        .arg(overlay.Name);
            } else if (group < 0 || objectFile == pinned || objectFile->TextSize == 0 ||
                       makefile.Pins.contains(objectFile->Name)) {
                return QStringLiteral("%1 left %2").arg(objectFile->Name, overlay.Name);
            }
        for (qsizetype i = stayers; i < overlay.ObjectFiles.size(); ++i) {
            const TObjectFile* objectFile = overlay.ObjectFiles[i];
            if (before.contains(objectFile) || group < 0 ||
                PackingGroupOf(startGroup.value(objectFile)) < 0)
                return QStringLiteral("%1 arrived in %2").arg(objectFile->Name, overlay.Name);
            if (i > stayers && index.value(overlay.ObjectFiles[i - 1]) > index.value(objectFile))
                return QStringLiteral("arrivals in %1 out of Makefile order").arg(overlay.Name);
        }
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            if (seen.contains(objectFile) || !index.contains(objectFile))
                return QStringLiteral("%1 is not in exactly one group").arg(objectFile->Name);
            seen.insert(objectFile);
            if (group > 0 && objectFile->TextSize > 0)
                used[group] = true;
        }
        const qint64 effective = makefile.EffectiveSize(overlay);
        if (group == 0 && (effective <= kBaseMinSize || effective > kBaseMaxSize))
            return QStringLiteral("BASE is %1 bytes").arg(effective);
        if (group > 0 && effective > kOverlayMaxSize)
            return QStringLiteral("%1 is %2 bytes").arg(overlay.Name).arg(effective);
    }
    if (seen.size() != qsizetype(makefile.ObjectFiles.size()))
        return QStringLiteral("object files were lost");
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        if (!used[number])
            gap = true;
        else if (gap)
            return QStringLiteral("OV%1 is used after an empty overlay").arg(number);
    }
    return QString();
}

} // namespace fixture
