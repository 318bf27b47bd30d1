#pragma once

#include "MakefileU.h"

#include <vector>

/// The first line of the result as the window shows it: pasted at the shell prompt of the
/// PDP-11, it writes the lines that follow into the Makefile.
inline constexpr char16_t kPasteCommand[] = u"cat >Makefile";

/// One object file that packing moved to another group.
struct TMove {
    const TObjectFile* ObjectFile;
    const TOverlay* From;
    const TOverlay* To;
};

/// What a "Generate" request gives besides the packed model.
struct TGenerateResult {
    /// The new Makefile, line by line (without the paste command).
    TextLines Lines;
    /// For every object file of `TMakefile::ObjectFiles`, by index, the group it was read into.
    std::vector<const TOverlay*> StartGroups;
};

/// The "Generate" request on `makefile`: reads `makefileLines`, then the size listing
/// `listingLines`, converts `enlargementText` into `Enlargement`, packs, and writes the new
/// Makefile. Raises at the first step that fails; the model stays as far as it got.
TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, const QString& enlargementText);

/// The object files that ended in another group than `startGroups` gives, in the order of the
/// moves as far as the packed model tells it: by the group they left, in list order; from one
/// group by the group they joined, in list order, and in the order in which they arrived.
std::vector<TMove> MovesOf(const TMakefile& makefile,
                           const std::vector<const TOverlay*>& startGroups);

/// The effective size of every group of `makefile`, by position, with the object files that
/// `startGroups` gave it before packing (none for a group that the packer appended), in one
/// pass over the object files. Raises "Overlay \"CONF\" not found" when there is a `BASE` group
/// and no `CONF` group.
std::vector<qint64> EffectiveSizesBefore(const TMakefile& makefile,
                                         const std::vector<const TOverlay*>& startGroups);
