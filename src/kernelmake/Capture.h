#pragma once

#include "TextLines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The two inputs of a request found in one text: the output of `cat Makefile; size *.o unix;
/// nm -go *.o | grep ' T '; nm -g unix | grep _etext`, copied from the terminal in one piece, or
/// a console log that holds it, earlier rounds, boot messages and `make` runs included.
struct TCapture {
    /// The Makefile's lines: of the last Makefile that a listing follows, from its first line
    /// (after the `cat` command that printed it, or the first of its own lines) to the line
    /// before the next prompt or the listing.
    TextLines MakefileLines;
    /// Where the Makefile's first line stands in the capture, counted from 0.
    std::ptrdiff_t MakefileFirstLine = 0;
    /// The listing's lines: the last run of `size` and nm output after that Makefile, every
    /// prompt line emptied so that the lines keep their places.
    TextLines ListingLines;
    /// Where the listing's first line stands in the capture.
    std::ptrdiff_t ListingFirstLine = 0;
    /// Where the split is in doubt, each naming the lines of the capture (counted from 1): lines
    /// taken for neither part where no `cat` command shows the Makefile's beginning, a later
    /// Makefile that no listing follows.
    std::vector<std::string> Doubts;
};

/// Finds the Makefile and the listing in `lines` by the lines' own forms. Every group section
/// (a line with "CONF=") begins a Makefile, which reaches up over its head lines (comments,
/// blank lines, assignments and their continuations) or to the `cat` command that printed it,
/// and down to the next prompt or listing line; the listing is the last run of `size` and nm
/// output after it, up to a prompt of another command. The last Makefile that a listing
/// follows wins. Prompt lines (`# size *.o unix`, corrected as the terminal driver echoes an
/// erase) and `sim>` lines belong to neither part. None when no group section is followed by a
/// listing.
std::optional<TCapture> SplitCapture(const TextLines& lines);

/// Whether `line` is a shell prompt with a command typed after it, such as "# size *.o unix",
/// "$ cat Makefile; size *.o" or "pdp11 # nm -go *.o"; typing corrected with the erase key
/// counts as the terminal shows it.
bool IsPromptLine(std::string_view line);

/// `line` as the terminal shows it: every backspace moves back over the character before it,
/// so that the driver's echo of an erase ("\b \b") takes that character away.
std::string WithErasesApplied(std::string_view line);
