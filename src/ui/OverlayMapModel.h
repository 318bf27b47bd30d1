#pragma once

#include "PackSummary.h"

#include <QString>
#include <QStringList>

#include <vector>

/// One piece of a group's bar.
struct TMapSegment {
    enum SegmentKind { ObjectFile, ConfGroup, Enlargement, Thunks };

    QString Name;
    qint64 Size = 0;
    SegmentKind Kind = ObjectFile;
    /// The object file came here from another group.
    bool Moved = false;
    /// The group it came from, when it moved.
    QString From;
    /// The object file is pinned: it stays in its group whatever the packing.
    bool Pinned = false;
};

/// One group of the map: a bar of its segments, drawn against its limit.
struct TMapRow {
    QString Name;
    qint64 Effective = 0;
    /// The group's maximum; 0 for CONF and NCONF, which have none.
    qint64 Limit = 0;
    /// What the bar is drawn against: the limit, or 8192 bytes for CONF and NCONF.
    qint64 DrawingLimit = 0;
    /// The size that the group should keep (BASE's 49152); 0 for none.
    qint64 Minimum = 0;
    std::vector<TMapSegment> Segments;
};

/// What the overlay map shows of one successful "Generate".
struct TOverlayMap {
    std::vector<TMapRow> Rows;
    /// How the kernel was packed: the strategy, whether proven, moves, BASE, time.
    QString Packing;
    /// One line per moved object file, in the order of the moves.
    QStringList Moves;
    /// One item per warning, each beginning with a capital letter.
    QStringList Warnings;
};

/// The warning that the rules' kernel breaks a limit of the kernel and that ticking "Fewest
/// moves" finds one that it accepts, with `moves` moves.
QString FewestMovesHintText(int moves);

/// The hint, as a sentence, that the pins on `names` stand in the way of the rules.
QString PinsInTheWayHintText(const QStringList& names);

/// The state of a packed kernel in one short line, for the badge beside "Show overlay map": the
/// number of warnings, whether the result is refused (by the kernel, or by the linker whatever
/// the packing), and for Fewest moves whether the packing is proven, such as "2 warnings;
/// refused".
QString ResultStateText(const TPackSummary& summary);

/// The badge's tooltip: its line, the packing line, who refuses the result, and every warning.
QString ResultStateToolTip(const TPackSummary& summary);

/// Whether the kernel refuses the packed kernel of `summary`, or the linker stops whatever the
/// packing.
bool ResultRefused(const TPackSummary& summary);

/// The map of a packed kernel from its `summary`: one row per group in list order, a segment
/// per object file (and for BASE the CONF group and the enlargement that its effective size
/// adds, or with nm lines the constant part and the thunks); the warnings end with the hint of
/// `FewestMovesHintText` where the summary has one.
TOverlayMap BuildOverlayMap(const TPackSummary& summary);
