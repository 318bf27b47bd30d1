#include "Report.h"

namespace {

QString Row(const QStringList& cells, const QList<int>& widths) {
    QString row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += QStringLiteral("  ");
        // The first column is a name and reads best left-aligned; the others are numbers.
        row += i == 0 ? cells[i].leftJustified(widths[i]) : cells[i].rightJustified(widths[i]);
    }
    return row.trimmed() + u'\n';
}

QString FreeOrOver(qint64 effective, qint32 limit) {
    return effective <= limit ? QStringLiteral("%1 free").arg(limit - effective)
                              : QStringLiteral("%1 over").arg(effective - limit);
}

/// The effective size that `overlay` had before packing, with the object files it held then.
qint64 EffectiveSizeBefore(const TMakefile& makefile, const TOverlay& overlay,
                           const std::vector<const TOverlay*>& startGroups) {
    TOverlay before(overlay.Name);
    for (std::size_t i = 0; i < makefile.ObjectFiles.size() && i < startGroups.size(); ++i)
        if (startGroups[i] == &overlay)
            before.ObjectFiles.append(makefile.ObjectFiles[i].get());
    return makefile.EffectiveSize(before);
}

} // namespace

QString FormatReport(const TMakefile& makefile, const std::vector<const TOverlay*>& startGroups) {
    const QList<int> widths = {8, 7, 10, 10, 10, 6, 11};
    QString report = Row({QStringLiteral("group"), QStringLiteral("objects"), QStringLiteral("sum"),
                          QStringLiteral("before"), QStringLiteral("effective"),
                          QStringLiteral("limit"), QStringLiteral("free/over")},
                         widths);
    for (const auto& overlay : makefile.Overlays) {
        const qint64 effective = makefile.EffectiveSize(*overlay);
        const bool limited = overlay->Packable;
        report += Row({overlay->Name, QString::number(overlay->ObjectFiles.size()),
                       QString::number(overlay->SumOfSizes()),
                       QString::number(EffectiveSizeBefore(makefile, *overlay, startGroups)),
                       QString::number(effective),
                       limited ? QString::number(overlay->MaxSize) : QStringLiteral("-"),
                       limited ? FreeOrOver(effective, overlay->MaxSize) : QStringLiteral("-")},
                      widths);
    }

    const std::vector<TMove> moves = MovesOf(makefile, startGroups);
    if (moves.empty())
        return report + QStringLiteral("\nNo object file moved.\n");
    report += QStringLiteral("\nMoved object files:\n");
    const QList<int> moveWidths = {24, 7, 8, 8};
    report += Row({QStringLiteral("object"), QStringLiteral("size"), QStringLiteral("from"),
                   QStringLiteral("to")},
                  moveWidths);
    for (const TMove& move : moves)
        report += Row({move.ObjectFile->Name, QString::number(move.ObjectFile->TextSize),
                       move.From->Name, move.To->Name},
                      moveWidths);
    return report;
}
