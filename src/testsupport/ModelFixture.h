#pragma once

// Helpers for the tests of the model: a compact way to write a model down and to read it back.

#include "MakefileU.h"
#include "MessageOf.h"

#include <QStringList>

namespace fixture {

/// Builds a model from a compact text: groups separated by "|", each "NAME: file=size ...", or
/// "file=size:symbols" for a file with global text symbols. "NAME:" alone is a group without
/// object files. The layout built is the layout as read: its thunks are ThunkBytesAsRead.
inline void Build(TMakefile& makefile, const QString& groups, qint32 enlargement = 4200) {
    makefile.Clear();
    for (const QString& group : groups.split(u'|')) {
        const QStringList words = group.simplified().split(u' ', Qt::SkipEmptyParts);
        QString name = words.value(0);
        name.chop(1);
        makefile.Overlays.push_back(std::make_unique<TOverlay>(name));
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QStringList pair = words[i].split(u'=');
            const QStringList figures = pair.value(1).split(u':');
            makefile.AddObjectFile(*makefile.Overlays.back(), pair[0], figures[0].toInt())
                ->GlobalTextSymbols = figures.value(1).toInt();
        }
    }
    makefile.Enlargement = enlargement;
    makefile.ThunkBytesAsRead = makefile.ThunkBytes();
}

/// A size listing that names every object file of `makefile` once, with its size.
inline TextLines FullListing(const TMakefile& makefile) {
    TextLines listing{QStringLiteral("text data bss dec hex")};
    for (const auto& objectFile : makefile.ObjectFiles)
        listing.append(
            QStringLiteral("%1 0 0 0 0 %2").arg(objectFile->TextSize).arg(objectFile->Name));
    return listing;
}

/// The groups of `makefile` in the same compact form, without sizes.
inline QString Layout(const TMakefile& makefile) {
    QStringList groups;
    for (const auto& overlay : makefile.Overlays) {
        QString group = overlay->Name + u':';
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            group += u' ' + objectFile->Name;
        groups.append(group);
    }
    return groups.join(QStringLiteral(" | "));
}

} // namespace fixture
