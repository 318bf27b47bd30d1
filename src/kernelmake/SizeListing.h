#pragma once

#include "TextLines.h"

#include <vector>

/// One data line of the size listing, as far as the reader of text sizes uses it.
struct TSizeLine {
    /// Word 6: the object file that the line sizes, such as "kern_clock.o".
    QString Name;
    /// Word 1: the text size, converted only when `Name` is an object file of the Makefile.
    QString TextWord;
    /// Where the line stands in the listing, counted from 0.
    qsizetype Line = 0;
};

/// The size listing, read once: every later step of a request takes this value and not the
/// lines again.
struct TSizeListing {
    /// The data lines after the header line that name a file, in listing order.
    std::vector<TSizeLine> DataLines;
    /// The names of `DataLines`, in listing order, each once.
    QStringList Names;
};

/// Reads the listing `lines`: the data lines after the first header line whose words 1 to 3
/// are "text", "data" and "bss". Raises nothing; the text sizes are converted where the model
/// takes them (TMakefile::ApplySizeListing).
TSizeListing ReadSizeListing(const TextLines& lines);
