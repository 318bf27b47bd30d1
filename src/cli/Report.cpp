#include "Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

/// Columns of a bar that stand for a group's whole limit.
constexpr int kBarWidth = 48;

/// A bar of `effective` bytes against `limit`: "#" for what is used, "." for what is free,
/// and "!" for what is over, cut at twice the limit.
QString Bar(qint64 effective, qint64 limit) {
    const auto columns = [limit](qint64 bytes) {
        return int(
            qBound(qint64(0), (bytes * kBarWidth + limit - 1) / limit, qint64(2 * kBarWidth)));
    };
    const int used = qMin(columns(effective), kBarWidth);
    const int over = columns(effective) - used;
    return u'[' + QString(used, u'#') + QString(kBarWidth - used, u'.') + u']' +
           QString(over, u'!');
}

QString OverlayMap(const TMakefile& makefile) {
    QString map = QStringLiteral("\nOverlay map (each bar is the group's limit; CONF and NCONF "
                                 "against %1 bytes):\n")
                      .arg(kOverlayMaxSize);
    TEffectiveSizes sizes(makefile);
    for (const auto& overlay : makefile.Overlays) {
        const qint64 effective = sizes.Of(*overlay);
        const qint64 limit = overlay->Packable ? overlay->MaxSize : kOverlayMaxSize;
        map += overlay->Name.leftJustified(6) + u' ' + Bar(effective, limit) + u' ' +
               QString::number(effective) + u'\n';
    }
    return map;
}

} // namespace

QString FormatReport(const TMakefile& makefile, const std::vector<const TOverlay*>& startGroups,
                     const std::vector<TWarning>& warnings) {
    const QList<int> widths = {8, 7, 10, 10, 10, 6, 11};
    QString report = Row({QStringLiteral("group"), QStringLiteral("objects"), QStringLiteral("sum"),
                          QStringLiteral("before"), QStringLiteral("effective"),
                          QStringLiteral("limit"), QStringLiteral("free/over")},
                         widths);
    TEffectiveSizes sizes(makefile);
    const std::vector<qint64> before = EffectiveSizesBefore(makefile, startGroups);
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const TOverlay* overlay = makefile.Overlays[position].get();
        const qint64 effective = sizes.Of(*overlay);
        const bool limited = overlay->Packable;
        report += Row({overlay->Name, QString::number(overlay->ObjectFiles.size()),
                       QString::number(overlay->SumOfSizes()), QString::number(before[position]),
                       QString::number(effective),
                       limited ? QString::number(overlay->MaxSize) : QStringLiteral("-"),
                       limited ? FreeOrOver(effective, overlay->MaxSize) : QStringLiteral("-")},
                      widths);
    }

    const std::vector<TMove> moves = MovesOf(makefile, startGroups);
    if (moves.empty())
        report += QStringLiteral("\nNo object file moved.\n");
    else
        report += QStringLiteral("\nMoved object files:\n");
    const QList<int> moveWidths = {24, 7, 8, 8};
    if (!moves.empty())
        report += Row({QStringLiteral("object"), QStringLiteral("size"), QStringLiteral("from"),
                       QStringLiteral("to")},
                      moveWidths);
    for (const TMove& move : moves)
        report += Row({move.ObjectFile->Name, QString::number(move.ObjectFile->TextSize),
                       move.From->Name, move.To->Name},
                      moveWidths);

    report +=
        warnings.empty() ? QStringLiteral("\nNo warnings.\n") : QStringLiteral("\nWarnings:\n");
    for (const TWarning& warning : warnings)
        report += QStringLiteral("  ") + warning.Message + u'\n';
    return report + OverlayMap(makefile);
}

QByteArray FormatJsonReport(const TMakefile& makefile,
                            const std::vector<const TOverlay*>& startGroups,
                            const std::vector<TWarning>& warnings) {
    QJsonArray groups;
    TEffectiveSizes sizes(makefile);
    for (const auto& overlay : makefile.Overlays) {
        QJsonArray objects;
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            objects.append(QJsonObject{{QStringLiteral("name"), objectFile->Name},
                                       {QStringLiteral("size"), objectFile->TextSize}});
        groups.append(
            QJsonObject{{QStringLiteral("name"), overlay->Name},
                        {QStringLiteral("objects"), objects},
                        {QStringLiteral("sum"), overlay->SumOfSizes()},
                        {QStringLiteral("effective"), sizes.Of(*overlay)},
                        {QStringLiteral("limit"),
                         overlay->Packable ? QJsonValue(overlay->MaxSize) : QJsonValue()}});
    }
    QJsonArray moves;
    for (const TMove& move : MovesOf(makefile, startGroups))
        moves.append(QJsonObject{{QStringLiteral("object"), move.ObjectFile->Name},
                                 {QStringLiteral("size"), move.ObjectFile->TextSize},
                                 {QStringLiteral("from"), move.From->Name},
                                 {QStringLiteral("to"), move.To->Name}});
    QJsonArray warningList;
    for (const TWarning& warning : warnings)
        warningList.append(QJsonObject{{QStringLiteral("kind"), warning.Kind},
                                       {QStringLiteral("message"), warning.Message}});
    const QJsonObject report{{QStringLiteral("groups"), groups},
                             {QStringLiteral("moves"), moves},
                             {QStringLiteral("warnings"), warningList}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
