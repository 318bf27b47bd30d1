#include "OvlpackCli.h"

#include "CliOptions.h"
#include "Exception.h"
#include "Generate.h"
#include "Report.h"
#include "Version.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <new>

namespace {

const QString kProgram = QStringLiteral("ovlpack-cli");

void Print(QIODevice& device, const QString& text) {
    device.write(text.toUtf8());
}

/// A failure of the command's own, outside the engine: unreadable input, unwritable output.
struct CliFailure {
    QString Message;
};

QString DisplayName(const QString& path) {
    return path == u"-" ? QStringLiteral("standard input") : u'"' + path + u'"';
}

/// The whole text of `path` ("-" for `input`), decoded from UTF-8.
QString ReadText(const QString& path, QIODevice& input) {
    QByteArray bytes;
    if (path == u"-") {
        bytes = input.readAll();
        if (auto* file = qobject_cast<QFileDevice*>(&input);
            file && file->error() != QFileDevice::NoError)
            throw CliFailure{
                QStringLiteral("cannot read standard input: %1").arg(file->errorString())};
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw CliFailure{
                QStringLiteral("cannot read %1: %2").arg(DisplayName(path), file.errorString())};
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw CliFailure{
                QStringLiteral("cannot read %1: %2").arg(DisplayName(path), file.errorString())};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw CliFailure{QStringLiteral("%1 is not valid UTF-8 text").arg(DisplayName(path))};
    return text;
}

void WriteResult(const CliOptions& options, const QByteArray& bytes, QIODevice& output) {
    if (options.OutputPath.isEmpty()) {
        if (output.write(bytes) != bytes.size())
            throw CliFailure{
                QStringLiteral("cannot write standard output: %1").arg(output.errorString())};
        return;
    }
    // The old file stays whole until the new one is complete.
    QSaveFile file(options.OutputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CliFailure{
            QStringLiteral("cannot write \"%1\": %2").arg(options.OutputPath, file.errorString())};
}

int Generate(const CliOptions& options, QIODevice& input, QIODevice& output, QIODevice& errors) {
    const TextLines makefileLines = SplitLines(ReadText(options.MakefilePath, input));
    const TextLines listingLines = SplitLines(ReadText(options.ListingPath, input));

    TMakefile makefile;
    TGenerateResult result =
        GenerateMakefile(makefile, makefileLines, listingLines, options.Enlargement);
    if (options.Paste)
        result.Lines.prepend(QString::fromUtf16(kPasteCommand));
    WriteResult(options, JoinLines(result.Lines, u"\n").toUtf8(), output);
    if (options.Report || options.JsonReport) {
        const std::vector<TWarning> warnings = CheckPackedMakefile(makefile, listingLines);
        if (options.Report)
            Print(errors, FormatReport(makefile, result.StartGroups, warnings));
        if (options.JsonReport)
            errors.write(FormatJsonReport(makefile, result.StartGroups, warnings));
    }
    return kExitSuccess;
}

void PrintError(QIODevice& errors, const QString& message) {
    Print(errors, kProgram + QStringLiteral(": error: ") + message + u'\n');
}

} // namespace

int RunCli(const QStringList& arguments, QIODevice& input, QIODevice& output, QIODevice& errors) {
    const CliParse parse = ParseCliArguments(arguments);
    if (!parse.Error.isEmpty()) {
        Print(errors,
              kProgram + QStringLiteral(": ") + parse.Error + QStringLiteral("\n\n") + CliUsage());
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
        PrintError(errors, failure.Message);
    } catch (const std::bad_alloc&) {
        PrintError(errors, QStringLiteral("out of memory"));
    }
    return kExitFailure;
}
