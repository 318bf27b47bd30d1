#include "OvlpackCli.h"

#include "Capture.h"
#include "CliOptions.h"
#include "Exception.h"
#include "FileIO.h"
#include "InputError.h"
#include "PasteForms.h"
#include "Report.h"
#include "Request.h"
#include "Utf8Text.h"
#include "Version.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

const std::string kProgram = "ovlpack-cli";

/// Writes `text` as it is: file names byte for byte as the command line gave them.
void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

/// The message on one line: line breaks within it show as "\r" and "\n".
std::string OneLine(std::string_view message) {
    std::string line;
    for (const char c : message)
        line += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return line;
}

/// `warnings` as a compiler prints them: "ovlpack-cli: warning: MESSAGE", one line each.
std::string WarningLines(const std::vector<TWarning>& warnings) {
    std::string lines;
    for (const TWarning& warning : warnings)
        lines += kProgram + ": warning: " + OneLine(warning.Message) + '\n';
    return lines;
}

/// A failure of a run: its message, the line that says where in the input it was found and
/// the line of the hint, each empty where there is none.
class CliFailure : public std::runtime_error {
public:
    explicit CliFailure(const std::string& message, std::string place = {}, std::string hint = {})
        : std::runtime_error(message), Place(std::move(place)), Hint(std::move(hint)) {}

    std::string Place;
    std::string Hint;
};

/// How messages name the input or output `path`; quoted names a file.
std::string DisplayName(const std::string& path, bool quoted = true) {
    if (path == "-")
        return "standard input";
    return quoted ? '"' + path + '"' : path;
}

/// The whole text of `path` ("-" for `input`): UTF-8, without a byte order mark.
std::string ReadText(const std::string& path, std::FILE* input) {
    std::string bytes;
    const auto result = path != "-" ? ReadWholeFile(path, bytes) : ReadWholeStream(input, bytes);
    if (!result)
        throw CliFailure("cannot read " + DisplayName(path) + ": " + result.Reason);
    std::optional<std::string> text = Utf8FileText(std::move(bytes));
    if (!text)
        throw CliFailure(DisplayName(path) + " is not valid UTF-8 text");
    return std::move(*text);
}

void WriteResult(const CliOptions& options, const std::string& bytes, std::FILE* output) {
    if (options.OutputPath.empty() || options.OutputPath == "-") {
        // Written through at once: a report must not follow a Makefile that never arrived.
        if (std::fwrite(bytes.data(), 1, bytes.size(), output) != bytes.size() ||
            std::fflush(output) != 0)
            throw CliFailure(std::string("cannot write standard output: ") + std::strerror(errno));
        return;
    }
    // The old file stays whole until the new one is complete.
    if (const auto result = WriteWholeFile(options.OutputPath, bytes); !result)
        throw CliFailure(!result.Message.empty()
                             ? result.Message
                             : "cannot write \"" + options.OutputPath + "\": " + result.Reason);
}

/// Where the inputs of a run come from: two files, or the one capture that holds both.
struct InputSource {
    TextLines MakefileLines;
    TextLines ListingLines;
    /// Of a capture: all its lines, and where the Makefile begins among them.
    std::optional<TextLines> CaptureLines;
    std::ptrdiff_t MakefileFirstLine = 0;
    /// Where the capture's split into the two is in doubt.
    decltype(TCapture::Doubts) Doubts;
};

/// The lines of the text of `path` ("-" for `input`).
TextLines ReadLines(const std::string& path, std::FILE* input) {
    return SplitLines(ReadText(path, input));
}

/// The inputs that `options` name, read (from `input` for "-").
InputSource ReadInputs(const CliOptions& options, std::FILE* input) {
    InputSource source;
    if (options.CapturePath.empty()) {
        source.MakefileLines = ReadLines(options.MakefilePath, input);
        source.ListingLines = ReadLines(options.ListingPath, input);
        return source;
    }
    const std::string text = ReadText(options.CapturePath, input);
    source.CaptureLines = SplitLines(text);
    const std::optional<TCapture> capture = SplitCapture(*source.CaptureLines);
    if (!capture) {
        const std::string name = DisplayName(options.CapturePath);
        throw CliFailure(text.find("CONF=") != std::string::npos
                             ? name + " holds no size listing after the Makefile: no line "
                                      "\"text data bss dec hex\" and no nm line follows its groups"
                             : name + " holds no kernel Makefile: no line has \"CONF=\" (give "
                                      "MAKEFILE and SIZE_LISTING, or the output of cat Makefile; "
                                      "size *.o unix)");
    }
    source.MakefileLines = capture->MakefileLines;
    source.MakefileFirstLine = capture->MakefileFirstLine;
    source.Doubts = capture->Doubts;
    // The listing keeps the capture's line numbers, so that its messages point into it.
    source.ListingLines = capture->ListingLines;
    source.ListingLines.insert(source.ListingLines.begin(), capture->ListingFirstLine, {});
    return source;
}

/// The start of `line` that shows in a message: its first 80 UTF-16 code units, without a
/// character that would be cut in two.
std::string_view LineStart(std::string_view line) {
    constexpr std::size_t kShown = 80;
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < line.size()) {
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(line.substr(end)));
        units += length == 4 ? 2 : 1;
        if (units > kShown)
            break;
        end += length;
    }
    return line.substr(0, end);
}

/// The line before the error line that says where `error` was found.
std::string PlaceOf(const TInputError& error, const CliOptions& options,
                    const InputSource& source) {
    if (error.Input == TInput::Enlargement)
        return kProgram + ": in --enlargement";
    const bool inMakefile = error.Input == TInput::Makefile;
    const TextLines& lines = source.CaptureLines ? *source.CaptureLines
                             : inMakefile        ? source.MakefileLines
                                                 : source.ListingLines;
    const std::ptrdiff_t index =
        error.Line < 0 ? -1 : error.Line + (inMakefile ? source.MakefileFirstLine : 0);
    if (index < 0 || index >= std::ssize(lines))
        return {};
    const std::string& path = source.CaptureLines ? options.CapturePath
                              : inMakefile        ? options.MakefilePath
                                                  : options.ListingPath;
    return kProgram + ": " + DisplayName(path, false) + ':' + std::to_string(index + 1) + ": " +
           std::string(LineStart(lines[index]));
}

/// Reads the inputs that `options` name, repacks the Makefile, writes the new one and then the
/// reports; raises for every failure, the place in the input and the hint included.
int RepackMakefile(const CliOptions& options, const TCliStreams& streams) {
    TRequest request;
    // The time limit covers the whole run, reading and writing too.
    request.Pack.Started = std::chrono::steady_clock::now();
    const InputSource source = ReadInputs(options, streams.Input);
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
        return moves ? kProgram + ": hint: " + SearchHintText("--fewest-moves", *moves)
                     : std::string();
    };

    TMakefile makefile;
    TRequestResult result;
    try {
        result = RunRequest(makefile, request);
    } catch (const TInputError& error) {
        throw CliFailure(error.Message(), PlaceOf(error, options, source));
    } catch (const TPackingFailure& failure) {
        if (options.JsonReport && failure.Search)
            Print(streams.Errors, FormatJsonSearchFailure(*failure.Search));
        std::string hint = hintLine(failure.HintMoves);
        if (!failure.PinsInTheWay.empty())
            hint += (hint.empty() ? kProgram + ": hint: " : "; ") +
                    PinsInTheWayText(failure.PinsInTheWay);
        throw CliFailure(failure.Message(), {}, hint);
    }
    TextLines& lines = result.Generate.Lines;
    if (options.Paste)
        lines = PasteLines(options.PasteForm, lines, makefile, request.MakefileLines);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';

    // Everything that may still fail is done before the new Makefile is written, so that a
    // failure leaves the old one standing.
    const TPackSummary& summary = result.Summary;
    std::string report;
    if (options.Report)
        report += FormatReport(summary);
    // The JSON report carries the hint and the warnings itself: standard error holds nothing
    // but the object.
    if (options.JsonReport)
        report += FormatJsonReport(summary);
    else if (summary.HintMoves && !options.Quiet)
        report.insert(0, hintLine(summary.HintMoves) + '\n');
    if (!options.JsonReport && !options.Quiet) {
        // An unproven packing says how far from the fewest moves it may be; the report says so
        // itself.
        if (const std::string gap = summary.Packing.Gap; !options.Report && !gap.empty())
            report += kProgram + ": note: " + gap + '\n';
        // A wrong file given by mistake sizes nothing at all: said first, in one line, where
        // no report lists the unsized files.
        if (!options.Report && result.Generate.Listing.DataLines.empty())
            report += kProgram + ": warning: the size listing " +
                      DisplayName(options.CapturePath.empty() ? options.ListingPath
                                                              : options.CapturePath) +
                      " sizes none of the object files of the Makefile; they count as 0 bytes\n";
        report += WarningLines(summary.Warnings);
    }

    WriteResult(options, text, streams.Output);
    Print(streams.Errors, report);
    return kExitSuccess;
}

} // namespace

void PrintError(std::FILE* errors, const std::string& message, const std::string& place,
                const std::string& hint) {
    for (const std::string& line : {hint, place})
        if (!line.empty())
            Print(errors, OneLine(line) + '\n');
    Print(errors, kProgram + ": error: " + OneLine(message) + '\n');
}

int RunCli(const std::vector<std::string>& arguments, const TCliStreams& streams) {
    const CliParse parse = ParseCliArguments(arguments);
    if (!parse.Error.empty()) {
        Print(streams.Errors, kProgram + ": " + OneLine(parse.Error) + "\n\n" + CliUsage());
        return kExitUsage;
    }
    const CliOptions& options = parse.Options;
    if (options.Help) {
        Print(streams.Output, CliUsage());
        return kExitSuccess;
    }
    if (options.Version) {
        Print(streams.Output, kProgram + ' ' + OVLPACK_VERSION + '\n');
        return kExitSuccess;
    }

    try {
        return RepackMakefile(options, streams);
    } catch (const CliFailure& failure) {
        PrintError(streams.Errors, failure.what(), failure.Place, failure.Hint);
    } catch (const Exception& error) {
        PrintError(streams.Errors, error.Message(), {}, error.Hint());
    } catch (const std::bad_alloc&) {
        PrintError(streams.Errors, "out of memory");
    }
    return kExitFailure;
}
