#pragma once

// The rules of packing: object files leave the over-full groups one at a time, towards later
// groups or new ones, never back.

#include "MakefileU.h"

#include <string>

/// What PackOverlays raises for a packable group, named in place of "%s", that is still over
/// its maximum and holds no movable object file.
inline constexpr char kNothingLeftToMove[] =
    "Can remove no more object files from overlay \"%s\"?!";

/// Moves object files out of every over-full packable group of `makefile` into later groups
/// or new groups until every group keeps within its maximum. Raises when that is impossible.
/// One move at a time, the group's file of the smallest saving that brings it within its
/// limits (pass one), else of the largest saving (pass two), goes to the first later group with
/// room, or else to a new group named by NewOverlayName. Neither "scb.o" nor a pinned file
/// (TMakefile::Pins) is ever chosen.
void PackOverlays(TMakefile& makefile);

/// The lowest of "OV1" ... "OV15" that no group of `makefile` bears. Raises when all are in
/// use.
std::string NewOverlayName(const TMakefile& makefile);
