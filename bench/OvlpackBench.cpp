// Speed of the engine's steps against the unavoidable work, on the example and on kernels
// grown 10 and 100 times; the growth of the time on shapes of many groups when they double;
// the cost of a keystroke and of "Generate" in the window; and the peak memory of
// ovlpack-cli on the largest kernel. `make bench` runs it.

#include "Components.h"
#include "EngineStrings.h"
#include "FewestMoves.h"
#include "FormMainU.h"
#include "MakefileReader.h"
#include "MakefileWriter.h"
#include "MemoText.h"
#include "OverlayPacker.h"
#include "Report.h"
#include "Request.h"
#include "RequestSteps.h"
#include "SizeListing.h"
#include "SyntheticKernel.h"
#include "TestFiles.h"
#include "WordSplitting.h"
#include "WordUtils.h"

#include <QApplication>
#include <QMap>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

struct Input {
    std::string Name;
    KernelTexts Texts;
    TextLines MakefileLines;
    TextLines ListingLines;
};

std::vector<Input>& Inputs() {
    static std::vector<Input> inputs;
    return inputs;
}

Input MakeInput(const std::string& name, const KernelTexts& texts) {
    return {name, texts, SplitLines(texts.Makefile), SplitLines(texts.Listing)};
}

void AddInput(const std::string& name, const KernelTexts& texts) {
    Inputs().push_back(MakeInput(name, texts));
}

constexpr std::string_view kEnlargement = "4200";

void ReadAndPack(TMakefile& makefile, const Input& input) {
    ParseMakefile(makefile, input.MakefileLines);
    ParseSizeListing(makefile, input.ListingLines);
    makefile.Enlargement = 4200;
}

void Floor(benchmark::State& state, const Input& input) {
    const DelimiterSet blanks{'\t', ' '};
    for (auto _ : state) {
        std::size_t words = 0;
        for (const std::string* text : {&input.Texts.Makefile, &input.Texts.Listing})
            for (const std::string& line : SplitLines(*text))
                words += SplitWords(line, blanks).size();
        benchmark::DoNotOptimize(words);
    }
}

void ParseMakefileOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    for (auto _ : state)
        ParseMakefile(makefile, input.MakefileLines);
}

void SizeListingOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    ParseMakefile(makefile, input.MakefileLines);
    for (auto _ : state)
        ParseSizeListing(makefile, input.ListingLines);
}

void PackOnly(benchmark::State& state, const Input& input) {
    // A fresh model every time, as a request has: reading into one model again and again leaves
    // the allocator a heap so fragmented that packing 50,000 groups took 1.7x as long.
    for (auto _ : state) {
        state.PauseTiming();
        auto makefile = std::make_unique<TMakefile>();
        ReadAndPack(*makefile, input);
        state.ResumeTiming();
        PackOverlays(*makefile);
        state.PauseTiming();
        makefile.reset();
        state.ResumeTiming();
    }
}

void WriteOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    ReadAndPack(makefile, input);
    PackOverlays(makefile);
    for (auto _ : state) {
        TextLines lines;
        WriteMakefile(makefile, lines);
        benchmark::DoNotOptimize(lines);
    }
}

/// What ovlpack-cli does between reading the files and writing the result.
void WholeRequest(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        TMakefile makefile;
        const TGenerateResult result =
            GenerateMakefile(makefile, SplitLines(input.Texts.Makefile),
                             SplitLines(input.Texts.Listing), kEnlargement);
        benchmark::DoNotOptimize(JoinLines(result.Lines, "\n"));
    }
}

/// What `ovlpack-cli --report` adds to a request: the checks and the report of the result.
void ReportOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    const TGenerateResult result =
        GenerateMakefile(makefile, input.MakefileLines, input.ListingLines, kEnlargement);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatReport(SummarizePackedKernel(makefile, result)));
}

/// A shape of input whose time must grow with its size, measured at `Size` and twice that.
struct GrowthCase {
    const char* Name;
    const char* Description;
    KernelTexts (*Make)(int groups);
    int Size;
    void (*Run)(benchmark::State&, const Input&);
};

/// The shapes, each timed in the step that once walked all groups for every group: the writer
/// measures many BASE groups, the packer sends files far behind, the report measures many
/// groups before packing. OVLPACK_BENCH_GROWTH_DIVISOR makes them smaller, for slow code.
std::vector<GrowthCase> GrowthCases() {
    const int divisor = qMax(1, qEnvironmentVariableIntValue("OVLPACK_BENCH_GROWTH_DIVISOR"));
    return {{"BaseGroups", "BASE group lines: WriteMakefile", ManyBaseGroups, 50000 / divisor,
             WriteOnly},
            {"SpillingGroups", "over-full groups spilling far: PackOverlays", SpillingGroups,
             50000 / divisor, PackOnly},
            {"ReportGroups", "groups: checks and report", ManySmallGroups, 100000 / divisor,
             ReportOnly}};
}

/// One keystroke in the Makefile area: the whole text is read again.
void Keystroke(benchmark::State& state, const Input& input) {
    TForm1 form;
    QPlainTextEdit* memo = Find<QPlainTextEdit>(&form, "OrgMakefileMemo");
    memo->setPlainText(FromEngine(input.Texts.Makefile));
    const TForm1::TestAccess inside(form);
    for (auto _ : state)
        inside.OrgMakefileMemoChange();
    state.counters["lines"] = double(MemoLines(memo).size());
}

/// "Generate" in the window, up to the result drawn in its area.
void WindowGenerate(benchmark::State& state, const Input& input) {
    TForm1 form;
    form.show();
    Find<QPlainTextEdit>(&form, "OrgMakefileMemo")->setPlainText(FromEngine(input.Texts.Makefile));
    Find<QPlainTextEdit>(&form, "SizeOMemo")->setPlainText(FromEngine(input.Texts.Listing));
    QPlainTextEdit* result = Find<QPlainTextEdit>(&form, "ResultMemo");
    const TForm1::TestAccess inside(form);
    for (auto _ : state) {
        inside.GenerateMakefileButtonClick();
        result->viewport()->repaint();
    }
}

/// Collects every run's time (in microseconds) by name, besides printing it.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                Times[QString::fromStdString(run.benchmark_name())] =
                    run.GetAdjustedRealTime() *
                    (run.time_unit == benchmark::kMillisecond ? 1000 : 1);
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> Times;
};

/// Runs ovlpack-cli from a small process forked before the bench grows: a child forked later
/// would count the bench's own pages, which it shares until it runs the program, in its peak.
class CliRunner {
public:
    CliRunner() {
        if (pipe(requests_) != 0 || pipe(answers_) != 0)
            qFatal("cannot make pipes");
        std::fflush(stdout);
        server_ = fork();
        if (server_ == 0) {
            close(requests_[1]);
            close(answers_[0]);
            Serve();
            _exit(0);
        }
        close(requests_[0]);
        close(answers_[1]);
    }

    CliRunner(const CliRunner&) = delete;
    CliRunner& operator=(const CliRunner&) = delete;

    ~CliRunner() {
        close(requests_[1]);
        close(answers_[0]);
        waitpid(server_, nullptr, 0);
    }

    /// Peak resident memory of ovlpack-cli on `input`, in MiB.
    double PeakMemory(const Input& input) { return double(Run(input, nullptr).PeakKiB) / 1024.0; }

    /// The wall time of the whole run of `ovlpack-cli --fewest-moves --time-limit LIMIT` on
    /// `input`, in milliseconds, with its exit status.
    std::pair<double, int> WholeRun(const Input& input, const char* limit) {
        const Answer answer = Run(input, limit);
        return {answer.WallMilliseconds,
                WIFEXITED(answer.Status) ? WEXITSTATUS(answer.Status) : -1};
    }

private:
    static constexpr int kPathSize = 4096;
    struct Request {
        char Makefile[kPathSize];
        char Listing[kPathSize];
        char TimeLimit[16]; // empty: the rules, else the search with this limit
    };
    struct Answer {
        long PeakKiB;
        int Status;
        double WallMilliseconds;
    };

    /// One run of ovlpack-cli on `input`, with the search when `limit` is given.
    Answer Run(const Input& input, const char* limit) {
        QTemporaryDir dir;
        const QString makefile = dir.filePath(QStringLiteral("Makefile"));
        const QString listing = dir.filePath(QStringLiteral("size.txt"));
        WriteBytes(makefile.toStdString(), input.Texts.Makefile);
        WriteBytes(listing.toStdString(), input.Texts.Listing);
        Request request{};
        const QByteArray makefilePath = makefile.toLocal8Bit();
        const QByteArray listingPath = listing.toLocal8Bit();
        if (makefilePath.size() >= kPathSize || listingPath.size() >= kPathSize)
            qFatal("temporary path too long");
        std::copy(makefilePath.begin(), makefilePath.end(), request.Makefile);
        std::copy(listingPath.begin(), listingPath.end(), request.Listing);
        if (limit)
            std::snprintf(request.TimeLimit, sizeof request.TimeLimit, "%s", limit);
        Answer answer{};
        if (write(requests_[1], &request, sizeof request) != sizeof request ||
            read(answers_[0], &answer, sizeof answer) != sizeof answer)
            qFatal("the process that runs ovlpack-cli is gone");
        if (!limit && (!WIFEXITED(answer.Status) || WEXITSTATUS(answer.Status) != 0))
            std::printf("ovlpack-cli failed on %s\n", input.Name.c_str());
        return answer;
    }

    /// In the small process: one run of ovlpack-cli for every request, until the bench ends.
    void Serve() {
        Request request{};
        while (read(requests_[0], &request, sizeof request) == sizeof request) {
            const auto start = std::chrono::steady_clock::now();
            const pid_t child = fork();
            if (child == 0) {
                freopen("/dev/null", "w", stdout);
                if (request.TimeLimit[0] != 0) {
                    freopen("/dev/null", "w", stderr);
                    execl(OVLPACK_CLI_PATH, OVLPACK_CLI_PATH, "--fewest-moves", "--time-limit",
                          request.TimeLimit, request.Makefile, request.Listing,
                          static_cast<char*>(nullptr));
                } else {
                    execl(OVLPACK_CLI_PATH, OVLPACK_CLI_PATH, request.Makefile, request.Listing,
                          static_cast<char*>(nullptr));
                }
                _exit(127);
            }
            Answer answer{};
            rusage usage{};
            wait4(child, &answer.Status, 0, &usage);
            answer.WallMilliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            answer.PeakKiB = usage.ru_maxrss;
            if (write(answers_[1], &answer, sizeof answer) != sizeof answer)
                return;
        }
    }

    int requests_[2] = {-1, -1};
    int answers_[2] = {-1, -1};
    pid_t server_ = -1;
};

/// The peak memory of ovlpack-cli on the example kernel with 0.1 to 1.6 million stale nm lines,
/// a file per line that no group lists: the reader keeps a count of such files, not the files,
/// so what grows is only the text itself.
void PrintStaleListingGrowth(CliRunner& cli, const KernelTexts& example) {
    std::printf("\novlpack-cli peak memory on stale nm listings (a file per line):\n");
    double previous = 0;
    for (int lines = 100'000; lines <= 1'600'000; lines *= 2) {
        std::string listing = example.Listing;
        listing.reserve(listing.size() + std::size_t(lines) * 32);
        for (int i = 0; i < lines; ++i) {
            const std::string number = std::to_string(i);
            listing += "stale" + number + ".o:000000 T _s" + number + '\n';
        }
        const double peak = cli.PeakMemory(MakeInput("stale", {example.Makefile, listing}));
        std::printf("  %8d lines, %5.1f MB of text: %7.1f MiB", lines, double(listing.size()) / 1e6,
                    peak);
        if (previous > 0)
            std::printf(" (x%.2f for twice the lines)", peak / previous);
        std::printf("\n");
        previous = peak;
    }
}

void PrintGrowth(const QMap<QString, double>& times) {
    std::printf("\ngrowth when the input doubles (target at most 2.5x):\n");
    std::printf("%-46s %8s %10s %8s %10s %7s\n", "shape", "N", "ms at N", "2N", "ms at 2N",
                "ratio");
    for (const GrowthCase& shape : GrowthCases()) {
        const QString name = QStringLiteral("Growth/") + QString::fromLatin1(shape.Name);
        const double once = times.value(name + u'/' + QString::number(shape.Size)) / 1000;
        const double twice = times.value(name + u'/' + QString::number(2 * shape.Size)) / 1000;
        std::printf("%-46s %8d %10.1f %8d %10.1f %6.2fx%s\n", shape.Description, shape.Size, once,
                    2 * shape.Size, twice, twice / once,
                    twice / once <= 2.5 ? "" : "  (above 2.5x)");
    }
}

void PrintSummary(const QMap<QString, double>& times) {
    const QStringList cases{QStringLiteral("ParseMakefile"), QStringLiteral("SizeListing"),
                            QStringLiteral("PackOverlays"),  QStringLiteral("WriteMakefile"),
                            QStringLiteral("WholeRequest"),  QStringLiteral("Floor")};
    std::printf("\n%-14s", "case");
    for (const Input& input : Inputs())
        std::printf(" %9s us %6s", input.Name.c_str(), "/floor");
    std::printf(" %12s\n", "1x->100x");
    for (const QString& name : cases) {
        std::printf("%-14s", qPrintable(name));
        for (const Input& input : Inputs()) {
            const QString inputName = QString::fromStdString(input.Name);
            const double time = times.value(name + u'/' + inputName);
            const double floor = times.value(QStringLiteral("Floor/") + inputName);
            std::printf(" %12.1f %6.2f", time, time / floor);
        }
        const double growth =
            times.value(name + QStringLiteral("/100x")) / times.value(name + QStringLiteral("/1x"));
        std::printf(" %11.1fx%s\n", growth, growth <= 150 ? "" : "  (above 150x)");
    }
    const double request = times.value(QStringLiteral("WholeRequest/example")) /
                           times.value(QStringLiteral("Floor/example"));
    std::printf("\nwhole request on the example: %.2fx the floor (target at most 4x)\n", request);
    std::printf("keystroke on a 10000-line Makefile: %.3f ms, with 8 names per line %.3f ms, "
                "with the example's object files %.3f ms (target under 2 ms)\n",
                times.value(QStringLiteral("Keystroke/10000 lines")) / 1000,
                times.value(QStringLiteral("Keystroke/10000 lines, 8 names each")) / 1000,
                times.value(QStringLiteral("Keystroke/10000 lines, example objects")) / 1000);
    std::printf("Generate in the window on 10x: %.1f ms (target under 100 ms)\n",
                times.value(QStringLiteral("WindowGenerate/10x")) / 1000);
}

// The fewest-moves search: every run timed on its own, for the median and the slowest run, and
// how often the time limit ended it.

struct FewestMovesRuns {
    std::vector<double> Milliseconds;
    int TimeLimitHit = 0;
    double LimitMilliseconds = 0;
    int Moves = 0;
    std::int64_t BaseAfter = 0;
    std::string Message; // of the last run
};

std::map<std::string, FewestMovesRuns>& FewestMovesFigures() {
    static std::map<std::string, FewestMovesRuns> figures;
    return figures;
}

/// A kernel on which the search is slow: BASE some 2 KiB over its maximum and all fifteen
/// overlays nearly full, so that files only fit after others made room for them.
KernelTexts HardKernel() {
    QRandomGenerator random(1);
    std::string makefile = "CONF=\tscb.o\nBASE=\t";
    std::string listing = "text data bss dec hex\n1000 0 0 0 0 scb.o\n";
    auto addFile = [&](const std::string& name, int size) {
        makefile += ' ' + name;
        listing += std::to_string(size) + " 0 0 0 0 " + name + '\n';
    };
    for (int sum = 5200, i = 0; sum < 59500; ++i) {
        const int size = random.bounded(300, 2500);
        addFile(FormatMessage("b%d.o", {i}), size);
        sum += size;
    }
    for (int overlay = 1; overlay <= 15; ++overlay) {
        makefile += "\nOV" + std::to_string(overlay) + "=\t";
        const int target = 7300 - random.bounded(400);
        for (int sum = 0, i = 0; sum < target; ++i) {
            const int size = std::min(random.bounded(200, 2500), 8192 - sum);
            addFile(FormatMessage("o%d_%d.o", {overlay, i}), size);
            sum += size;
        }
    }
    return {makefile + "\nKERNOBJ=\n", listing};
}

/// Kernels of many movable files on which the search must stop at its limit: `files` one-byte
/// files in BASE, half of which must leave, or beside a driver that only BASE can take.
KernelTexts ManyMovableFiles(int files, bool driver) {
    std::string makefile = "CONF=\tc.o\nBASE=\tscb.o";
    std::string listing = "text data bss dec hex\n1000 0 0 0 0 scb.o\n";
    listing += std::to_string(driver ? 3000 : 57344 - 5200 - files / 2) + " 0 0 0 0 c.o\n";
    for (int i = 0; i < files; ++i) {
        makefile += " f" + std::to_string(i) + ".o";
        listing += "1 0 0 0 0 f" + std::to_string(i) + ".o\n";
    }
    if (driver) {
        makefile += "\nOV1=\tdrv.o";
        listing += "9000 0 0 0 0 drv.o\n";
    }
    return {makefile + "\nKERNOBJ=\n", listing};
}

/// The search with the time limit that the benchmark's name ends with ("@10ms").
void FewestMoves(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    FewestMovesRuns& runs = FewestMovesFigures()[input.Name];
    const std::size_t at = input.Name.find('@');
    const std::chrono::milliseconds limit =
        at == std::string::npos
            ? kDefaultSearchTime
            : std::chrono::milliseconds(std::atoi(input.Name.substr(at + 1).c_str()));
    runs.LimitMilliseconds = double(limit.count());
    for (auto _ : state) {
        state.PauseTiming();
        ReadAndPack(makefile, input);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const TSearchResult result = PackFewestMoves(makefile, limit);
        runs.Milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        runs.TimeLimitHit += result.Outcome == TSearchOutcome::BestFound ||
                             result.Outcome == TSearchOutcome::NoneFound;
        runs.Moves = result.Moves;
        runs.BaseAfter = result.BaseAfter;
        runs.Message = result.Message;
    }
}

void PrintFewestMovesSummary() {
    std::printf("\n%-26s %5s %10s %10s %9s %6s %6s %8s\n", "fewest moves", "runs", "median ms",
                "slowest ms", "overrun", "limit", "moves", "BASE");
    double overrun = 0;
    for (auto& [name, runs] : FewestMovesFigures()) {
        std::vector<double>& times = runs.Milliseconds;
        if (times.empty())
            continue;
        std::sort(times.begin(), times.end());
        const double over = std::max(0.0, times.back() - runs.LimitMilliseconds);
        overrun = std::max(overrun, over);
        std::printf("%-26s %5zu %10.3f %10.3f %9.3f %6d %6d %8lld %s\n", name.c_str(), times.size(),
                    times[times.size() / 2], times.back(), over, runs.TimeLimitHit, runs.Moves,
                    static_cast<long long>(runs.BaseAfter), runs.Message.c_str());
    }
    std::printf("Largest overrun of the search's time limit: %.1f ms (target under 20 ms)\n",
                overrun);
}

/// `kernel` with `files` more object files of 0 bytes spread over its groups: the search's
/// problem stays as it is, while reading and writing grow with the files.
KernelTexts WithEmptyFiles(KernelTexts kernel, int files) {
    std::string names;
    for (int i = 0; i < files; ++i) {
        names += " z" + std::to_string(i) + ".o";
        kernel.Listing += "0 0 0 0 0 z" + std::to_string(i) + ".o\n";
    }
    // After every group line of OV1 (the hard kernel has one).
    const std::string overlay = "\nOV1=\t";
    for (std::size_t at = kernel.Makefile.find(overlay); at != std::string::npos;
         at = kernel.Makefile.find(overlay, at + overlay.size() + names.size() + 1))
        kernel.Makefile.insert(at + overlay.size(), names + ' ');
    return kernel;
}

/// The whole run of ovlpack-cli, reading and writing included, against its time limit at 10,000,
/// 100,000 and 500,000 object files: the hard kernel among empty files, whose search runs to
/// its limit, and one-byte files that may all move.
void PrintWholeRuns(CliRunner& cli) {
    std::printf("\n%-40s %7s %10s %10s %6s\n", "whole run of ovlpack-cli --fewest-moves", "limit",
                "wall ms", "over ms", "exit");
    double over2s = 0;
    for (const int files : {10000, 100000, 500000}) {
        std::vector<Input> inputs{MakeInput("hard among " + std::to_string(files) + " empty files",
                                            WithEmptyFiles(HardKernel(), files))};
        // Beyond 100,000 one-byte files no packing exists.
        if (files <= 100000)
            inputs.push_back(MakeInput(std::to_string(files) + " one-byte files, half out",
                                       ManyMovableFiles(files, false)));
        for (const Input& input : inputs)
            for (const char* limit : {"2", "0.2", "0.01"}) {
                const auto [wall, status] = cli.WholeRun(input, limit);
                const double over = wall - 1000 * std::atof(limit);
                if (files <= 100000 && std::string_view(limit) == "2")
                    over2s = std::max(over2s, over);
                std::printf("%-40s %7s %10.1f %10.1f %6d\n", input.Name.c_str(), limit, wall, over,
                            status);
            }
    }
    std::printf("Largest overrun of a 2 s limit up to 100,000 files: %.1f ms (target under 100 "
                "ms)\n",
                over2s);
}

} // namespace

int main(int argc, char** argv) {
    CliRunner cli;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const KernelTexts example = ExampleKernel();
    AddInput("example", example);
    for (int scale : {1, 10, 100})
        AddInput(std::to_string(scale) + "x", ScaledKernel(example, scale));

    using Case = void (*)(benchmark::State&, const Input&);
    const std::pair<const char*, Case> cases[] = {{"Floor", Floor},
                                                  {"ParseMakefile", ParseMakefileOnly},
                                                  {"SizeListing", SizeListingOnly},
                                                  {"PackOverlays", PackOnly},
                                                  {"WriteMakefile", WriteOnly},
                                                  {"WholeRequest", WholeRequest}};
    for (const auto& [name, run] : cases)
        for (const Input& input : Inputs())
            benchmark::RegisterBenchmark((std::string(name) + '/' + input.Name).c_str(), run, input)
                ->Unit(benchmark::kMicrosecond);

    // Two Makefiles of 10,000 lines with the 100x kernel's 8900 object files: one name per
    // line, and eight per line as the 2.11BSD Makefiles have them, below a long head.
    static const Input oneNamePerLine{"10000 lines", ScaledKernel(example, 100, 1, 10000), {}, {}};
    static const Input eightNamesPerLine{
        "10000 lines, 8 names each", ScaledKernel(example, 100, 8, 10000), {}, {}};
    static const Input exampleObjects{
        "10000 lines, example objects", ScaledKernel(example, 1, 8, 10000), {}, {}};
    for (const Input* input : {&oneNamePerLine, &eightNamesPerLine, &exampleObjects})
        benchmark::RegisterBenchmark(("Keystroke/" + input->Name).c_str(), Keystroke, *input)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WindowGenerate/10x", WindowGenerate, Inputs()[2])
        ->Unit(benchmark::kMicrosecond);

    // Each benchmark keeps a copy of the input it was registered with.
    for (const GrowthCase& shape : GrowthCases())
        for (int size : {shape.Size, 2 * shape.Size}) {
            const std::string name =
                std::string("Growth/") + shape.Name + '/' + std::to_string(size);
            benchmark::RegisterBenchmark(name.c_str(), shape.Run, MakeInput(name, shape.Make(size)))
                ->Unit(benchmark::kMillisecond);
        }

    const Input hard = MakeInput("hard", HardKernel());
    for (const Input* input : std::initializer_list<const Input*>{
             &Inputs()[0], &Inputs()[1], &Inputs()[2], &Inputs()[3], &hard})
        benchmark::RegisterBenchmark(("FewestMoves/" + input->Name).c_str(), FewestMoves, *input)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(input == &hard || input == &Inputs()[3] ? 5 : 50);
    // The limit holds on the largest inputs: 100,000 movable files, with the hint's 200 ms
    // and a tight 10 ms.
    static std::vector<Input> large;
    for (const int limit : {10, 200})
        for (const bool driver : {false, true})
            large.push_back(MakeInput(std::string(driver ? "driver," : "half out,") +
                                          " 100k files@" + std::to_string(limit) + "ms",
                                      ManyMovableFiles(100000, driver)));
    for (const Input& input : large)
        benchmark::RegisterBenchmark(("FewestMoves/" + input.Name).c_str(), FewestMoves, input)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter.Times);
    PrintGrowth(reporter.Times);
    PrintFewestMovesSummary();
    PrintWholeRuns(cli);

    // What the program needs besides the object files is what it takes on the example.
    const double examplePeak = cli.PeakMemory(Inputs().front());
    const double largestPeak = cli.PeakMemory(Inputs().back());
    const auto objectFiles = [](const Input& input) {
        TMakefile makefile;
        ParseMakefile(makefile, input.MakefileLines);
        return double(makefile.ObjectFiles.size());
    };
    std::printf("\novlpack-cli peak memory on 100x: %.1f MiB (target under 64 MiB); on the "
                "example %.1f MiB; %.0f bytes per object file beyond the example's\n",
                largestPeak, examplePeak,
                (largestPeak - examplePeak) * 1024 * 1024 /
                    (objectFiles(Inputs().back()) - objectFiles(Inputs().front())));
    PrintStaleListingGrowth(cli, ExampleKernel());
    benchmark::Shutdown();
    return 0;
}
