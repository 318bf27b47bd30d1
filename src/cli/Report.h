#pragma once

#include "Generate.h"
#include "PackChecks.h"

/// A table of every group of the packed `makefile` in list order (object files, sum, effective
/// size before and after packing, limit, bytes free or over) followed by the object files that
/// moved. `startGroups` tells the group of every object file before packing.
/// Then the warnings, and a map of the groups: one bar per group scaled to its limit.
QString FormatReport(const TMakefile& makefile, const std::vector<const TOverlay*>& startGroups,
                     const std::vector<TWarning>& warnings);

/// The same as one JSON object, for scripts: "groups" in list order (each with "name",
/// "objects" as a list of {"name", "size"}, "sum", "effective", "limit", null for CONF and
/// NCONF), "moves" (each {"object", "size", "from", "to"}) and "warnings" ({"kind", "message"}).
QByteArray FormatJsonReport(const TMakefile& makefile,
                            const std::vector<const TOverlay*>& startGroups,
                            const std::vector<TWarning>& warnings);
