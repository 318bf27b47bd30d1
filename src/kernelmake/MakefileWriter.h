#pragma once

// The writer of the new Makefile.

#include "MakefileU.h"

/// Appends `makefile` as a Makefile text to `lines`: the head lines, every group's assignment
/// lines and its comment block of sizes, the tail lines.
void WriteMakefile(const TMakefile& makefile, TextLines& lines);
