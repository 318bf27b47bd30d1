#include "OvlpackCli.h"

#include "CliOptions.h"
#include "Exception.h"
#include "FileIO.h"
#include "Generate.h"
#include "InputError.h"
#include "LocalText.h"
#include "Report.h"
#include "Request.h"
#include "Version.h"

#include <QFileDevice>
#include <QSet>
#include <QStringDecoder>

#include <chrono>
#include <new>

namespace {

const QString kProgram = QStringLiteral("ovlpack-cli");

/// Writes `text` with file names byte for byte as the command line gave them.
void Print(QIODevice& device, const QString& text) {
    device.write(LocalBytes(text));
}

/// A failure of the command's own, outside the engine (unreadable input, unwritable output),
/// or an error of the engine with the place in the input where it was found.
struct CliFailure {
    explicit CliFailure(QString message, QString place = QString(), QString hint = QString())
        : Message(std::move(message)), Place(std::move(place)), Hint(std::move(hint)) {}

    QString Message;
    /// The line that says where in the input the error was found; empty when nowhere.
    QString Place;
    /// The line that says how the error can be avoided; empty when there is none.
    QString Hint;
};

/// How messages name the input or output `path`; quoted names a file.
QString DisplayName(const QString& path, bool quoted = true) {
    if (path == u"-")
        return QStringLiteral("standard input");
    return quoted ? u'"' + path + u'"' : path;
}

/// The whole text of `path` ("-" for `input`), decoded from UTF-8.
QString ReadText(const QString& path, QIODevice& input) {
    QByteArray bytes;
    TFileResult result;
    if (path != u"-")
        result = ReadWholeFile(LocalBytes(path), bytes);
    else
        result = ReadWholeDevice(input, bytes);
    if (!result)
        throw CliFailure(FormatMessage(u"cannot read %s: %s", {DisplayName(path), result.Reason}));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw CliFailure(FormatMessage(u"%s is not valid UTF-8 text", {DisplayName(path)}));
    return text;
}

void WriteResult(const CliOptions& options, const QByteArray& bytes, QIODevice& output) {
    if (options.OutputPath.isEmpty() || options.OutputPath == u"-") {
        // Written through at once: a report must not follow a Makefile that never arrived.
        auto* file = qobject_cast<QFileDevice*>(&output);
        if (output.write(bytes) != bytes.size() || (file && !file->flush()))
            throw CliFailure{
                QStringLiteral("cannot write standard output: %1").arg(output.errorString())};
        return;
    }
    // The old file stays whole until the new one is complete.
    if (const TFileResult result = WriteWholeFile(LocalBytes(options.OutputPath), bytes); !result)
        throw CliFailure{
            FormatMessage(u"cannot write \"%s\": %s", {options.OutputPath, result.Reason})};
}

/// Whether the size listing `listing` names any object file of the groups of `makefile`.
bool SizesAnyObjectFile(const TMakefile& makefile, const TSizeListing& listing) {
    const QSet<QString> names(listing.Names.cbegin(), listing.Names.cend());
    for (const auto& objectFile : makefile.ObjectFiles)
        if (names.contains(objectFile->Name))
            return true;
    return false;
}

/// The line before the error line that says where `error` was found.
QString PlaceOf(const TInputError& error, const CliOptions& options, const TextLines& makefileLines,
                const TextLines& listingLines) {
    if (error.Input == TInput::Enlargement)
        return kProgram + QStringLiteral(": in --enlargement");
    const bool inMakefile = error.Input == TInput::Makefile;
    const TextLines& lines = inMakefile ? makefileLines : listingLines;
    if (error.Line < 0 || error.Line >= lines.size())
        return QString();
    const QString& path = inMakefile ? options.MakefilePath : options.ListingPath;
    QString line = lines[error.Line].left(80);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    return kProgram + QStringLiteral(": ") + DisplayName(path, false) + u':' +
           QString::number(error.Line + 1) + QStringLiteral(": ") + line;
}

int Generate(const CliOptions& options, QIODevice& input, QIODevice& output, QIODevice& errors) {
    TRequest request;
    // The time limit covers the whole run, reading and writing too.
    request.Pack.Started = std::chrono::steady_clock::now();
    request.MakefileLines = SplitLines(ReadText(options.MakefilePath, input));
    request.ListingLines = SplitLines(ReadText(options.ListingPath, input));
    request.EnlargementText = options.Enlargement;
    request.Pack.Strategy = options.FewestMoves ? TPackStrategy::FewestMoves : TPackStrategy::Rules;
    request.Pack.TimeLimit = options.TimeLimit;
    // Where the rules fail or give a kernel that the kernel refuses, a short search tells
    // whether the other strategy would help.
    const auto hintLine = [&](std::optional<int> moves) {
        return moves ? kProgram +
                           QStringLiteral(": hint: --fewest-moves finds a packing the "
                                          "kernel accepts (") +
                           MovesText(*moves) + u')'
                     : QString();
    };

    TMakefile makefile;
    TRequestResult result;
    try {
        result = RunRequest(makefile, request);
    } catch (const TInputError& error) {
        throw CliFailure(error.Message(),
                         PlaceOf(error, options, request.MakefileLines, request.ListingLines));
    } catch (const TPackingFailure& failure) {
        throw CliFailure(failure.Message(), QString(), hintLine(failure.HintMoves));
    }
    TextLines& lines = result.Generate.Lines;
    if (options.Paste)
        lines.prepend(QString::fromUtf16(kPasteCommand));
    const QByteArray text = JoinLines(lines, u"\n").toUtf8();

    // Everything that may still fail is done before the new Makefile is written, so that a
    // failure leaves the old one standing.
    const TPackSummary& summary = result.Summary;
    QByteArray report;
    if (options.Report)
        report += LocalBytes(FormatReport(summary));
    // The JSON report carries the hint itself: standard error holds nothing but the object.
    if (options.JsonReport)
        report += FormatJsonReport(summary);
    else if (summary.HintMoves)
        report.prepend(LocalBytes(hintLine(summary.HintMoves) + u'\n'));
    // The report lists unsized files anyway; without it, a wrong file given by mistake would
    // go unnoticed.
    const bool warnUnsized = !options.Report && !options.JsonReport &&
                             !SizesAnyObjectFile(makefile, result.Generate.Listing);

    WriteResult(options, text, output);
    errors.write(report);
    if (warnUnsized)
        Print(errors,
              kProgram + FormatMessage(u": warning: the size listing %s sizes none of the "
                                       u"object files of the Makefile; they count as 0 bytes\n",
                                       {DisplayName(options.ListingPath)}));
    return kExitSuccess;
}

/// The message on one line: line breaks within it show as "\r" and "\n".
QString OneLine(QString message) {
    return message.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

} // namespace

void PrintError(QIODevice& errors, const QString& message, const QString& place,
                const QString& hint) {
    for (const QString& line : {hint, place})
        if (!line.isEmpty())
            Print(errors, OneLine(line) + u'\n');
    Print(errors, kProgram + QStringLiteral(": error: ") + OneLine(message) + u'\n');
}

int RunCli(const QStringList& arguments, QIODevice& input, QIODevice& output, QIODevice& errors) {
    const CliParse parse = ParseCliArguments(arguments);
    if (!parse.Error.isEmpty()) {
        Print(errors, kProgram + QStringLiteral(": ") + OneLine(parse.Error) +
                          QStringLiteral("\n\n") + CliUsage());
        return kExitUsage;
    }
    const CliOptions& options = parse.Options;
    if (options.Help) {
        Print(output, CliUsage());
        return kExitSuccess;
    }
    if (options.Version) {
        Print(output, kProgram + u' ' + QStringLiteral(OVLPACK_VERSION) + u'\n');
        return kExitSuccess;
    }

    try {
        return Generate(options, input, output, errors);
    } catch (const Exception& error) {
        PrintError(errors, error.Message());
    } catch (const CliFailure& failure) {
        PrintError(errors, failure.Message, failure.Place, failure.Hint);
    } catch (const std::bad_alloc&) {
        PrintError(errors, QStringLiteral("out of memory"));
    }
    return kExitFailure;
}
