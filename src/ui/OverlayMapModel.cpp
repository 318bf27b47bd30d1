#include "OverlayMapModel.h"

#include "Exception.h"
#include "Request.h"

#include <QHash>

namespace {

/// A warning as one item of the map's list: it begins with a capital letter, as the hint does
/// (the engine's messages go into the middle of report lines and begin with a small one).
/// Every message that begins with a small letter begins with a word, never with a file name.
QString AsSentence(QString message) {
    if (!message.isEmpty() && message.front().isLower())
        message.front() = message.front().toUpper();
    return message;
}

} // namespace

QString PinsInTheWayHintText(const QStringList& names) {
    return AsSentence(PinsInTheWayText(names)) + u'.';
}

QString FewestMovesHintText(int moves) {
    return SearchHintText(u"Ticking \"Fewest moves\"", moves) + u'.';
}

QString ResultStateText(const TPackSummary& summary) {
    const qsizetype warnings = qsizetype(summary.Warnings.size());
    QStringList parts{warnings == 0 ? QStringLiteral("No warnings")
                                    : CountText(warnings, u"warning", u"warnings")};
    if (KernelRefuses(summary.Warnings))
        parts.append(QStringLiteral("the kernel refuses it"));
    const TPackingRun& packing = summary.Packing;
    if (packing.Strategy == TPackStrategy::FewestMoves) {
        // In the words of PackingText, shortened to fit beside "Show overlay map".
        const TProof proof = ProofOf(packing, qsizetype(summary.Moves.size()));
        parts.append(proof == TProof::Optimal ? QStringLiteral("fewest moves proven optimal")
                     : proof == TProof::MovesMinimal
                         ? QStringLiteral("fewest moves proven, not the fill of BASE")
                         : QStringLiteral("fewest moves not proven optimal"));
    }
    return parts.join(QStringLiteral("; "));
}

TOverlayMap BuildOverlayMap(const TPackSummary& summary) {
    TOverlayMap map;
    map.Packing = PackingText(summary);
    QHash<const TObjectFile*, const TOverlay*> movedFrom;
    for (const TMove& move : summary.Moves) {
        movedFrom.insert(move.ObjectFile, move.From);
        // Filled in one pass: a name may hold "%1" or "%2" itself.
        map.Moves.append(FormatMessage(
            u"%s (%d bytes): %s \u2192 %s",
            {move.ObjectFile->Name, move.ObjectFile->TextSize, move.From->Name, move.To->Name}));
    }
    for (const TWarning& warning : summary.Warnings)
        map.Warnings.append(AsSentence(warning.Message));
    if (summary.HintMoves)
        map.Warnings.append(FewestMovesHintText(*summary.HintMoves));

    const TStringSet pins(summary.Pins.cbegin(), summary.Pins.cend());
    for (const TGroupFigures& group : summary.Groups) {
        const TOverlay& overlay = *group.Overlay;
        TMapRow row;
        row.Name = overlay.Name;
        row.Effective = group.Effective;
        row.Limit = group.Limit;
        row.DrawingLimit = group.DrawingLimit;
        row.Minimum = group.Minimum;
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            const TOverlay* from = movedFrom.value(objectFile);
            row.Segments.push_back({objectFile->Name, objectFile->TextSize, TMapSegment::ObjectFile,
                                    from != nullptr, from ? from->Name : QString()});
            row.Segments.back().Pinned = pins.count(objectFile->Name) > 0;
        }
        if (overlay.Name == u"BASE") {
            row.Segments.push_back(
                {QStringLiteral("CONF"), summary.ConfSum, TMapSegment::ConfGroup, false, {}});
            // With nm lines the enlargement splits into the part that no layout changes and the
            // thunks of the overlays' global text symbols.
            const bool thunks = summary.BaseModel.SymbolsKnown;
            row.Segments.push_back(
                {thunks ? QStringLiteral("constant") : QStringLiteral("enlargement"),
                 thunks ? summary.BaseConstant : summary.Enlargement,
                 TMapSegment::Enlargement,
                 false,
                 {}});
            if (thunks)
                row.Segments.push_back({QStringLiteral("thunks"),
                                        summary.ThunkBytesAfter,
                                        TMapSegment::Thunks,
                                        false,
                                        {}});
        }
        map.Rows.push_back(std::move(row));
    }
    return map;
}
