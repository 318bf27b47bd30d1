#pragma once

// For the tests, fuzz targets and benchmarks: the steps of a request from its texts, in the
// shortest form to call. The programs run the whole request (RunRequest) instead.

#include "PackChecks.h"
#include "Request.h"
#include "SizeListing.h"

#include <string_view>
#include <vector>

/// Sets the text size of every object file of `makefile` that the `size` listing `lines`
/// names, as ApplySizeListing does with what ReadSizeListing reads. Raises when the size of a
/// named object file is no whole number.
inline void ParseSizeListing(TMakefile& makefile, const TextLines& lines) {
    ApplySizeListing(makefile, ReadSizeListing(lines, makefile));
}

/// The whole "Generate" request from the texts: ReadRequestInputs, then GenerateMakefile.
inline TGenerateResult GenerateMakefile(TMakefile& makefile, const TextLines& makefileLines,
                                        const TextLines& listingLines,
                                        std::string_view enlargementText,
                                        const TPackRequest& pack = {}) {
    return GenerateMakefile(
        makefile, ReadRequestInputs(makefile, makefileLines, listingLines, enlargementText), pack);
}

/// CheckPackedMakefile with the size listing as lines.
inline std::vector<TWarning> CheckPackedMakefile(const TMakefile& makefile,
                                                 const TextLines& listingLines) {
    return CheckPackedMakefile(makefile, ReadSizeListing(listingLines, makefile));
}

/// ResultInformation for the result as the request gave it: its lines and the paste command.
inline std::string ResultInformation(const TMakefile& makefile, const TRequestResult& result) {
    return ResultInformation(makefile, result, 1 + std::ssize(result.Generate.Lines));
}
