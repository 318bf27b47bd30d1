#pragma once

// The reader of the kernel Makefile: head lines, the group section, tail lines.

#include "MakefileU.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Empties `makefile` and reads the Makefile `lines` into it: the lines before the first one
/// that contains "CONF=" as head lines, the group lines and their continuation lines up to the
/// first one that contains "KERNOBJ=" as groups with their object files, and the rest as tail
/// lines. Raises, with the line's place, on a line it cannot read. The pin lines, wherever they
/// stand, give the model its Pins; those of the group section are kept in GroupSectionLines.
void ParseMakefile(TMakefile& makefile, const TextLines& lines);

/// ParseMakefile with `lines` handed over: the model takes the lines that it keeps instead of
/// copying them, and what is left of `lines` is unspecified.
void ParseMakefile(TMakefile& makefile, TextLines&& lines);

/// The names that `line` pins when it is a pin line: "#", blanks (spaces or tabs) if any,
/// "ovlpack:", blanks, "keep", and the names separated by blanks; none for any other line.
std::optional<std::vector<std::string>> PinLineNames(std::string_view line);
