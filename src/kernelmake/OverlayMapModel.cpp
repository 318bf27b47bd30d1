#include "OverlayMapModel.h"

#include "Exception.h"
#include "StringSet.h"
#include "TextLines.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool IsAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

/// Whether `c` is a letter of a word: an ASCII letter or a byte of a character beyond ASCII.
bool IsLetterByte(char c) {
    return IsAsciiLower(c) || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

/// A warning as one item of the map's list: it begins with a capital letter, as the hint does
/// (the engine's messages go into the middle of report lines and begin with a small one). A
/// message may also begin with a name as written ("ufs_syscalls.o and ..."), which stays as it
/// is: only a first word of letters alone is a word of the sentence.
std::string AsSentence(std::string message) {
    const std::string_view first = std::string_view(message).substr(0, message.find(' '));
    const bool word = !first.empty() && std::all_of(first.begin(), first.end(), IsLetterByte);
    if (word && IsAsciiLower(message.front()))
        message.front() = char(message.front() - 'a' + 'A');
    return message;
}

} // namespace

std::string PinsInTheWayHintText(const std::vector<std::string>& names) {
    return AsSentence(PinsInTheWayText(names)) + '.';
}

std::string FewestMovesHintText(int moves) {
    return SearchHintText("Ticking \"Fewest moves\"", moves) + '.';
}

std::string PackingFailureHint(const TPackingFailure& failure) {
    std::vector<std::string> hints;
    if (failure.HintMoves)
        hints.push_back(FewestMovesHintText(*failure.HintMoves));
    if (!failure.PinsInTheWay.empty())
        hints.push_back(PinsInTheWayHintText(failure.PinsInTheWay));
    return hints.empty() ? failure.Hint() : Joined(hints, " ");
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // A byte of a character beyond ASCII comes after the full stop too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

TResultLevel ResultLevel(const TPackSummary& summary) {
    if (ResultRefused(summary))
        return TResultLevel::Refused;
    return summary.Warnings.empty() ? TResultLevel::Fine : TResultLevel::Warnings;
}

std::string ResultStateText(const TPackSummary& summary) {
    const auto warnings = std::ssize(summary.Warnings);
    std::vector<std::string> parts{warnings == 0 ? std::string("No warnings")
                                                 : CountText(warnings, "warning", "warnings")};
    if (ResultRefused(summary))
        parts.emplace_back("refused");
    const TPackingRun& packing = summary.Packing;
    if (packing.Strategy == TPackStrategy::FewestMoves) {
        const auto moves = std::ssize(summary.Moves);
        // Short for the words of PackingText, which the tooltip gives whole.
        const TProof proof = ProofOf(packing, moves);
        // Not proven: the gap, as short as the badge needs it ("9 moves, at least 8 needed").
        parts.push_back(
            proof == TProof::Optimal ? std::string("fewest moves proven optimal")
            : proof == TProof::MovesMinimal
                ? std::string("moves proven minimal")
                : FormatMessage("%s, at least %d needed",
                                {CountText(moves, "move", "moves"), packing.LowerBound}));
    }
    return Joined(parts, "; ");
}

std::string ResultStateToolTip(const TPackSummary& summary) {
    std::vector<std::string> lines{ResultStateText(summary), PackingText(summary)};
    if (KernelRefuses(summary.Warnings))
        lines.emplace_back("The kernel refuses this packing.");
    else if (LinkerStopsAnyway(summary.Warnings))
        lines.emplace_back("The linker stops whatever the packing.");
    for (const TWarning& warning : summary.Warnings)
        lines.push_back("\u2022 " + AsSentence(warning.Message));
    return Joined(lines, "\n");
}

bool ResultRefused(const TPackSummary& summary) {
    return KernelRefuses(summary.Warnings) || LinkerStopsAnyway(summary.Warnings);
}

TOverlayMap BuildOverlayMap(const TPackSummary& summary) {
    TOverlayMap map;
    map.Packing = PackingText(summary);
    std::unordered_map<const TObjectFile*, const TOverlay*> movedFrom;
    for (const TMove& move : summary.Moves) {
        movedFrom.emplace(move.ObjectFile, move.From);
        // Filled in one pass: a name may hold "%s" itself.
        map.Moves.push_back(FormatMessage(
            "%s (%d bytes): %s \u2192 %s",
            {move.ObjectFile->Name, move.ObjectFile->TextSize, move.From->Name, move.To->Name}));
    }
    for (const TWarning& warning : summary.Warnings)
        map.Warnings.push_back(AsSentence(warning.Message));
    if (summary.HintMoves)
        map.Warnings.push_back(FewestMovesHintText(*summary.HintMoves));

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
            const auto from = movedFrom.find(objectFile);
            const bool moved = from != movedFrom.end();
            row.Segments.push_back({objectFile->Name, objectFile->TextSize, TMapSegment::ObjectFile,
                                    moved, moved ? from->second->Name : std::string()});
            row.Segments.back().Pinned = pins.count(objectFile->Name) > 0;
        }
        if (overlay.Kind == TGroupKind::Base) {
            row.Segments.push_back({"CONF", summary.ConfSum, TMapSegment::ConfGroup, false, {}});
            // With nm lines the enlargement splits into the part that no layout changes and the
            // thunks of the overlays' global text symbols.
            const bool thunks = summary.BaseModel.SymbolsKnown;
            row.Segments.push_back({thunks ? "constant" : "enlargement",
                                    thunks ? summary.BaseConstant : summary.Enlargement,
                                    TMapSegment::Enlargement,
                                    false,
                                    {}});
            if (thunks)
                row.Segments.push_back(
                    {"thunks", summary.ThunkBytesAfter, TMapSegment::Thunks, false, {}});
        }
        map.Rows.push_back(std::move(row));
    }
    return map;
}

std::string SegmentToolTip(const TMapSegment& segment) {
    // Filled in one pass: a name may hold "%s" itself.
    if (segment.Pinned)
        return FormatMessage("%s: %d bytes (pinned)", {segment.Name, segment.Size});
    return segment.Moved ? FormatMessage("%s: %d bytes (moved from %s)",
                                         {segment.Name, segment.Size, segment.From})
                         : FormatMessage("%s: %d bytes", {segment.Name, segment.Size});
}

std::string RowToolTip(const TMapRow& row) {
    return FormatMessage("%s: %d bytes in all", {row.Name, row.Effective});
}
