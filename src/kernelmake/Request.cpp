#include "Request.h"

#include "InputError.h"

namespace {

/// What replaced the enlargement typed, for the information line.
QString LinkerFiguresNote(const TBaseModel& model) {
    if (model.Etext)
        return model.UnixText ? QStringLiteral("; the unix line and _etext replace the enlargement")
                              : QStringLiteral("; _etext replaces the enlargement");
    if (model.UnixText)
        return QStringLiteral("; the unix line replaces the enlargement");
    return QStringLiteral("; no unix line: the enlargement is a guess until the next make");
}

} // namespace

TRequestResult RunRequest(TMakefile& makefile, const TRequest& request) {
    const TRequestInputs inputs = ReadRequestInputs(makefile, request.MakefileLines,
                                                    request.ListingLines, request.EnlargementText);
    const auto hint = [&] {
        return FewestMovesHint(request.Pack, request.MakefileLines, inputs.Listing,
                               request.EnlargementText, request.HintTimeLimit);
    };

    TRequestResult result;
    try {
        result.Generate = GenerateMakefile(makefile, inputs, request.Pack);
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
    return ResultInformation(makefile, result, 1 + result.Generate.Lines.size());
}

QString ResultInformation(const TMakefile& makefile, const TRequestResult& result,
                          qsizetype lines) {
    const TOverlay* base = makefile.FindOverlay(QStringLiteral("BASE"), true);
    const TBaseModel& model = result.Generate.Base;
    if (!model.Linker)
        return FormatMessage(kPlainResultInformation,
                             {qint64(lines), makefile.EffectiveSize(*base) - makefile.Enlargement});
    return FormatMessage(u"%d lines. BASE as linked=%d, from the linker's figures (thunks %d "
                         u"bytes%s)",
                         {qint64(lines), makefile.EffectiveSize(*base), makefile.ThunkBytes(),
                          LinkerFiguresNote(model)});
}
