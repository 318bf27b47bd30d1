/*
 * Turns the summary of a packing run into a text report or a JSON document. The text report passes
 * its cells through one row builder, which pads them to fixed column widths, and ends with a bar
 * chart of the groups. The JSON side builds nested objects and lists from the same summary and
 * serialises them in one call at the end. A failed search has no summary, so it shares only the
 * builder of the "search" object. Nothing is kept between calls.
 */
#include "Report.h"

#include "JsonWriter.h"
#include "Utf8Text.h"

#include <algorithm>

namespace {

/// `text` filled up with blanks to `width` columns, at the right or at the left.
std::string Justified(std::string text, std::size_t width, bool left = true) {
    // The width is counted in UTF-16 units and not in bytes, so a two-byte letter such as "é"
    // takes one column and doesn't pull the rest of its row to the left.
    const std::size_t length = Utf16Length(text);
    // Text that is too long is kept whole and pushes the later columns to the right. This test
    // also keeps the unsigned subtraction below from wrapping round to a huge fill.
    if (length >= width)
        return text;
    const std::string fill(width - length, ' ');
    return left ? text + fill : fill + text;
}

// `widths` needs at least as many entries as `cells`, since both are read with the same index and
// nothing checks it. Cells "OV1" and "2" with widths 8 and 7 give a row of 8 + 2 + 7 = 17 columns.
std::string Row(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += "  ";
        // The first column is a name and reads best left-aligned; the others are numbers.
        row += Justified(cells[i], widths[i], i == 0);
    }
    // Trimming drops the blanks that an empty last cell would leave at the end of the line. It
    // works on the left too, so a row whose first cell is empty would lose its indent.
    return std::string(TrimmedText(row)) + '\n';
}

// An exactly full group counts as free and reads "0 free"; a `Free()` of -120 reads "120 over",
// with the sign turned into the word.
std::string FreeOrOver(const TGroupFigures& group) {
    const std::int64_t free = group.Free();
    return free >= 0 ? std::to_string(free) + " free" : std::to_string(-free) + " over";
}

/// Columns of a bar that stand for a group's whole limit.
constexpr int kBarWidth = 48;

/// A bar of `effective` bytes against `limit`: "#" for what is used, "." for what is free,
/// and "!" for what is over, cut at twice the limit.
std::string Bar(std::int64_t effective, std::int64_t limit) {
    // `limit` must be above zero because it divides. The division rounds up, so a single used byte
    // already shows: with a limit of 8192, 1 byte gives 1 column, 5056 bytes give 30 and 8193 give
    // 49. The clamp keeps the count within 0 to 96, so the string lengths below can't be negative.
    const auto columns = [limit](std::int64_t bytes) {
        return int(std::clamp<std::int64_t>((bytes * kBarWidth + limit - 1) / limit, 0,
                                            std::int64_t(2) * kBarWidth));
    };
    const int used = std::min(columns(effective), kBarWidth);
    // Whatever exceeds the 48 columns inside the brackets goes behind them. Because of the
    // rounding up, even one byte over the limit yields one "!".
    const int over = columns(effective) - used;
    return '[' + std::string(std::size_t(used), '#') +
           std::string(std::size_t(kBarWidth - used), '.') + ']' +
           std::string(std::size_t(over), '!');
}

std::string OverlayMap(const TPackSummary& summary) {
    std::string map = "\nOverlay map (each bar is the group's limit; CONF and NCONF against " +
                      std::to_string(kOverlayMaxSize) + " bytes):\n";
    // Bars are scaled by `DrawingLimit` and not by `Limit`, which can be zero for a group without
    // a limit and would then be a division by zero in `Bar`.
    for (const TGroupFigures& group : summary.Groups)
        map += Justified(group.Overlay->Name, 6) + ' ' + Bar(group.Effective, group.DrawingLimit) +
               ' ' + std::to_string(group.Effective) + '\n';
    return map;
}

/// The "search" object of `packing`: its moves and BASE before and after, each null where
/// there is none.
TJsonValue::Object SearchObject(const TPackingRun& packing, const TJsonValue& moves,
                                const TJsonValue& baseBefore, const TJsonValue& baseAfter) {
    // The lower bound is reported only for a search for the fewest moves; under the rules strategy
    // it becomes null, whatever `packing.LowerBound` holds.
    const bool rules = packing.Strategy == TPackStrategy::Rules;
    return {{"strategy", rules ? "rules" : "fewest-moves"},
            {"proven", packing.Proven},
            {"moves", moves},
            {"lowerBound", rules ? TJsonValue() : TJsonValue(packing.LowerBound)},
            {"milliseconds", std::int64_t(packing.Milliseconds)},
            {"baseBefore", baseBefore},
            {"baseAfter", baseAfter}};
}

TJsonValue::Object SearchObject(const TPackSummary& summary) {
    // The pointer is null when the summary has no BASE group, so both sizes are tested before they
    // are read and become JSON null instead of 0.
    const TGroupFigures* base = summary.Base();
    return SearchObject(summary.Packing, std::int64_t(summary.Moves.size()),
                        base ? TJsonValue(std::int64_t(base->EffectiveBefore)) : TJsonValue(),
                        base ? TJsonValue(std::int64_t(base->Effective)) : TJsonValue());
}

TJsonValue::Object BaseObject(const TPackSummary& summary) {
    const TBaseModel& model = summary.BaseModel;
    return {
        {"model", model.Linker ? "linker" : "enlargement"},
        {"constant", std::int64_t(summary.BaseConstant)},
        {"calibrated", model.UnixText.has_value()},
        {"thunkBytes", TJsonValue::Object{{"before", std::int64_t(summary.ThunkBytesBefore)},
                                          {"after", std::int64_t(summary.ThunkBytesAfter)}}},
        {"unixText", model.UnixText ? TJsonValue(std::int64_t(*model.UnixText)) : TJsonValue()}};
}

} // namespace

std::string FormatReport(const TPackSummary& summary) {
    // One width for each of the seven cells of the header and of the group rows below; a new
    // column needs an entry here and in both calls of `Row`.
    const std::vector<std::size_t> widths = {8, 7, 10, 10, 10, 6, 11};
    std::string report =
        Row({"group", "objects", "sum", "before", "effective", "limit", "free/over"}, widths);
    for (const TGroupFigures& group : summary.Groups) {
        // A limit of zero means that the group has none. Both of its limit cells then show "-", as
        // free bytes against zero would read as an overrun.
        const bool limited = group.Limit > 0;
        report += Row({group.Overlay->Name, std::to_string(group.Overlay->ObjectFiles.size()),
                       std::to_string(group.Sum), std::to_string(group.EffectiveBefore),
                       std::to_string(group.Effective), limited ? std::to_string(group.Limit) : "-",
                       limited ? FreeOrOver(group) : "-"},
                      widths);
    }

    report += '\n' + PackingText(summary) + '\n';
    // The text about BASE can be empty, and then its line is left out altogether instead of
    // leaving a blank one.
    if (const std::string base = BaseModelText(summary); !base.empty())
        report += base + '\n';
    if (!summary.Pins.empty()) {
        report += "Pinned, staying in their groups: ";
        bool first = true;
        for (const std::string& pin : summary.Pins) {
            // The separator goes in front of every pin but the first, so the list ends without a
            // comma.
            report += (first ? "" : ", ") + pin;
            first = false;
        }
        report += '\n';
    }
    const std::vector<TMove>& moves = summary.Moves;
    const std::vector<std::size_t> moveWidths = {24, 7, 8, 8};
    if (moves.empty())
        report += "\nNo object file moved.\n";
    else
        report += "\nMoved object files:\n" + Row({"object", "size", "from", "to"}, moveWidths);
    for (const TMove& move : moves)
        report += Row({move.ObjectFile->Name, std::to_string(move.ObjectFile->TextSize),
                       move.From->Name, move.To->Name},
                      moveWidths);

    const std::vector<TWarning>& warnings = summary.Warnings;
    report += warnings.empty() ? "\nNo warnings.\n" : "\nWarnings:\n";
    for (const TWarning& warning : warnings)
        report += "  " + warning.Message + '\n';
    return report + OverlayMap(summary);
}

std::string FormatJsonReport(const TPackSummary& summary) {
    TJsonValue::List groups;
    for (const TGroupFigures& group : summary.Groups) {
        TJsonValue::List objects;
        for (const TObjectFile* objectFile : group.Overlay->ObjectFiles)
            objects.emplace_back(TJsonValue::Object{{"name", objectFile->Name},
                                                    {"size", std::int64_t(objectFile->TextSize)}});
        // `objects` is moved into its group, which is fine because the list is declared anew in
        // each pass of the loop.
        groups.emplace_back(TJsonValue::Object{
            {"name", group.Overlay->Name},
            {"objects", std::move(objects)},
            {"sum", std::int64_t(group.Sum)},
            {"effective", std::int64_t(group.Effective)},
            {"thunks", std::int64_t(group.Thunks)},
            {"limit", group.Limit > 0 ? TJsonValue(std::int64_t(group.Limit)) : TJsonValue()}});
    }
    TJsonValue::List moves;
    for (const TMove& move : summary.Moves)
        moves.emplace_back(TJsonValue::Object{{"object", move.ObjectFile->Name},
                                              {"size", std::int64_t(move.ObjectFile->TextSize)},
                                              {"from", move.From->Name},
                                              {"to", move.To->Name}});
    TJsonValue::List warningList;
    for (const TWarning& warning : summary.Warnings)
        warningList.emplace_back(TJsonValue::Object{{"kind", WarningKindName(warning.Kind)},
                                                    {"message", warning.Message}});
    TJsonValue::Object report{
        {"base", BaseObject(summary)},     {"groups", std::move(groups)},
        {"search", SearchObject(summary)}, {"fewestMovesHint", summary.HintMoves},
        {"moves", std::move(moves)},       {"warnings", std::move(warningList)}};
    // Without pins the report is as it was before there were any.
    if (!summary.Pins.empty()) {
        TJsonValue::List pins;
        for (const std::string& pin : summary.Pins)
            pins.emplace_back(pin);
        // Appended to the finished object, so "pins" follows "warnings" and the keys before it
        // keep their places.
        report.emplace_back("pins", std::move(pins));
    }
    return JsonDocument(report);
}

std::string FormatJsonSearchFailure(const TPackingRun& search) {
    // The three empty values become null for "moves", "baseBefore" and "baseAfter"; strategy,
    // proof, bound and time still come from the run itself.
    return JsonDocument({{"search", SearchObject(search, {}, {}, {})}});
}
