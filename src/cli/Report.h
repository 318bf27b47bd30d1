#pragma once

#include "Generate.h"

/// A table of every group of the packed `makefile` in list order (object files, sum, effective
/// size before and after packing, limit, bytes free or over) followed by the object files that
/// moved. `startGroups` tells the group of every object file before packing.
QString FormatReport(const TMakefile& makefile, const std::vector<const TOverlay*>& startGroups);
