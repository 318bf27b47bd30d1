#pragma once

#include "Generate.h"

/// A table of every group of the packed `makefile` in list order (object files, sum,
/// effective size, limit, bytes free or over) followed by the `moves`.
QString FormatReport(const TMakefile& makefile, const std::vector<TMove>& moves);
