#include "OverlayMapModel.h"

#include "EngineStrings.h"
#include "Exception.h"
#include "Request.h"

#include <QHash>

#include <algorithm>

namespace {

/// A warning as one item of the map's list: it begins with a capital letter, as the hint does
/// (the engine's messages go into the middle of report lines and begin with a small one). A
/// message may also begin with a name as written ("ufs_syscalls.o and ..."), which stays as it
/// is: only a first word of letters alone is a word of the sentence.
QString AsSentence(QString message) {
    const QStringView first = QStringView(message).left(message.indexOf(u' '));
    const bool word = !first.isEmpty() &&
                      std::all_of(first.begin(), first.end(), [](QChar c) { return c.isLetter(); });
    if (word && message.front().isLower())
        message.front() = message.front().toUpper();
    return message;
}

} // namespace

QString PinsInTheWayHintText(const QStringList& names) {
    return AsSentence(FromEngine(PinsInTheWayText(ToEngine(names)))) + u'.';
}

QString FewestMovesHintText(int moves) {
    return FromEngine(SearchHintText("Ticking \"Fewest moves\"", moves)) + u'.';
}

QString ResultStateText(const TPackSummary& summary) {
    const qsizetype warnings = qsizetype(summary.Warnings.size());
    QStringList parts{warnings == 0 ? QStringLiteral("No warnings")
                                    : FromEngine(CountText(warnings, "warning", "warnings"))};
    if (ResultRefused(summary))
        parts.append(QStringLiteral("refused"));
    const TPackingRun& packing = summary.Packing;
    if (packing.Strategy == TPackStrategy::FewestMoves) {
        // Short for the words of PackingText, which the tooltip gives whole.
        const TProof proof = ProofOf(packing, qsizetype(summary.Moves.size()));
        // Not proven: the gap, as short as the badge needs it ("9 moves, at least 8 needed").
        parts.append(proof == TProof::Optimal ? QStringLiteral("fewest moves proven optimal")
                     : proof == TProof::MovesMinimal
                         ? QStringLiteral("moves proven minimal")
                         : FromEngine(FormatMessage(
                               "%s, at least %d needed",
                               {CountText(qsizetype(summary.Moves.size()), "move", "moves"),
                                packing.LowerBound})));
    }
    return parts.join(QStringLiteral("; "));
}

QString ResultStateToolTip(const TPackSummary& summary) {
    QStringList lines{ResultStateText(summary), FromEngine(PackingText(summary))};
    if (KernelRefuses(summary.Warnings))
        lines.append(QStringLiteral("The kernel refuses this packing."));
    else if (LinkerStopsAnyway(summary.Warnings))
        lines.append(QStringLiteral("The linker stops whatever the packing."));
    for (const TWarning& warning : summary.Warnings)
        lines.append(QStringLiteral("\u2022 ") + AsSentence(FromEngine(warning.Message)));
    return lines.join(u'\n');
}

bool ResultRefused(const TPackSummary& summary) {
    return KernelRefuses(summary.Warnings) || LinkerStopsAnyway(summary.Warnings);
}

TOverlayMap BuildOverlayMap(const TPackSummary& summary) {
    TOverlayMap map;
    map.Packing = FromEngine(PackingText(summary));
    QHash<const TObjectFile*, const TOverlay*> movedFrom;
    for (const TMove& move : summary.Moves) {
        movedFrom.insert(move.ObjectFile, move.From);
        // Filled in one pass: a name may hold "%1" or "%2" itself.
        map.Moves.append(FromEngine(FormatMessage(
            "%s (%d bytes): %s \u2192 %s",
            {move.ObjectFile->Name, move.ObjectFile->TextSize, move.From->Name, move.To->Name})));
    }
    for (const TWarning& warning : summary.Warnings)
        map.Warnings.append(AsSentence(FromEngine(warning.Message)));
    if (summary.HintMoves)
        map.Warnings.append(FewestMovesHintText(*summary.HintMoves));

    const TStringSet pins(summary.Pins.cbegin(), summary.Pins.cend());
    for (const TGroupFigures& group : summary.Groups) {
        const TOverlay& overlay = *group.Overlay;
        TMapRow row;
        row.Name = FromEngine(overlay.Name);
        row.Effective = group.Effective;
        row.Limit = group.Limit;
        row.DrawingLimit = group.DrawingLimit;
        row.Minimum = group.Minimum;
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            const TOverlay* from = movedFrom.value(objectFile);
            row.Segments.push_back({FromEngine(objectFile->Name), objectFile->TextSize,
                                    TMapSegment::ObjectFile, from != nullptr,
                                    from ? FromEngine(from->Name) : QString()});
            row.Segments.back().Pinned = pins.count(objectFile->Name) > 0;
        }
        if (overlay.Kind == TGroupKind::Base) {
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
