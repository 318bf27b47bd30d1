#pragma once

// The reader of the kernel Makefile: head lines, the group section, tail lines.

#include "MakefileU.h"

/// Empties `makefile` and reads the Makefile `lines` into it: the lines before the first one
/// that contains "CONF=" as head lines, the group lines and their continuation lines up to the
/// first one that contains "KERNOBJ=" as groups with their object files, and the rest as tail
/// lines. Raises, with the line's place, on a line it cannot read.
void ParseMakefile(TMakefile& makefile, const TextLines& lines);
