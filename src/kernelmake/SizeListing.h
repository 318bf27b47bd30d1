#pragma once

#include "MakefileU.h"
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

/// A data line that `size` prints for an overlaid executable such as `unix`: words 7 and 8 are
/// "total" and "text:", and the next line may give the overlay sizes.
struct TUnixLine {
    /// The data line itself: word 1 is the text of the base segment as linked.
    TSizeLine Data;
    /// Whether the next line is the overlays line: a tab, "overlays: " and the sizes.
    bool HasOverlays = false;
    /// The overlay sizes, OV1 first, as written (`size` leaves out trailing empty overlays).
    QStringList OverlayWords;
    /// Where the overlays line stands in the listing.
    qsizetype OverlaysLine = -1;
};

/// What `nm -g` or `nm -go` lists for one object file.
struct TSymbolCount {
    /// The file as nm names it, such as "tty.o".
    QString File;
    /// The distinct symbols of type "T" (external text) that the listing gives for the file.
    int GlobalTextSymbols = 0;
};

/// The size listing, read once: every later step of a request takes this value and not the
/// lines again.
struct TSizeListing {
    /// The data lines after the header line that name a file, in listing order.
    std::vector<TSizeLine> DataLines;
    /// The names of `DataLines`, in listing order, each once.
    QStringList Names;
    /// The data lines of overlaid executables, in listing order.
    std::vector<TUnixLine> UnixLines;
    /// Every file that nm lines list, in the order of their first line, each once.
    std::vector<TSymbolCount> Symbols;
};

/// Reads the listing `lines`:
/// - the data lines after the first header line whose words 1 to 3 are "text", "data" and
///   "bss", among them those of an overlaid executable with its overlays line;
/// - anywhere in the listing, the lines of `nm -go` ("file.o:" and then value, type letter and
///   name) and of `nm -g` (a line "file.o:", then value, type letter and name per line).
/// Raises nothing; numbers are converted where they are used (ApplySizeListing).
TSizeListing ReadSizeListing(const TextLines& lines);

/// Sets the text size of every object file of `makefile` that the data lines of `listing`
/// name, the last line of a name winning, and the global text symbols of every file that the
/// nm lines list. Raises, with the place in the listing, when the size of a named object file
/// is no whole number; the sizes set before stay.
void ApplySizeListing(TMakefile& makefile, const TSizeListing& listing);

/// Sets the text size of every object file of `makefile` that the `size` listing `lines`
/// names, as ApplySizeListing does with what ReadSizeListing reads. Raises when the size of a
/// named object file is no whole number.
void ParseSizeListing(TMakefile& makefile, const TextLines& lines);
