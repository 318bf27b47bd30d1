#pragma once

// The rules of packing: object files leave the over-full groups one at a time, towards later
// groups or new ones, never back.

#include "MakefileU.h"

/// What PackOverlays raises for a packable group, named in place of "%s", that is still over
/// its maximum and holds no movable object file.
inline constexpr char16_t kNothingLeftToMove[] =
    u"Can remove no more object files from overlay \"%s\"?!";

/// Moves object files out of every over-full packable group of `makefile` into later groups
/// or new groups until every group keeps within its maximum. Raises when that is impossible.
/// The files it moves and the choices it makes are those of ChooseObjectToMove,
/// MoveObjectFile and NewOverlayName applied one move at a time.
void PackOverlays(TMakefile& makefile);

/// The object file that should leave the over-full group `overlay` of `makefile`; none when
/// the group holds no movable object file.
TObjectFile* ChooseObjectToMove(const TMakefile& makefile, const TOverlay& overlay);

/// The lowest of "OV1" ... "OV15" that no group of `makefile` bears. Raises when all are in
/// use.
QString NewOverlayName(const TMakefile& makefile);

/// Takes `objectFile` out of `from` and appends it to `to`. Raises when it is not in `from` or
/// already in `to`.
void MoveObjectFile(TObjectFile* objectFile, TOverlay& from, TOverlay& to);
