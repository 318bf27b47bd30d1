#pragma once

#include "PackSummary.h"

#include <string>

/// A table of every group of the packed kernel in list order (object files, sum, effective
/// size before and after packing, limit, bytes free or over), how it was packed (strategy,
/// whether proven, moves, BASE before and after, time), the object files that moved, the
/// warnings, and a map of the groups: one bar per group scaled to its limit.
std::string FormatReport(const TPackSummary& summary);

/// The same as one JSON object, for scripts: "groups" in list order (each with "name",
/// "objects" as a list of {"name", "size"}, "sum", "effective", "limit", null for CONF and
/// NCONF), "search" ({"strategy", "proven", "moves", "lowerBound", "milliseconds",
/// "baseBefore", "baseAfter"}), "fewestMovesHint" (the moves with which --fewest-moves finds a
/// packing the kernel accepts where the rules' result breaks a limit of the kernel, else null),
/// "moves" (each {"object", "size", "from", "to"}) and "warnings"
/// ({"kind", "message"}).
std::string FormatJsonReport(const TPackSummary& summary);

/// Where the search found no packing in time: one JSON object with "search" alone, as above,
/// its "moves", "baseBefore" and "baseAfter" null, and its "lowerBound".
std::string FormatJsonSearchFailure(const TPackingRun& search);
