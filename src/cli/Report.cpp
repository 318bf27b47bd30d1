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

QString FreeOrOver(const TGroupFigures& group) {
    const qint64 free = group.Free();
    return free >= 0 ? QStringLiteral("%1 free").arg(free) : QStringLiteral("%1 over").arg(-free);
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

QString OverlayMap(const TPackSummary& summary) {
    QString map = QStringLiteral("\nOverlay map (each bar is the group's limit; CONF and NCONF "
                                 "against %1 bytes):\n")
                      .arg(kOverlayMaxSize);
    for (const TGroupFigures& group : summary.Groups)
        map += group.Overlay->Name.leftJustified(6) + u' ' +
               Bar(group.Effective, group.DrawingLimit) + u' ' + QString::number(group.Effective) +
               u'\n';
    return map;
}

/// The "search" object of `packing`: its moves and BASE before and after, each null where
/// there is none.
QJsonObject SearchObject(const TPackingRun& packing, const QJsonValue& moves,
                         const QJsonValue& baseBefore, const QJsonValue& baseAfter) {
    const bool rules = packing.Strategy == TPackStrategy::Rules;
    return {{QStringLiteral("strategy"),
             rules ? QStringLiteral("rules") : QStringLiteral("fewest-moves")},
            {QStringLiteral("proven"), packing.Proven},
            {QStringLiteral("moves"), moves},
            {QStringLiteral("lowerBound"), rules ? QJsonValue() : QJsonValue(packing.LowerBound)},
            {QStringLiteral("milliseconds"), packing.Milliseconds},
            {QStringLiteral("baseBefore"), baseBefore},
            {QStringLiteral("baseAfter"), baseAfter}};
}

QJsonObject SearchObject(const TPackSummary& summary) {
    const TGroupFigures* base = summary.Base();
    return SearchObject(summary.Packing, qint64(summary.Moves.size()),
                        base ? QJsonValue(base->EffectiveBefore) : QJsonValue(),
                        base ? QJsonValue(base->Effective) : QJsonValue());
}

QJsonObject BaseObject(const TPackSummary& summary) {
    const TBaseModel& model = summary.BaseModel;
    return {
        {QStringLiteral("model"),
         model.Linker ? QStringLiteral("linker") : QStringLiteral("enlargement")},
        {QStringLiteral("constant"), summary.BaseConstant},
        {QStringLiteral("calibrated"), model.UnixText.has_value()},
        {QStringLiteral("thunkBytes"),
         QJsonObject{{QStringLiteral("before"), summary.ThunkBytesBefore},
                     {QStringLiteral("after"), summary.ThunkBytesAfter}}},
        {QStringLiteral("unixText"), model.UnixText ? QJsonValue(*model.UnixText) : QJsonValue()}};
}

} // namespace

QString FormatReport(const TPackSummary& summary) {
    const QList<int> widths = {8, 7, 10, 10, 10, 6, 11};
    QString report = Row({QStringLiteral("group"), QStringLiteral("objects"), QStringLiteral("sum"),
                          QStringLiteral("before"), QStringLiteral("effective"),
                          QStringLiteral("limit"), QStringLiteral("free/over")},
                         widths);
    for (const TGroupFigures& group : summary.Groups) {
        const bool limited = group.Limit > 0;
        report += Row({group.Overlay->Name, QString::number(group.Overlay->ObjectFiles.size()),
                       QString::number(group.Sum), QString::number(group.EffectiveBefore),
                       QString::number(group.Effective),
                       limited ? QString::number(group.Limit) : QStringLiteral("-"),
                       limited ? FreeOrOver(group) : QStringLiteral("-")},
                      widths);
    }

    report += u'\n' + PackingText(summary) + u'\n';
    if (const QString base = BaseModelText(summary); !base.isEmpty())
        report += base + u'\n';
    if (!summary.Pins.isEmpty())
        report += QStringLiteral("Pinned, staying in their groups: ") +
                  summary.Pins.join(QStringLiteral(", ")) + u'\n';
    const std::vector<TMove>& moves = summary.Moves;
    const QList<int> moveWidths = {24, 7, 8, 8};
    if (moves.empty())
        report += QStringLiteral("\nNo object file moved.\n");
    else
        report += QStringLiteral("\nMoved object files:\n") +
                  Row({QStringLiteral("object"), QStringLiteral("size"), QStringLiteral("from"),
                       QStringLiteral("to")},
                      moveWidths);
    for (const TMove& move : moves)
        report += Row({move.ObjectFile->Name, QString::number(move.ObjectFile->TextSize),
                       move.From->Name, move.To->Name},
                      moveWidths);

    const std::vector<TWarning>& warnings = summary.Warnings;
    report +=
        warnings.empty() ? QStringLiteral("\nNo warnings.\n") : QStringLiteral("\nWarnings:\n");
    for (const TWarning& warning : warnings)
        report += QStringLiteral("  ") + warning.Message + u'\n';
    return report + OverlayMap(summary);
}

QByteArray FormatJsonReport(const TPackSummary& summary) {
    QJsonArray groups;
    for (const TGroupFigures& group : summary.Groups) {
        QJsonArray objects;
        for (const TObjectFile* objectFile : group.Overlay->ObjectFiles)
            objects.append(QJsonObject{{QStringLiteral("name"), objectFile->Name},
                                       {QStringLiteral("size"), objectFile->TextSize}});
        groups.append(QJsonObject{
            {QStringLiteral("name"), group.Overlay->Name},
            {QStringLiteral("objects"), objects},
            {QStringLiteral("sum"), group.Sum},
            {QStringLiteral("effective"), group.Effective},
            {QStringLiteral("thunks"), group.Thunks},
            {QStringLiteral("limit"), group.Limit > 0 ? QJsonValue(group.Limit) : QJsonValue()}});
    }
    QJsonArray moves;
    for (const TMove& move : summary.Moves)
        moves.append(QJsonObject{{QStringLiteral("object"), move.ObjectFile->Name},
                                 {QStringLiteral("size"), move.ObjectFile->TextSize},
                                 {QStringLiteral("from"), move.From->Name},
                                 {QStringLiteral("to"), move.To->Name}});
    QJsonArray warningList;
    for (const TWarning& warning : summary.Warnings)
        warningList.append(QJsonObject{{QStringLiteral("kind"), WarningKindName(warning.Kind)},
                                       {QStringLiteral("message"), warning.Message}});
    const QJsonObject report{{QStringLiteral("base"), BaseObject(summary)},
                             {QStringLiteral("groups"), groups},
                             {QStringLiteral("search"), SearchObject(summary)},
                             {QStringLiteral("fewestMovesHint"),
                              summary.HintMoves ? QJsonValue(*summary.HintMoves) : QJsonValue()},
                             {QStringLiteral("moves"), moves},
                             {QStringLiteral("warnings"), warningList}};
    // Without pins the report is as it was before there were any.
    if (summary.Pins.isEmpty())
        return QJsonDocument(report).toJson(QJsonDocument::Indented);
    QJsonObject pinned = report;
    pinned.insert(QStringLiteral("pins"), QJsonArray::fromStringList(summary.Pins));
    return QJsonDocument(pinned).toJson(QJsonDocument::Indented);
}

QByteArray FormatJsonSearchFailure(const TPackingRun& search) {
    const QJsonObject report{
        {QStringLiteral("search"), SearchObject(search, QJsonValue(), QJsonValue(), QJsonValue())}};
    return QJsonDocument(report).toJson();
}
