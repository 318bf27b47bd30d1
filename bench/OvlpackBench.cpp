// Speed of the engine's steps against the unavoidable work, on the example and on kernels
// grown 10 and 100 times; the cost of a keystroke and of "Generate" in the window; and the
// peak memory of ovlpack-cli on the largest kernel. `make bench` runs it.

#include "Components.h"
#include "FormMainU.h"
#include "Generate.h"
#include "MemoText.h"
#include "SyntheticKernel.h"
#include "WordUtils.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

struct Input {
    QString Name;
    KernelTexts Texts;
    TextLines MakefileLines;
    TextLines ListingLines;
};

std::vector<Input>& Inputs() {
    static std::vector<Input> inputs;
    return inputs;
}

void AddInput(const QString& name, const KernelTexts& texts) {
    Inputs().push_back({name, texts, SplitLines(texts.Makefile), SplitLines(texts.Listing)});
}

const QString kEnlargement = QStringLiteral("4200");

void ReadAndPack(TMakefile& makefile, const Input& input) {
    makefile.ParseMakefile(input.MakefileLines);
    makefile.ParseSizeListing(input.ListingLines);
    makefile.Enlargement = 4200;
}

void Floor(benchmark::State& state, const Input& input) {
    const DelimiterSet blanks{u'\t', u' '};
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString* text : {&input.Texts.Makefile, &input.Texts.Listing})
            for (const QString& line : SplitLines(*text))
                words += SplitWords(line, blanks).size();
        benchmark::DoNotOptimize(words);
    }
}

void ParseMakefileOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    for (auto _ : state)
        makefile.ParseMakefile(input.MakefileLines);
}

void SizeListingOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    makefile.ParseMakefile(input.MakefileLines);
    for (auto _ : state)
        makefile.ParseSizeListing(input.ListingLines);
}

void PackOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    for (auto _ : state) {
        state.PauseTiming();
        ReadAndPack(makefile, input);
        state.ResumeTiming();
        makefile.PackOverlays();
    }
}

void WriteOnly(benchmark::State& state, const Input& input) {
    TMakefile makefile;
    ReadAndPack(makefile, input);
    makefile.PackOverlays();
    for (auto _ : state) {
        TextLines lines;
        makefile.WriteMakefile(lines);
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
        benchmark::DoNotOptimize(JoinLines(result.Lines, u"\n").toUtf8());
    }
}

/// One keystroke in the Makefile area: the whole text is read again.
void Keystroke(benchmark::State& state, const Input& input) {
    TForm1 form;
    QPlainTextEdit* memo = Find<QPlainTextEdit>(&form, "OrgMakefileMemo");
    memo->setPlainText(input.Texts.Makefile);
    const TForm1::TestAccess inside(form);
    for (auto _ : state)
        inside.OrgMakefileMemoChange();
    state.counters["lines"] = double(MemoLines(memo).size());
}

/// "Generate" in the window, up to the result drawn in its area.
void WindowGenerate(benchmark::State& state, const Input& input) {
    TForm1 form;
    form.show();
    Find<QPlainTextEdit>(&form, "OrgMakefileMemo")->setPlainText(input.Texts.Makefile);
    Find<QPlainTextEdit>(&form, "SizeOMemo")->setPlainText(input.Texts.Listing);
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

/// Peak resident memory of ovlpack-cli on `input`, in MiB.
double CliPeakMemory(const Input& input) {
    QTemporaryDir dir;
    const QString makefile = dir.filePath(QStringLiteral("Makefile"));
    const QString listing = dir.filePath(QStringLiteral("size.txt"));
    for (const auto& [path, text] :
         {std::pair{makefile, input.Texts.Makefile}, std::pair{listing, input.Texts.Listing}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    const QByteArray cli = OVLPACK_CLI_PATH;
    const QByteArray makefilePath = makefile.toLocal8Bit();
    const QByteArray listingPath = listing.toLocal8Bit();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        execl(cli.constData(), cli.constData(), makefilePath.constData(), listingPath.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("ovlpack-cli failed on %s\n", qPrintable(input.Name));
    return double(usage.ru_maxrss) / 1024.0;
}

void PrintSummary(const QMap<QString, double>& times) {
    const QStringList cases{QStringLiteral("ParseMakefile"), QStringLiteral("SizeListing"),
                            QStringLiteral("PackOverlays"),  QStringLiteral("WriteMakefile"),
                            QStringLiteral("WholeRequest"),  QStringLiteral("Floor")};
    std::printf("\n%-14s", "case");
    for (const Input& input : Inputs())
        std::printf(" %9s us %6s", qPrintable(input.Name), "/floor");
    std::printf(" %12s\n", "1x->100x");
    for (const QString& name : cases) {
        std::printf("%-14s", qPrintable(name));
        for (const Input& input : Inputs()) {
            const double time = times.value(name + u'/' + input.Name);
            const double floor = times.value(QStringLiteral("Floor/") + input.Name);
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const KernelTexts example = ExampleKernel();
    AddInput(QStringLiteral("example"), example);
    for (int scale : {1, 10, 100})
        AddInput(QStringLiteral("%1x").arg(scale), ScaledKernel(example, scale));

    using Case = void (*)(benchmark::State&, const Input&);
    const std::pair<const char*, Case> cases[] = {{"Floor", Floor},
                                                  {"ParseMakefile", ParseMakefileOnly},
                                                  {"SizeListing", SizeListingOnly},
                                                  {"PackOverlays", PackOnly},
                                                  {"WriteMakefile", WriteOnly},
                                                  {"WholeRequest", WholeRequest}};
    for (const auto& [name, run] : cases)
        for (const Input& input : Inputs())
            benchmark::RegisterBenchmark(
                (std::string(name) + '/' + input.Name.toStdString()).c_str(), run, input)
                ->Unit(benchmark::kMicrosecond);

    // Two Makefiles of 10,000 lines with the 100x kernel's 8900 object files: one name per
    // line, and eight per line as the 2.11BSD Makefiles have them, below a long head.
    static const Input oneNamePerLine{
        QStringLiteral("10000 lines"), ScaledKernel(example, 100, 1, 10000), {}, {}};
    static const Input eightNamesPerLine{
        QStringLiteral("10000 lines, 8 names each"), ScaledKernel(example, 100, 8, 10000), {}, {}};
    static const Input exampleObjects{
        QStringLiteral("10000 lines, example objects"), ScaledKernel(example, 1, 8, 10000), {}, {}};
    for (const Input* input : {&oneNamePerLine, &eightNamesPerLine, &exampleObjects})
        benchmark::RegisterBenchmark(("Keystroke/" + input->Name.toStdString()).c_str(), Keystroke,
                                     *input)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WindowGenerate/10x", WindowGenerate, Inputs()[2])
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter.Times);

    std::printf("ovlpack-cli peak memory on 100x: %.1f MiB (target under 64 MiB)\n",
                CliPeakMemory(Inputs().back()));
    benchmark::Shutdown();
    return 0;
}
