#pragma once

#include "TextLines.h"

/// Whether `line` is the header of a size listing: its words 1 to 3 under tabs and spaces
/// are "text", "data" and "bss".
bool IsSizeListingHeader(QStringView line);

/// The object file name of a data line of the size listing (its sixth column), or empty.
QStringView SizeListingName(QStringView line);

/// The index of the first data line: the line after the header; the number of lines when
/// there is no header or nothing after it.
qsizetype FirstSizeListingDataLine(const TextLines& lines);

/// The names that the data lines of the size listing give, in listing order, each once.
QStringList NamesInSizeListing(const TextLines& listingLines);
