#include "OverlayMapModel.h"

#include "Exception.h"
#include "Moves.h"

#include <QHash>

TOverlayMap BuildOverlayMap(const TMakefile& makefile,
                            const std::vector<const TOverlay*>& startGroups,
                            const std::vector<TWarning>& warnings) {
    TOverlayMap map;
    QHash<const TObjectFile*, const TOverlay*> movedFrom;
    for (const TMove& move : MovesOf(makefile, startGroups)) {
        movedFrom.insert(move.ObjectFile, move.From);
        // Filled in one pass: a name may hold "%1" or "%2" itself.
        map.Moves.append(FormatMessage(
            u"%s (%d bytes): %s \u2192 %s",
            {move.ObjectFile->Name, move.ObjectFile->TextSize, move.From->Name, move.To->Name}));
    }
    for (const TWarning& warning : warnings)
        map.Warnings.append(warning.Message);

    TEffectiveSizes sizes(makefile);
    for (const auto& overlay : makefile.Overlays) {
        TMapRow row;
        row.Name = overlay->Name;
        row.Effective = sizes.Of(*overlay);
        row.Limit = overlay->Packable ? overlay->MaxSize : 0;
        row.Minimum = overlay->MinSize;
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            const TOverlay* from = movedFrom.value(objectFile);
            row.Segments.push_back({objectFile->Name, objectFile->TextSize, TMapSegment::ObjectFile,
                                    from != nullptr, from ? from->Name : QString()});
        }
        if (overlay->Name == u"BASE") {
            row.Segments.push_back(
                {QStringLiteral("CONF"), sizes.ConfSum(), TMapSegment::ConfGroup, false, {}});
            row.Segments.push_back({QStringLiteral("enlargement"),
                                    makefile.Enlargement,
                                    TMapSegment::Enlargement,
                                    false,
                                    {}});
        }
        map.Rows.push_back(std::move(row));
    }
    return map;
}
