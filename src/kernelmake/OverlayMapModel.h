#pragma once

// What the front ends show of a packed kernel besides its text: the badge of its state, the
// hints where the rules fall short, and the overlay map. The window and the page show the same
// words, made here.

#include "PackSummary.h"
#include "Request.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One piece of a group's bar.
struct TMapSegment {
    enum SegmentKind { ObjectFile, ConfGroup, Enlargement, Thunks };

    std::string Name;
    std::int64_t Size = 0;
    SegmentKind Kind = ObjectFile;
    /// The object file came here from another group.
    bool Moved = false;
    /// The group it came from, when it moved.
    std::string From;
    /// The object file is pinned: it stays in its group whatever the packing.
    bool Pinned = false;
};

/// One group of the map: a bar of its segments, drawn against its limit.
struct TMapRow {
    std::string Name;
    std::int64_t Effective = 0;
    /// The group's maximum; 0 for CONF and NCONF, which have none.
    std::int64_t Limit = 0;
    /// What the bar is drawn against: the limit, or 8192 bytes for CONF and NCONF.
    std::int64_t DrawingLimit = 0;
    /// The size that the group should keep (BASE's 49152); 0 for none.
    std::int64_t Minimum = 0;
    std::vector<TMapSegment> Segments;
};

/// What the overlay map shows of one successful "Generate".
struct TOverlayMap {
    std::vector<TMapRow> Rows;
    /// How the kernel was packed: the strategy, whether proven, moves, BASE, time.
    std::string Packing;
    /// One line per moved object file, in the order of the moves.
    std::vector<std::string> Moves;
    /// One item per warning, each beginning with a capital letter.
    std::vector<std::string> Warnings;
};

/// The warning that the rules' kernel breaks a limit of the kernel and that ticking "Fewest
/// moves" finds one that it accepts, with `moves` moves.
std::string FewestMovesHintText(int moves);

/// The hint, as a sentence, that the pins on `names` stand in the way of the rules.
std::string PinsInTheWayHintText(const std::vector<std::string>& names);

/// What the error box shows under the message of a failed "Generate": the hints of `failure`
/// (ticking "Fewest moves" finds a packing; the pins stand in the way), one sentence each, or
/// the failure's own hint where it has none of them.
std::string PackingFailureHint(const TPackingFailure& failure);

/// `message` as an error box shows it: with a full stop added when its last character comes
/// after the full stop (a letter, a digit, "?" or ":"; not "!", a quote, ")" or ".").
std::string ErrorBoxText(std::string_view message);

/// How the badge marks the state of a result: fine, with warnings, or refused.
enum class TResultLevel { Fine, Warnings, Refused };

/// The level of the packed kernel of `summary`: refused where ResultRefused, else with
/// warnings where it has any.
TResultLevel ResultLevel(const TPackSummary& summary);

/// The badge, the tooltip of the result and its information line, and the tooltip of the
/// result and its line while they are of an earlier input: the last "Generate" failed.
inline constexpr char kOutdatedStateText[] = "Generate failed: result out of date";
inline constexpr char kOutdatedStateToolTip[] =
    "The last \"Generate\" failed: the result, its information line and the overlay map are "
    "those of an earlier input.";
inline constexpr char kOutdatedMark[] = "Of an earlier input: the last \"Generate\" failed";

/// The state of a packed kernel in one short line, for the badge beside "Show overlay map": the
/// number of warnings, whether the result is refused (by the kernel, or by the linker whatever
/// the packing), and for Fewest moves whether the packing is proven, such as "2 warnings;
/// refused".
std::string ResultStateText(const TPackSummary& summary);

/// The badge's tooltip: its line, the packing line, who refuses the result, and every warning.
std::string ResultStateToolTip(const TPackSummary& summary);

/// Whether the kernel refuses the packed kernel of `summary`, or the linker stops whatever the
/// packing.
bool ResultRefused(const TPackSummary& summary);

/// The map of a packed kernel from its `summary`: one row per group in list order, a segment
/// per object file (and for BASE the CONF group and the enlargement that its effective size
/// adds, or with nm lines the constant part and the thunks); the warnings end with the hint of
/// `FewestMovesHintText` where the summary has one.
TOverlayMap BuildOverlayMap(const TPackSummary& summary);

/// What hovering over `segment` shows: its name and size, and where it came from or that it is
/// pinned.
std::string SegmentToolTip(const TMapSegment& segment);

/// What hovering over the bar of `row` outside its segments shows: its name and size in all.
std::string RowToolTip(const TMapRow& row);
