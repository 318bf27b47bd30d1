#include "Request.h"

#include "InputError.h"

TRequestResult RunRequest(TMakefile& makefile, const TRequest& request) {
    TSizeListing listing = ReadSizeListing(request.ListingLines);
    const auto hint = [&] {
        return FewestMovesHint(request.Pack, request.MakefileLines, listing,
                               request.EnlargementText, request.HintTimeLimit);
    };

    TRequestResult result;
    try {
        result.Generate = GenerateMakefile(makefile, request.MakefileLines, listing,
                                           request.EnlargementText, request.Pack);
    } catch (const TInputError&) {
        throw;
    } catch (const Exception& error) {
        throw TPackingFailure(error, hint());
    }
    result.Summary = SummarizePackedKernel(makefile, result.Generate);
    if (KernelRefuses(result.Summary.Warnings))
        result.Summary.HintMoves = hint();
    return result;
}

QString ResultInformation(const TMakefile& makefile, const TRequestResult& result) {
    const TOverlay* base = makefile.FindOverlay(QStringLiteral("BASE"), true);
    const qsizetype lines = 1 + result.Generate.Lines.size();
    const TBaseModel& model = result.Generate.Base;
    if (!model.Linker)
        return QStringLiteral("%1 lines. BASE+CONV without enlaregment=%2")
            .arg(lines)
            .arg(makefile.EffectiveSize(*base) - makefile.Enlargement);
    return FormatMessage(u"%d lines. BASE as linked=%d, from the linker's figures (thunks %d "
                         u"bytes%s)",
                         {qint64(lines), makefile.EffectiveSize(*base), makefile.ThunkBytes(),
                          model.UnixText ? QStringLiteral("; the unix line replaces the "
                                                          "enlargement")
                                         : QString()});
}
