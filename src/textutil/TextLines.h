#pragma once

#include <string>
#include <string_view>
#include <vector>

/// An ordered list of lines without their line-end characters: the input of the readers,
/// the head and tail of a Makefile, the output of the writer.
using TextLines = std::vector<std::string>;

/// Cuts `text` into lines at CR LF, LF, CR CR LF or a lone CR. A line break at the very end opens
/// no further line, so the empty text has no lines. Lines are never shortened.
TextLines SplitLines(std::string_view text);

/// Joins `lines`, each one followed by `lineEnd` (the last one too).
std::string JoinLines(const TextLines& lines, std::string_view lineEnd);

/// The `count` lines of `lines` from `first` on, as many as there are.
TextLines LinesFrom(const TextLines& lines, std::ptrdiff_t first, std::ptrdiff_t count);

/// `texts` one after the other with `separator` between each two.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator);

/// Whether `texts` holds `text`.
bool Holds(const std::vector<std::string>& texts, std::string_view text);
