#pragma once

#include "TextLines.h"

#include <optional>

/// The two inputs of a request found in one text: the output of `cat Makefile; size *.o unix;
/// nm -go *.o | grep ' T '; nm -g unix | grep _etext`, copied from the terminal in one piece, or
/// a console log that holds it.
struct TCapture {
    /// The Makefile's lines, from the line after the `cat` command that printed it (or the first
    /// line) to the line before the listing, without the prompt lines that end it.
    TextLines MakefileLines;
    /// Where the Makefile's first line stands in the capture, counted from 0.
    qsizetype MakefileFirstLine = 0;
    /// The listing's lines, from its first line to the end of the capture, every prompt line
    /// emptied so that the lines keep their places.
    TextLines ListingLines;
    /// Where the listing's first line stands in the capture.
    qsizetype ListingFirstLine = 0;
};

/// Finds the Makefile and the listing in `lines` by the lines' own forms: the Makefile's group
/// section (a line with "CONF="), then the first line after it that `size` or nm prints (the
/// header "text data bss ...", an nm symbol line, or the "file:" header before one). Prompt
/// lines with the commands typed (`# size *.o unix`) belong to neither part. None when the lines
/// hold no group section followed by a listing.
std::optional<TCapture> SplitCapture(const TextLines& lines);

/// Whether `line` is a shell prompt with a command typed after it, such as "# size *.o unix"
/// or "$ cat Makefile; size *.o".
bool IsPromptLine(QStringView line);
