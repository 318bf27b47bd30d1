#pragma once

#include "TextLines.h"

/// The names that the data lines of the size listing give, in listing order, each once.
QStringList NamesInSizeListing(const TextLines& listingLines);
