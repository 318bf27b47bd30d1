#include "OvlpackCli.h"

#include "Capture.h"
#include "CliOptions.h"
#include "Exception.h"
#include "FileIO.h"
#include "InputError.h"
#include "LocalText.h"
#include "PasteForms.h"
#include "Report.h"
#include "Request.h"
#include "Version.h"

#include <QFileDevice>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>

namespace {

const QString kProgram = QStringLiteral("ovlpack-cli");

/// Writes `text` with file names byte for byte as the command line gave them.
void Print(QIODevice& device, const QString& text) {
    device.write(LocalBytes(text));
}

/// The message on one line: line breaks within it show as "\r" and "\n".
QString OneLine(QString message) {
    return message.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

/// `warnings` as a compiler prints them: "ovlpack-cli: warning: MESSAGE", one line each.
QString WarningLines(const std::vector<TWarning>& warnings) {
    QString lines;
    for (const TWarning& warning : warnings)
        lines += kProgram + QStringLiteral(": warning: ") + OneLine(warning.Message) + u'\n';
    return lines;
}

/// An error of the engine with the line that says where in the input it was found.
class CliFailure : public Exception {
public:
    CliFailure(const Exception& error, QString place)
        : Exception(error.Message(), error.Hint()), Place(std::move(place)) {}

    /// The line that says where in the input the error was found; empty when nowhere.
    QString Place;
};

/// How messages name the input or output `path`; quoted names a file.
QString DisplayName(const QString& path, bool quoted = true) {
    if (path == u"-")
        return QStringLiteral("standard input");
    return quoted ? u'"' + path + u'"' : path;
}

/// The whole text of `path` ("-" for `input`), decoded from UTF-8.
QString ReadText(const QString& path, QIODevice& input) {
    std::string read;
    TFileResult result;
    if (path != u"-")
        result = ReadWholeFile(LocalBytes(path).toStdString(), read);
    else
        result = ReadWholeInput(
            [&input](char* buffer, std::int64_t size, std::string& reason) {
                const qint64 got = input.read(buffer, size);
                // A file says itself whether it failed; another device only by the -1 of read().
                const auto* file = qobject_cast<QFileDevice*>(&input);
                if (file ? file->error() != QFileDevice::NoError : got < 0) {
                    reason = input.errorString().toStdString();
                    return std::int64_t(-1);
                }
                return std::int64_t(got);
            },
            read);
    if (!result)
        throw Exception(FormatMessage(u"cannot read %s: %s",
                                      {DisplayName(path), QString::fromLocal8Bit(result.Reason)}));
    const QByteArray bytes = QByteArray::fromStdString(read);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw Exception(FormatMessage(u"%s is not valid UTF-8 text", {DisplayName(path)}));
    return text;
}

void WriteResult(const CliOptions& options, const QByteArray& bytes, QIODevice& output) {
    if (options.OutputPath.isEmpty() || options.OutputPath == u"-") {
        // Written through at once: a report must not follow a Makefile that never arrived.
        auto* file = qobject_cast<QFileDevice*>(&output);
        if (output.write(bytes) != bytes.size() || (file && !file->flush()))
            throw Exception{
                QStringLiteral("cannot write standard output: %1").arg(output.errorString())};
        return;
    }
    // The old file stays whole until the new one is complete.
    if (const TFileResult result =
            WriteWholeFile(LocalBytes(options.OutputPath).toStdString(), bytes.toStdString());
        !result)
        throw Exception{
            !result.Message.empty()
                ? QString::fromLocal8Bit(result.Message)
                : FormatMessage(u"cannot write \"%s\": %s",
                                {options.OutputPath, QString::fromLocal8Bit(result.Reason)})};
}

/// Where the inputs of a run come from: two files, or the one capture that holds both.
struct InputSource {
    TextLines MakefileLines;
    TextLines ListingLines;
    /// Of a capture: all its lines, and where the Makefile begins among them.
    std::optional<TextLines> CaptureLines;
    qsizetype MakefileFirstLine = 0;
    /// Where the capture's split into the two is in doubt.
    QStringList Doubts;
};

/// The inputs that `options` name, read (from `input` for "-").
InputSource ReadInputs(const CliOptions& options, QIODevice& input) {
    InputSource source;
    if (options.CapturePath.isEmpty()) {
        source.MakefileLines = SplitLines(ReadText(options.MakefilePath, input));
        source.ListingLines = SplitLines(ReadText(options.ListingPath, input));
        return source;
    }
    source.CaptureLines = SplitLines(ReadText(options.CapturePath, input));
    const std::optional<TCapture> capture = SplitCapture(*source.CaptureLines);
    if (!capture) {
        const bool hasGroups =
            std::any_of(source.CaptureLines->cbegin(), source.CaptureLines->cend(),
                        [](const QString& line) { return line.contains(u"CONF="); });
        throw Exception(
            hasGroups
                ? FormatMessage(u"%s holds no size listing after the Makefile: no line "
                                u"\"text data bss dec hex\" and no nm line follows its groups",
                                {DisplayName(options.CapturePath)})
                : FormatMessage(u"%s holds no kernel Makefile: no line has \"CONF=\" (give "
                                u"MAKEFILE and SIZE_LISTING, or the output of cat Makefile; size "
                                u"*.o unix)",
                                {DisplayName(options.CapturePath)}));
    }
    source.MakefileLines = capture->MakefileLines;
    source.MakefileFirstLine = capture->MakefileFirstLine;
    source.Doubts = capture->Doubts;
    // The listing keeps the capture's line numbers, so that its messages point into it.
    source.ListingLines = TextLines(capture->ListingFirstLine, QString()) + capture->ListingLines;
    return source;
}

/// The line before the error line that says where `error` was found.
QString PlaceOf(const TInputError& error, const CliOptions& options, const InputSource& source) {
    if (error.Input == TInput::Enlargement)
        return kProgram + QStringLiteral(": in --enlargement");
    const bool inMakefile = error.Input == TInput::Makefile;
    const TextLines& lines = source.CaptureLines ? *source.CaptureLines
                             : inMakefile        ? source.MakefileLines
                                                 : source.ListingLines;
    const qsizetype index =
        error.Line < 0 ? -1 : error.Line + (inMakefile ? source.MakefileFirstLine : 0);
    if (index < 0 || index >= lines.size())
        return QString();
    const QString& path = source.CaptureLines ? options.CapturePath
                          : inMakefile        ? options.MakefilePath
                                              : options.ListingPath;
    QString line = lines[index].left(80);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    return kProgram + QStringLiteral(": ") + DisplayName(path, false) + u':' +
           QString::number(index + 1) + QStringLiteral(": ") + line;
}

/// Reads the inputs that `options` name, repacks the Makefile, writes the new one and then the
/// reports; raises for every failure, the place in the input and the hint included.
int RepackMakefile(const CliOptions& options, QIODevice& input, QIODevice& output,
                   QIODevice& errors) {
    TRequest request;
    // The time limit covers the whole run, reading and writing too.
    request.Pack.Started = std::chrono::steady_clock::now();
    const InputSource source = ReadInputs(options, input);
    request.MakefileLines = source.MakefileLines;
    request.ListingLines = source.ListingLines;
    request.EnlargementText = options.Enlargement;
    request.Pack.Strategy = options.FewestMoves ? TPackStrategy::FewestMoves : TPackStrategy::Rules;
    request.Pack.TimeLimit = options.TimeLimit;
    request.Pins = options.Keep;
    request.CaptureDoubts = source.Doubts;
    // Where the rules fail or give a kernel that the kernel refuses, a short search tells
    // whether the other strategy would help.
    const auto hintLine = [&](std::optional<int> moves) {
        return moves ? kProgram + QStringLiteral(": hint: ") +
                           SearchHintText(u"--fewest-moves", *moves)
                     : QString();
    };

    TMakefile makefile;
    TRequestResult result;
    try {
        result = RunRequest(makefile, request);
    } catch (const TInputError& error) {
        throw CliFailure(error, PlaceOf(error, options, source));
    } catch (const TPackingFailure& failure) {
        if (options.JsonReport && failure.Search)
            errors.write(FormatJsonSearchFailure(*failure.Search));
        QString hint = hintLine(failure.HintMoves);
        if (!failure.PinsInTheWay.isEmpty())
            hint +=
                (hint.isEmpty() ? kProgram + QStringLiteral(": hint: ") : QStringLiteral("; ")) +
                PinsInTheWayText(failure.PinsInTheWay);
        throw Exception(failure.Message(), hint);
    }
    TextLines& lines = result.Generate.Lines;
    if (options.Paste)
        lines = PasteLines(options.PasteForm, lines, makefile, request.MakefileLines);
    const QByteArray text = JoinLines(lines, u"\n").toUtf8();

    // Everything that may still fail is done before the new Makefile is written, so that a
    // failure leaves the old one standing.
    const TPackSummary& summary = result.Summary;
    QByteArray report;
    if (options.Report)
        report += LocalBytes(FormatReport(summary));
    // The JSON report carries the hint and the warnings itself: standard error holds nothing
    // but the object.
    if (options.JsonReport)
        report += FormatJsonReport(summary);
    else if (summary.HintMoves && !options.Quiet)
        report.prepend(LocalBytes(hintLine(summary.HintMoves) + u'\n'));
    if (!options.JsonReport && !options.Quiet) {
        // An unproven packing says how far from the fewest moves it may be; the report says so
        // itself.
        if (!options.Report && !summary.Packing.Gap.isEmpty())
            report +=
                LocalBytes(kProgram + QStringLiteral(": note: ") + summary.Packing.Gap + u'\n');
        // A wrong file given by mistake sizes nothing at all: said first, in one line, where
        // no report lists the unsized files.
        if (!options.Report && result.Generate.Listing.DataLines.empty())
            report += LocalBytes(
                kProgram +
                FormatMessage(u": warning: the size listing %s sizes none of the "
                              u"object files of the Makefile; they count as 0 bytes\n",
                              {DisplayName(options.CapturePath.isEmpty() ? options.ListingPath
                                                                         : options.CapturePath)}));
        report += LocalBytes(WarningLines(summary.Warnings));
    }

    WriteResult(options, text, output);
    errors.write(report);
    return kExitSuccess;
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
        return RepackMakefile(options, input, output, errors);
    } catch (const CliFailure& failure) {
        PrintError(errors, failure.Message(), failure.Place, failure.Hint());
    } catch (const Exception& error) {
        PrintError(errors, error.Message(), QString(), error.Hint());
    } catch (const std::bad_alloc&) {
        PrintError(errors, QStringLiteral("out of memory"));
    }
    return kExitFailure;
}
