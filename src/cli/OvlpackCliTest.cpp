#include "OvlpackCli.h"
#include "Examples.h"
#include "MakefileU.h"
#include "ProcessRun.h"
#include "TestFiles.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A small kernel: BASE is 1984 bytes over, OV1 is over too, and OV2 is free.
const QByteArray kMakefile = "H=      ../h\n"
                             "CONF=\tconf.o\n"
                             "BASE=\tscb.o big.o mid.o s1.o s2.o t.o\n"
                             "# the overlays\n"
                             "OV1=\ta1.o a2.o a3.o a4.o\n"
                             "OV3=\tg.o h.o\n"
                             "KERNOBJ=${CONF} ${BASE}\n";

const QByteArray kListing = "text\tdata\tbss\tdec\thex\n"
                            "2800\t0\t0\t2800\taf0\tconf.o\n"
                            "3000\t0\t0\t3000\tbb8\tscb.o\n"
                            "35660\t0\t0\t35660\t8b4c\tbig.o\n"
                            "9000\t0\t0\t9000\t2328\tmid.o\n"
                            "1984\t0\t0\t1984\t7c0\ts1.o\n"
                            "1984\t0\t0\t1984\t7c0\ts2.o\n"
                            "700\t0\t0\t700\t2bc\tt.o\n"
                            "3000\t0\t0\t3000\tbb8\ta1.o\n"
                            "3000\t0\t0\t3000\tbb8\ta2.o\n"
                            "3000\t0\t0\t3000\tbb8\ta3.o\n"
                            "2500\t0\t0\t2500\t9c4\ta4.o\n"
                            "5000\t0\t0\t5000\t1388\tg.o\n"
                            "1200\t0\t0\t1200\t4b0\th.o\n";

const QByteArray kNewMakefile = "H=\t../h\n"
                                "CONF=\tconf.o \n"
                                "# calculated text size for CONF\n"
                                "#                               conf.o   2800\n"
                                "#                      File size sum =   2800\n"
                                "#           Effective corrected size =   2816\n"
                                "BASE=\tscb.o big.o mid.o s2.o t.o \n"
                                "# calculated text size for BASE\n"
                                "#                                scb.o   3000\n"
                                "#                                big.o  35660\n"
                                "#                                mid.o   9000\n"
                                "#                                 s2.o   1984\n"
                                "#                                  t.o    700\n"
                                "#                      File size sum =  50344\n"
                                "#           Effective corrected size =  57344\n"
                                "OV1=\ta2.o a3.o \n"
                                "# calculated text size for OV1\n"
                                "#                                 a2.o   3000\n"
                                "#                                 a3.o   3000\n"
                                "#                      File size sum =   6000\n"
                                "#           Effective corrected size =   6016\n"
                                "OV3=\tg.o h.o \n"
                                "# calculated text size for OV3\n"
                                "#                                  g.o   5000\n"
                                "#                                  h.o   1200\n"
                                "#                      File size sum =   6200\n"
                                "#           Effective corrected size =   6208\n"
                                "OV2=\ts1.o a1.o a4.o \n"
                                "# calculated text size for OV2\n"
                                "#                                 s1.o   1984\n"
                                "#                                 a1.o   3000\n"
                                "#                                 a4.o   2500\n"
                                "#                      File size sum =   7484\n"
                                "#           Effective corrected size =   7488\n"
                                "KERNOBJ=${CONF} ${BASE}\n";

/// A run of the batch command: its exit status and what it wrote.
struct TProgramRun {
    int Status = -1;
    QByteArray Output;
    QByteArray Errors;
};

/// Runs `program` with `arguments` in `folder` (the test's when empty), `input` on its
/// standard input, and waits at most two minutes for it to end.
TProgramRun RunProgram(const QString& program, const QStringList& arguments,
                       const QString& folder = QString(), const QByteArray& input = QByteArray()) {
    std::vector<std::string> argumentBytes;
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toStdString());
    const TProcessRun process =
        RunProcess(program.toStdString(), argumentBytes, folder.toStdString(), input.toStdString());
    return {process.Status, QByteArray::fromStdString(process.Output),
            QByteArray::fromStdString(process.Errors)};
}

/// The last line of standard error.
QByteArray LastLine(const QByteArray& errors) {
    return errors.trimmed().split('\n').last();
}

/// Runs ovlpack-cli as a process of its own, in `folder` (the test's when empty), with `input`
/// on its standard input.
TProgramRun RunCliProcess(const QStringList& arguments, const QByteArray& input = QByteArray(),
                          const QString& folder = QString()) {
    return RunProgram(QStringLiteral(OVLPACK_CLI_PATH), arguments, folder, input);
}

/// Runs the batch command in this process, as its main does, with buffers for the standard
/// streams: `input` on standard input, and `folder` (the test's when empty) the current
/// folder while it runs.
TProgramRun RunInProcess(const QStringList& arguments, const QByteArray& input = QByteArray(),
                         const QString& folder = QString()) {
    std::FILE* standardInput = std::tmpfile();
    if (standardInput && (std::fwrite(input.data(), 1, std::size_t(input.size()), standardInput) !=
                              std::size_t(input.size()) ||
                          std::fseek(standardInput, 0, SEEK_SET) != 0))
        qFatal("cannot write the standard input of the run");
    char* outputBytes = nullptr;
    char* errorBytes = nullptr;
    std::size_t outputSize = 0;
    std::size_t errorSize = 0;
    std::FILE* standardOutput = open_memstream(&outputBytes, &outputSize);
    std::FILE* standardError = open_memstream(&errorBytes, &errorSize);
    if (!standardInput || !standardOutput || !standardError)
        qFatal("cannot open the streams of the run");
    const QString testFolder = QDir::currentPath();
    if (!folder.isEmpty() && !QDir::setCurrent(folder))
        qFatal("cannot enter %s", qPrintable(folder));
    std::vector<std::string> argumentBytes;
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toStdString());
    TProgramRun run;
    run.Status = RunCli(argumentBytes, {standardInput, standardOutput, standardError});
    QDir::setCurrent(testFolder);
    std::fclose(standardInput);
    std::fclose(standardOutput);
    std::fclose(standardError);
    run.Output = QByteArray(outputBytes, qsizetype(outputSize));
    run.Errors = QByteArray(errorBytes, qsizetype(errorSize));
    std::free(outputBytes);
    std::free(errorBytes);
    return run;
}

/// Runs `script` with sh, "$0" being ovlpack-cli, in `folder`.
TProgramRun RunShell(const QString& script, const QString& folder) {
    return RunProgram(QStringLiteral("sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(OVLPACK_CLI_PATH)}, folder);
}

} // namespace

class OvlpackCliTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesNewMakefile();
    void readsEveryKindOfLineEnd_data();
    void readsEveryKindOfLineEnd();
    void skipsTheByteOrderMark();
    void readsStandardInput_data();
    void readsStandardInput();
    void pastePrependsTheShellCommand();
    void reportShowsGroupsAndMoves();
    void failsWithTheMessage_data();
    void failsWithTheMessage();
    void showsUsageOnBadCommandLine();
    void showsHelpAndVersion();
    void writesOutputFileWhole();
    void leavesOutputFileAloneOnError();
    void packsTheBundledExample();
    void jsonReportForScripts();
    void handlesHostileInput_data();
    void handlesHostileInput();
    void readsListingOfAMillionLines();
    void outOfMemoryIsAnError();
    void refusesUnwritableFolder();
    void failedWriteLeavesOldFileWhole_data();
    void failedWriteLeavesOldFileWhole();
    void writesIntoSpecialFilesAndKeepsModes();
    void usesFileNamesByteForByte();
    void saysWhereInTheInputAnErrorIs_data();
    void saysWhereInTheInputAnErrorIs();
    void packsACaptureAsItsPartsApart();
    void saysWhereInACaptureAnErrorIs_data();
    void saysWhereInACaptureAnErrorIs();
    void warnsWhenListingSizesNothing_data();
    void packsWithTheFewestMovesOrHints_data();
    void packsWithTheFewestMovesOrHints();
    void reportsTheSearch();
    void tellsTheGapOfAnUnprovenSearch();
    void warnsWhenListingSizesNothing();
    void printsWarningsAsCompilersDo();
    void signalDuringWriteLeavesOldFileWhole_data();
    void signalDuringWriteLeavesOldFileWhole();
    void refusesWriteProtectedOutput_data();
    void refusesWriteProtectedOutput();
    void refusesEndlessInput_data();
    void refusesEndlessInput();
    void writesReportsOnlyAfterTheMakefile();
    void keepsPinnedFiles();

private:
    QString Write(const QString& name, const QByteArray& content);

    std::unique_ptr<QTemporaryDir> dir_;
    QString makefile_;
    QString listing_;
};

void OvlpackCliTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    makefile_ = Write(QStringLiteral("Makefile"), kMakefile);
    listing_ = Write(QStringLiteral("size.txt"), kListing);
}

QString OvlpackCliTest::Write(const QString& name, const QByteArray& content) {
    QString path = dir_->filePath(name);
    WriteBytes(path, content);
    return path;
}

void OvlpackCliTest::writesNewMakefile() {
    const TProgramRun run = RunCliProcess(
        {QStringLiteral("--enlargement"), QStringLiteral("4200"), makefile_, listing_});
    QCOMPARE(run.Errors, QByteArray());
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);

    // The default enlargement is 4200.
    QCOMPARE(RunCliProcess({makefile_, listing_}).Output, kNewMakefile);
}

void OvlpackCliTest::readsEveryKindOfLineEnd_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("lone CR") << QByteArray("\r") << true;
    QTest::newRow("no line end after the last line") << QByteArray("\n") << false;
}

void OvlpackCliTest::readsEveryKindOfLineEnd() {
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, finalLineEnd);

    auto convert = [&](QByteArray text) {
        text.replace("\n", lineEnd);
        if (!finalLineEnd)
            text.chop(lineEnd.size());
        return text;
    };
    const TProgramRun run = RunInProcess({Write(QStringLiteral("m"), convert(kMakefile)),
                                          Write(QStringLiteral("s"), convert(kListing))});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);
}

void OvlpackCliTest::skipsTheByteOrderMark() {
    // An editor's byte order mark leads the text; a second one is a character of the first line.
    TProgramRun run = RunInProcess({Write(QStringLiteral("m"), "\xef\xbb\xbf" + kMakefile),
                                    Write(QStringLiteral("s"), "\xef\xbb\xbf" + kListing)});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);
    run = RunInProcess(
        {Write(QStringLiteral("m"), "\xef\xbb\xbf\xef\xbb\xbf" + kMakefile), listing_});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Output.startsWith("\xef\xbb\xbfH="));
}

void OvlpackCliTest::readsStandardInput_data() {
    QTest::addColumn<bool>("makefileFromInput");
    QTest::newRow("Makefile") << true;
    QTest::newRow("size listing") << false;
}

void OvlpackCliTest::readsStandardInput() {
    QFETCH(bool, makefileFromInput);
    const TProgramRun run = makefileFromInput
                                ? RunCliProcess({QStringLiteral("-"), listing_}, kMakefile)
                                : RunCliProcess({makefile_, QStringLiteral("-")}, kListing);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);
}

void OvlpackCliTest::pastePrependsTheShellCommand() {
    const TProgramRun run = RunInProcess({QStringLiteral("--paste"), makefile_, listing_});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, "cat >Makefile\n" + kNewMakefile);
    // The checked forms hand a script to a shell of their own, every line of what it writes
    // behind a "##".
    for (const char* form : {"--paste=checked", "--paste=changes"}) {
        const TProgramRun checked = RunInProcess({QLatin1String(form), makefile_, listing_});
        QCOMPARE(checked.Status, 0);
        QVERIFY(checked.Output.startsWith("sh <<\\)\\)\n##<<\\)\\)\n"));
        QVERIFY(checked.Output.contains("\n##BASE=\t"));
    }
}

void OvlpackCliTest::reportShowsGroupsAndMoves() {
    const TProgramRun run = RunInProcess({QStringLiteral("--report"), makefile_, listing_});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);
    const QList<QByteArray> lines = run.Errors.split('\n');
    auto row = [&](const QByteArray& first) {
        for (const QByteArray& line : lines)
            if (line.startsWith(first + ' '))
                return line.simplified();
        return QByteArray("<no row>");
    };
    QCOMPARE(row("BASE"), QByteArray("BASE 5 50344 59328 57344 57344 0 free"));
    QCOMPARE(row("CONF"), QByteArray("CONF 1 2800 2816 2816 - -"));
    QCOMPARE(row("OV1"), QByteArray("OV1 2 6000 11520 6016 8192 2176 free"));
    QCOMPARE(row("OV2"), QByteArray("OV2 3 7484 0 7488 8192 704 free"));
    QCOMPARE(row("s1.o"), QByteArray("s1.o 1984 BASE OV2"));
    QCOMPARE(row("a1.o"), QByteArray("a1.o 3000 OV1 OV2"));
    QCOMPARE(row("a4.o"), QByteArray("a4.o 2500 OV1 OV2"));
    QCOMPARE(row("t.o"), QByteArray("<no row>"));
}

void OvlpackCliTest::failsWithTheMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("makefile");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QByteArray>("lastError");

    const QByteArray makefile = kMakefile;
    const QByteArray listing = kListing;
    QTest::newRow("size that is no number")
        << QStringList{} << makefile << QByteArray(kListing + "12a 0 0 0 0 t.o\n")
        << QByteArray("ovlpack-cli: error: line 15 of the size listing has \"12a\" where the text "
                      "size of t.o was expected, a whole number");
    QTest::newRow("empty enlargement")
        << QStringList{QStringLiteral("--enlargement=")} << makefile << listing
        << QByteArray("ovlpack-cli: error: '''' ist kein g\xc3\xbcltiger Integer-Wert");
    QTest::newRow("enlargement with a blank after it")
        << QStringList{QStringLiteral("-e"), QStringLiteral("4200 ")} << makefile << listing
        << QByteArray("ovlpack-cli: error: ''4200 '' ist kein g\xc3\xbcltiger Integer-Wert");
    // The message is shown as the engine raises it: no full stop is added.
    QTest::newRow("group that cannot be emptied")
        << QStringList{QStringLiteral("--enlargement=40000")} << makefile << listing
        << QByteArray("ovlpack-cli: error: Can remove no more object files from overlay "
                      "\"BASE\"?!");
    QTest::newRow("Makefile without scb.o")
        << QStringList{} << QByteArray("CONF=\tconf.o\nBASE=\tbig.o\n") << listing
        << QByteArray("ovlpack-cli: error: Object file \"scb.o\" not found");
    QTest::newRow("Makefile with a group the kernel does not know")
        << QStringList{} << QByteArray("CONF=\tconf.o\nLIBS=\t-lkern\n") << listing
        << QByteArray("ovlpack-cli: error: \"LIBS\" is not a valid overlay name!");
}

void OvlpackCliTest::failsWithTheMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, makefile);
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, lastError);

    const TProgramRun run = RunInProcess(arguments << Write(QStringLiteral("m"), makefile)
                                                   << Write(QStringLiteral("l"), listing));
    QCOMPARE(run.Status, 1);
    QCOMPARE(run.Output, QByteArray());
    QCOMPARE(LastLine(run.Errors), lastError);
}

void OvlpackCliTest::showsUsageOnBadCommandLine() {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--frobnicate"), makefile_, listing_}, QStringList{},
          QStringList{QStringLiteral("-"), QStringLiteral("-")}}) {
        const TProgramRun run = RunCliProcess(arguments);
        QCOMPARE(run.Status, 2);
        QCOMPARE(run.Output, QByteArray());
        QVERIFY2(run.Errors.contains("Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING"),
                 run.Errors.constData());
    }
}

void OvlpackCliTest::showsHelpAndVersion() {
    TProgramRun run = RunCliProcess({QStringLiteral("--version")});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, QByteArray("ovlpack-cli " OVLPACK_VERSION "\n"));
    run = RunCliProcess({QStringLiteral("-h")});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Output.startsWith("Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING\n"));
}

void OvlpackCliTest::writesOutputFileWhole() {
    const QString output = dir_->filePath(QStringLiteral("Makefile.new"));
    Write(QStringLiteral("Makefile.new"), "old content\n");
    const TProgramRun run = RunCliProcess({QStringLiteral("-o"), output, makefile_, listing_});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, QByteArray());
    QCOMPARE(ReadBytes(output), kNewMakefile);
}

void OvlpackCliTest::leavesOutputFileAloneOnError() {
    const QString existing = Write(QStringLiteral("Makefile.new"), "old content\n");
    const QString absent = dir_->filePath(QStringLiteral("absent"));
    const QString bad = Write(QStringLiteral("bad.txt"), kListing + "x 0 0 0 0 h.o\n");

    TProgramRun run = RunCliProcess({QStringLiteral("--output=") + existing, makefile_, bad});
    QCOMPARE(run.Status, 1);
    QCOMPARE(ReadBytes(existing), QByteArray("old content\n"));

    run = RunCliProcess({QStringLiteral("-o"), absent, makefile_, bad});
    QCOMPARE(run.Status, 1);
    QVERIFY(!QFile::exists(absent));

    // Input that cannot be read, or is no UTF-8 text, names the file.
    const QString missing = dir_->filePath(QStringLiteral("missing.txt"));
    run = RunCliProcess({QStringLiteral("-o"), existing, makefile_, missing});
    QCOMPARE(run.Status, 1);
    QVERIFY2(LastLine(run.Errors)
                 .startsWith("ovlpack-cli: error: cannot read \"" + missing.toUtf8() + "\": "),
             run.Errors.constData());
    QCOMPARE(ReadBytes(existing), QByteArray("old content\n"));

    const QString latin1 = Write(QStringLiteral("latin1.txt"), "text data bss\n\xe4\n");
    run = RunCliProcess({makefile_, latin1});
    QCOMPARE(run.Status, 1);
    QCOMPARE(LastLine(run.Errors),
             "ovlpack-cli: error: \"" + latin1.toUtf8() + "\" is not valid UTF-8 text");
    // A sequence cut short at the very end is no UTF-8 either: its bytes are not dropped.
    const QString cut = Write(QStringLiteral("cut.txt"), kListing + "\xc3");
    run = RunCliProcess({makefile_, cut});
    QCOMPARE(run.Status, 1);
    QCOMPARE(LastLine(run.Errors),
             "ovlpack-cli: error: \"" + cut.toUtf8() + "\" is not valid UTF-8 text");
    QCOMPARE(run.Output, QByteArray());

    // An output folder that does not exist.
    const QString nowhere = dir_->filePath(QStringLiteral("no/such/folder/Makefile"));
    run = RunCliProcess({QStringLiteral("-o"), nowhere, makefile_, listing_});
    QCOMPARE(run.Status, 1);
    QVERIFY2(LastLine(run.Errors)
                 .startsWith("ovlpack-cli: error: cannot write \"" + nowhere.toUtf8() + "\": "),
             run.Errors.constData());
    QVERIFY(!QFile::exists(nowhere));
}

void OvlpackCliTest::packsTheBundledExample() {
    const TProgramRun run = RunInProcess(
        {QStringLiteral("--report"), ExamplePath("Makefile"), ExamplePath("size.txt")});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Errors.contains("Moved object files:"));
    QVERIFY(!run.Errors.contains(" over\n"));
    QVERIFY(run.Output.contains("KERNOBJ="));
}

void OvlpackCliTest::jsonReportForScripts() {
    // OV4 takes what leaves OV1, so OV2 stays undefined between used overlays; the listing
    // does not know x.o, and BASE is small.
    const QByteArray makefile = QByteArray(kMakefile).replace("KERNOBJ=", "OV4=\tx.o\nKERNOBJ=");
    const TProgramRun run =
        RunInProcess({QStringLiteral("--report-json"), QStringLiteral("--enlargement=-10000"),
                      Write(QStringLiteral("m"), makefile), listing_});
    QCOMPARE(run.Status, 0);
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.Errors, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    const QJsonArray groups = report[QStringLiteral("groups")].toArray();
    QCOMPARE(groups.size(), 5);
    const QJsonObject conf = groups[0].toObject();
    QCOMPARE(conf[QStringLiteral("name")].toString(), QStringLiteral("CONF"));
    QVERIFY(conf[QStringLiteral("limit")].isNull());
    QCOMPARE(conf[QStringLiteral("objects")].toArray(),
             QJsonArray({QJsonObject{{QStringLiteral("name"), QStringLiteral("conf.o")},
                                     {QStringLiteral("size"), 2800}}}));
    const QJsonObject ov4 = groups[4].toObject();
    QCOMPARE(ov4[QStringLiteral("name")].toString(), QStringLiteral("OV4"));
    QCOMPARE(ov4[QStringLiteral("sum")].toInt(), 5500);
    QCOMPARE(ov4[QStringLiteral("effective")].toInt(), 5504);
    QCOMPARE(ov4[QStringLiteral("limit")].toInt(), 8192);

    QCOMPARE(report[QStringLiteral("moves")].toArray(),
             QJsonArray({QJsonObject{{QStringLiteral("object"), QStringLiteral("a1.o")},
                                     {QStringLiteral("size"), 3000},
                                     {QStringLiteral("from"), QStringLiteral("OV1")},
                                     {QStringLiteral("to"), QStringLiteral("OV4")}},
                         QJsonObject{{QStringLiteral("object"), QStringLiteral("a4.o")},
                                     {QStringLiteral("size"), 2500},
                                     {QStringLiteral("from"), QStringLiteral("OV1")},
                                     {QStringLiteral("to"), QStringLiteral("OV4")}}}));
    QStringList kinds;
    for (const QJsonValue warning : report[QStringLiteral("warnings")].toArray())
        kinds.append(warning[QStringLiteral("kind")].toString());
    QCOMPARE(kinds,
             (QStringList{QStringLiteral("base-below-minimum"), QStringLiteral("empty-overlay"),
                          QStringLiteral("unsized-object")}));
}

void OvlpackCliTest::handlesHostileInput_data() {
    QTest::addColumn<QByteArray>("makefile");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("enlargement");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected"); // in the output on success, else the last error

    const QByteArray million(1'000'000, 'm');
    QTest::newRow("million-character lines everywhere")
        << QByteArray("# " + million + "\n" + kMakefile + "OV9=\t" + million + ".o\n")
        << QByteArray(kListing + million + "\n5\t0\t0\t5\t5\t" + million + ".o\n") << "4200" << 0
        << QByteArray("# " + million + "\n");
    // A command line argument may not be much longer (the system's limit is 128 KiB).
    QTest::newRow("long enlargement")
        << kMakefile << kListing << QString(100'000, u'9') << 1
        << QByteArray("ovlpack-cli: error: ''" + QByteArray(100'000, '9') +
                      "'' ist kein g\xc3\xbcltiger Integer-Wert");
    const QByteArray nul(1, '\0');
    QTest::newRow("NUL and control characters pass through")
        << QByteArray("# a" + nul +
                      "b\x01"
                      "c\x7f\nCONF=\tscb.o x\x02" +
                      nul + ".o\n")
        << QByteArray() << "4200" << 0
        << QByteArray("# a" + nul +
                      "b\x01"
                      "c\x7f\nCONF=\tscb.o x\x02" +
                      nul + ".o \n");
    QTest::newRow("text sizes at the 32-bit limits")
        << QByteArray("CONF=\tscb.o neg.o\nOV1=\tbig.o\n")
        << QByteArray("text data bss\n-2147483648 0 0 0 0 neg.o\n2147483647 0 0 0 0 big.o\n") << "0"
        << 1
        << QByteArray("ovlpack-cli: error: Can remove no more object files from overlay \"OV1\"?!");
    QTest::newRow("sums beyond 32 bits are written whole")
        << QByteArray("CONF=\tscb.o a.o b.o\n")
        << QByteArray("text data bss\n2147483647 0 0 0 0 a.o\n2147483647 0 0 0 0 b.o\n") << "0" << 0
        << QByteArray("#                      File size sum = 4294967294\n");
    QTest::newRow("largest enlargement")
        << kMakefile << kListing << "2147483647" << 1
        << QByteArray(
               "ovlpack-cli: error: Can remove no more object files from overlay \"BASE\"?!");
    QTest::newRow("smallest enlargement")
        << kMakefile << kListing << "-2147483648" << 0
        << QByteArray("#           Effective corrected size = -2147428416\n");
    QByteArray twenty = "CONF=\tscb.o\n";
    for (int n = 1; n <= 20; ++n)
        twenty += "OV" + QByteArray::number(n) + "=\tf" + QByteArray::number(n) + ".o\n";
    QTest::newRow("more than fifteen overlay groups")
        << twenty << QByteArray("text data bss\n8000 0 0 0 0 f20.o\n") << "4200" << 0
        << QByteArray("OV20=\tf20.o \n");
    QTest::newRow("twenty groups and no name left")
        << twenty << QByteArray("text data bss\n8000 0 0 0 0 f20.o\n9000 0 0 0 0 f3.o\n") << "4200"
        << 1 << QByteArray("ovlpack-cli: error: Could not create new overlay name");
    QTest::newRow("empty files") << QByteArray() << QByteArray() << "4200" << 1
                                 << QByteArray(
                                        "ovlpack-cli: error: Object file \"scb.o\" not found");
}

void OvlpackCliTest::handlesHostileInput() {
    QFETCH(QByteArray, makefile);
    QFETCH(QByteArray, listing);
    QFETCH(QString, enlargement);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);

    const QString output = dir_->filePath(QStringLiteral("out"));
    const TProgramRun run =
        RunInProcess({QStringLiteral("--enlargement=") + enlargement, QStringLiteral("-o"), output,
                      Write(QStringLiteral("m"), makefile), Write(QStringLiteral("l"), listing)});
    QCOMPARE(run.Status, status);
    if (status == 0) {
        QVERIFY(ReadBytes(output).contains(expected));
    } else {
        QVERIFY(LastLine(run.Errors) == expected);
        QVERIFY(!QFile::exists(output));
    }
}

void OvlpackCliTest::readsListingOfAMillionLines() {
    QByteArray listing = kListing;
    listing.reserve(listing.size() + 30'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        listing += "1\t0\t0\t1\t1\tother" + QByteArray::number(i) + ".o\n";
    listing += "1\t0\t0\t1\t1\tt.o\n"; // the last word on t.o counts
    const TProgramRun run = RunCliProcess({makefile_, QStringLiteral("-")}, listing);
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Output.contains("#                                  t.o      1\n"));
}

void OvlpackCliTest::outOfMemoryIsAnError() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer reserves more address space than the limit leaves");
#endif
#endif
    // A stale nm listing of about 30 MB, a file per line: reading it needs more than the
    // 120 MB of address space that the run may have.
    QByteArray listing = kListing;
    for (int i = 0; listing.size() < 30'000'000; ++i)
        listing +=
            "stale" + QByteArray::number(i) + ".o:000000 T _f" + QByteArray::number(i) + '\n';
    Write(QStringLiteral("m"), kMakefile);
    Write(QStringLiteral("big"), listing);
    const TProgramRun run =
        RunShell(QStringLiteral("ulimit -v 120000; exec \"$0\" m big"), dir_->path());
    QCOMPARE(run.Status, 1);
    QCOMPARE(LastLine(run.Errors), QByteArray("ovlpack-cli: error: out of memory"));
}

void OvlpackCliTest::refusesUnwritableFolder() {
    const QString folder = dir_->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly))
        QSKIP("this user may write into any folder");
    const QString output = folder + QStringLiteral("/Makefile");
    const TProgramRun run = RunCliProcess({QStringLiteral("-o"), output, makefile_, listing_});
    QCOMPARE(run.Status, 1);
    QVERIFY(
        LastLine(run.Errors).startsWith("ovlpack-cli: error: cannot write \"" + output.toUtf8()));
    QVERIFY(!QFile::exists(output));
}

void OvlpackCliTest::failedWriteLeavesOldFileWhole_data() {
    QTest::addColumn<QString>("signalSetting");
    QTest::newRow("file-size signal ignored") << QStringLiteral("trap '' XFSZ;");
    QTest::newRow("file-size signal at its default") << QString();
}

void OvlpackCliTest::failedWriteLeavesOldFileWhole() {
    QFETCH(QString, signalSetting);
    // The example's result is about 9 KB: smaller than any buffer of the I/O libraries.
    Write(QStringLiteral("f"), "old\n");
    const TProgramRun run =
        RunShell(signalSetting + QStringLiteral(" ulimit -f 4; exec \"$0\" -o f ") +
                     ExamplePath("Makefile") + u' ' + ExamplePath("size.txt"),
                 dir_->path());
    QCOMPARE(run.Status, 1);
    QCOMPARE(LastLine(run.Errors),
             QByteArray("ovlpack-cli: error: cannot write \"f\": ") + std::strerror(EFBIG));
    QCOMPARE(ReadBytes(dir_->filePath(QStringLiteral("f"))), QByteArray("old\n"));
    QCOMPARE(
        QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("Makefile"), QStringLiteral("f"), QStringLiteral("size.txt")}));
}

void OvlpackCliTest::writesIntoSpecialFilesAndKeepsModes() {
    // A FIFO gets the Makefile and stays a FIFO.
    const QString fifo = dir_->filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    TProgramRun run = RunCliProcess({QStringLiteral("-o"), fifo, makefile_, listing_});
    QByteArray received(kNewMakefile.size() + 1, '\0');
    const ssize_t got = ::read(reader, received.data(), std::size_t(received.size()));
    ::close(reader);
    QCOMPARE(run.Status, 0);
    QCOMPARE(received.left(got), kNewMakefile);
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));

    // A device stays a device.
    run = RunCliProcess({QStringLiteral("--output=/dev/null"), makefile_, listing_});
    QCOMPARE(run.Status, 0);
    struct stat status {};
    QCOMPARE(::stat("/dev/null", &status), 0);
    QVERIFY(S_ISCHR(status.st_mode));

    // A replaced file keeps its permission bits; only root may replace a read-only file.
    for (const mode_t mode : {mode_t(0444), mode_t(0755), mode_t(04755)}) {
        if (!(mode & 0200) && ::geteuid() != 0)
            continue;
        const QString output = Write(QStringLiteral("Makefile.new"), "old\n");
        QCOMPARE(::chmod(QFile::encodeName(output).constData(), mode), 0);
        run = RunCliProcess({QStringLiteral("-o"), output, makefile_, listing_});
        QCOMPARE(run.Status, 0);
        QCOMPARE(ReadBytes(output), kNewMakefile);
        QCOMPARE(::stat(QFile::encodeName(output).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode);
        QFile::setPermissions(output, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(output);
    }

    // "-" is standard output.
    run = RunCliProcess({QStringLiteral("-o"), QStringLiteral("-"), makefile_, listing_});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, kNewMakefile);
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("-"))));
}

void OvlpackCliTest::usesFileNamesByteForByte() {
    // Latin-1 names, which are no UTF-8, both read and written; the message shows the bytes.
    Write(QStringLiteral("m"), kMakefile);
    Write(QStringLiteral("l"), kListing);
    const TProgramRun run =
        RunShell(QStringLiteral("cp m \"$(printf 'lat\\351.mk')\" && "
                                "\"$0\" -o \"$(printf 'out\\351')\" "
                                "\"$(printf 'lat\\351.mk')\" l && cat \"$(printf "
                                "'out\\351')\" && \"$0\" \"$(printf 'no\\351')\" l"),
                 dir_->path());
    QCOMPARE(run.Output, kNewMakefile);
    QCOMPARE(LastLine(run.Errors),
             QByteArray("ovlpack-cli: error: cannot read \"no\xe9\": ") + std::strerror(ENOENT));
    QCOMPARE(run.Status, 1);
    RunShell(QStringLiteral("rm -f \"$(printf 'lat\\351.mk')\" \"$(printf 'out\\351')\""),
             dir_->path());
}

void OvlpackCliTest::packsACaptureAsItsPartsApart() {
    const TProgramRun apart = RunInProcess({ExamplePath("Makefile"), ExamplePath("size-nm.txt")});
    QCOMPARE(apart.Status, 0);
    const TProgramRun capture = RunInProcess({ExamplePath("capture.txt")});
    QCOMPARE(capture.Status, 0);
    QCOMPARE(capture.Output, apart.Output);
    QCOMPARE(capture.Errors, QByteArray());
    // The same text from standard input, copied with CR LF line ends.
    QFile file(ExamplePath("capture.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const TProgramRun fromInput =
        RunInProcess({QStringLiteral("-")}, file.readAll().replace("\n", "\r\n"));
    QCOMPARE(fromInput.Status, 0);
    QCOMPARE(fromInput.Output, apart.Output);
}

void OvlpackCliTest::saysWhereInACaptureAnErrorIs_data() {
    QTest::addColumn<QByteArray>("capture");
    QTest::addColumn<QByteArray>("errors"); // every line after "ovlpack-cli: "

    const QByteArray prompt = "# cat Makefile; size *.o\n";
    // The lines of the capture: the prompt is line 1, the Makefile begins at line 2.
    QTest::newRow("a Makefile line, counted in the capture")
        << prompt + QByteArray("# kernel\nCONF=\tconf.o\nLIBS=\t-lkern\n") + kListing
        << QByteArray("c:4: LIBS=\t-lkern\nerror: \"LIBS\" is not a valid overlay name!\n");
    QTest::newRow("a listing line, counted in the capture")
        << prompt + kMakefile + kListing + "12a\t0\t0\t0\t0\tt.o\n"
        << QByteArray("c:23: 12a\t0\t0\t0\t0\tt.o\nerror: line 23 of the size listing has "
                      "\"12a\" where the text size of t.o was expected, a whole number\n");
    QTest::newRow("no listing after the Makefile")
        << prompt + kMakefile
        << QByteArray("error: \"c\" holds no size listing after the Makefile: no line \"text "
                      "data bss dec hex\" and no nm line follows its groups\n");
    QTest::newRow("no Makefile")
        << kListing
        << QByteArray("error: \"c\" holds no kernel Makefile: no line has \"CONF=\" (give "
                      "MAKEFILE and SIZE_LISTING, or the output of cat Makefile; size *.o "
                      "unix)\n");
}

void OvlpackCliTest::saysWhereInACaptureAnErrorIs() {
    QFETCH(QByteArray, capture);
    QFETCH(QByteArray, errors);
    Write(QStringLiteral("c"), capture);
    const TProgramRun run = RunInProcess({QStringLiteral("c")}, QByteArray(), dir_->path());
    QCOMPARE(run.Status, 1);
    QCOMPARE(run.Errors, "ovlpack-cli: " + QByteArray(errors)
                                               .replace("\n", "\novlpack-cli: ")
                                               .chopped(int(qstrlen("ovlpack-cli: "))));
}

void OvlpackCliTest::saysWhereInTheInputAnErrorIs_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("makefile");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QByteArray>("place"); // after "ovlpack-cli: "; "m" and "l" are the files
    QTest::addColumn<QByteArray>("error"); // after "ovlpack-cli: error: "

    const QByteArray invalid = "'' ist kein g\xc3\xbcltiger Integer-Wert";
    QTest::newRow("size listing line")
        << QStringList{} << kMakefile << QByteArray(kListing + "12a\t0\t0\t0\t0\tt.o\n")
        << QByteArray("l:15: 12a\t0\t0\t0\t0\tt.o")
        << QByteArray("line 15 of the size listing has \"12a\" where the text size of t.o was "
                      "expected, a whole number");
    QTest::newRow("Makefile line")
        << QStringList{} << QByteArray("# kernel\nCONF=\tconf.o\nLIBS=\t-lkern\n") << kListing
        << QByteArray("m:3: LIBS=\t-lkern") << QByteArray("\"LIBS\" is not a valid overlay name!");
    const QByteArray longName(200, 'x');
    QTest::newRow("long line cut to 80 characters")
        << QStringList{} << QByteArray("CONF=\tconf.o\n" + longName + "=\ta.o\n") << kListing
        << QByteArray("m:2: " + longName.left(80))
        << QByteArray("\"" + longName + "\" is not a valid overlay name!");
    QTest::newRow("enlargement with a line break")
        << QStringList{QStringLiteral("-e"), QStringLiteral("42\n")} << kMakefile << kListing
        << QByteArray("in --enlargement") << QByteArray("''42\\n" + invalid);
    QTest::newRow("enlargement with a carriage return")
        << QStringList{QStringLiteral("-e"), QStringLiteral("4\r2")} << kMakefile << kListing
        << QByteArray("in --enlargement") << QByteArray("''4\\r2" + invalid);
    QTest::newRow("Makefile from standard input")
        << QStringList{QStringLiteral("-")} << QByteArray("# kernel\nCONF=\n") << kListing
        << QByteArray("standard input:2: CONF=") << QByteArray("no overlays in phase 2?");
}

void OvlpackCliTest::saysWhereInTheInputAnErrorIs() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, makefile);
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, error);

    Write(QStringLiteral("m"), makefile);
    Write(QStringLiteral("l"), listing);
    const bool fromInput = arguments == QStringList{QStringLiteral("-")};
    if (!fromInput)
        arguments << QStringLiteral("m");
    const TProgramRun run = RunInProcess(arguments << QStringLiteral("l"),
                                         fromInput ? makefile : QByteArray(), dir_->path());
    QCOMPARE(run.Status, 1);
    // Exactly two lines: where, then the message, with every line break shown as an escape.
    QCOMPARE(run.Errors, "ovlpack-cli: " + place + "\novlpack-cli: error: " + error + '\n');
}

void OvlpackCliTest::printsWarningsAsCompilersDo() {
    // A console log whose listing has warnings: t.o is not sized, s1.o and s2.o both define
    // _dup (net_csv.o of NCONF and conf.o defining csv is no clash), one nm line has a value
    // of ten digits, and the log ends before the _etext line.
    const QByteArray capture =
        "# cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext\r\n" +
        QByteArray(kMakefile).replace("CONF=\tconf.o\n", "CONF=\tconf.o\nNCONF=\tnet_csv.o\n") +
        QByteArray(kListing).replace("700\t0\t0\t700\t2bc\tt.o\n",
                                     "100\t0\t0\t100\t64\tnet_csv.o\n") +
        "conf.o:000000 T csv\nnet_csv.o:000000 T csv\ns1.o:000010 T _dup\n"
        "s2.o:000020 T _dup\na1.o:0000000012 T _x\n";
    const QString file = Write(QStringLiteral("log"), capture);
    const TProgramRun run = RunInProcess({file});
    QCOMPARE(run.Status, 0);
    const QByteArray warnings =
        "ovlpack-cli: warning: the size listing does not name t.o (counted as 0 bytes; was the "
        "listing pasted whole?)\n"
        "ovlpack-cli: warning: line 28 of the size listing is not an nm line as nm prints it: "
        "its value 0000000012 is not six octal digits; its symbol is not counted\n"
        "ovlpack-cli: warning: s1.o and s2.o both define the global function _dup: the linker "
        "stops with \"_dup: multiply defined\" whatever the packing\n"
        "ovlpack-cli: warning: no _etext line (of nm -g unix | grep _etext) follows the nm "
        "lines, which end at line 27 of the size listing: the capture may be cut short, and "
        "the figures may be low\n";
    QCOMPARE(run.Errors, warnings);

    // The report comes first, then the same lines; --quiet prints nothing, and the Makefile
    // and the status are the same in all three.
    const TProgramRun report = RunInProcess({QStringLiteral("--report"), file});
    QVERIFY(report.Errors.startsWith("group "));
    QVERIFY(report.Errors.endsWith("\n" + warnings));
    const TProgramRun quiet = RunInProcess({QStringLiteral("--quiet"), file});
    QCOMPARE(quiet.Errors, QByteArray());
    for (const TProgramRun* other : {&report, &quiet}) {
        QCOMPARE(other->Status, 0);
        QCOMPARE(other->Output, run.Output);
    }
}

void OvlpackCliTest::warnsWhenListingSizesNothing_data() {
    QTest::addColumn<QByteArray>("listing");
    QTest::newRow("empty listing") << QByteArray();
    QTest::newRow("listing of other files") << QByteArray("text data bss\n10 0 0 0 0 x.o\n");
}

void OvlpackCliTest::warnsWhenListingSizesNothing() {
    QFETCH(QByteArray, listing);
    const QString file = Write(QStringLiteral("wrong.txt"), listing);
    TProgramRun run = RunInProcess({makefile_, file});
    QCOMPARE(run.Status, 0);
    // Said first; the warnings about the packed kernel follow.
    QCOMPARE(run.Errors.split('\n').front(),
             "ovlpack-cli: warning: the size listing \"" + file.toUtf8() +
                 "\" sizes none of the object files of the Makefile; they count as 0 bytes");
    QVERIFY(run.Output.contains("KERNOBJ="));

    // The report says it in its own way.
    run = RunInProcess({QStringLiteral("--report"), makefile_, file});
    QCOMPARE(run.Status, 0);
    QVERIFY(!run.Errors.contains("sizes none"));
    QVERIFY(run.Errors.contains("the size listing does not name"));
}

void OvlpackCliTest::packsWithTheFewestMovesOrHints_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("makefile");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("errors"); // the whole of standard error

    const QByteArray conf = "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n";
    // OV1 holds a file too big for any overlay; BASE has room for it.
    const QByteArray tooBig = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\nKERNOBJ=\n";
    const QByteArray tooBigSizes = conf + "34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n";
    const QByteArray hint =
        "ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (1 move)\n";
    QTest::newRow("the rules fail: the hint, then the error")
        << QStringList{} << tooBig << tooBigSizes << 1
        << QByteArray(hint + "ovlpack-cli: error: Can remove no more object files from overlay "
                             "\"OV1\"?!\n");
    QTest::newRow("the search packs where the rules fail")
        << QStringList{QStringLiteral("--fewest-moves")} << tooBig << tooBigSizes << 0
        << QByteArray();
    // BASE is at or below 49152 bytes, which the kernel refuses; the rules move nothing.
    const QByteArray small = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\nKERNOBJ=\n";
    const QByteArray smallSizes = conf + "34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n";
    QTest::newRow("the rules give a BASE the kernel refuses: the hint, then the warning")
        << QStringList{} << small << smallSizes << 0
        << hint + "ovlpack-cli: warning: BASE is 44032 bytes, at or below the 49152 minimum: the "
                  "kernel refuses a base segment of 48 KiB or less\n";
    QTest::newRow("--quiet: neither")
        << QStringList{QStringLiteral("-q")} << small << smallSizes << 0 << QByteArray();
    QTest::newRow("the search fills BASE") << QStringList{QStringLiteral("--fewest-moves")} << small
                                           << smallSizes << 0 << QByteArray();
    // k.o (9000 bytes) fits no overlay and overflows BASE.
    const QByteArray stuck = "CONF=\tconf.o\nBASE=\tscb.o huge.o k.o m.o\nOV1=\tx.o\nKERNOBJ=\n";
    const QByteArray stuckSizes =
        conf + "40000 0 0 0 0 huge.o\n9000 0 0 0 0 k.o\n1000 0 0 0 0 m.o\n4096 0 0 0 0 x.o\n";
    QTest::newRow("no hint where no packing exists")
        << QStringList{} << stuck << stuckSizes << 1
        << QByteArray("ovlpack-cli: error: Can remove no more object files from overlay "
                      "\"BASE\"?!\n");
    QTest::newRow("the search proves that no packing exists")
        << QStringList{QStringLiteral("--fewest-moves")} << stuck << stuckSizes << 1
        << QByteArray("ovlpack-cli: error: No packing exists: CONF, the enlargement and the "
                      "object files too big for any overlay (above 8192 bytes) make BASE 59008 "
                      "bytes, above 57344\n");
}

void OvlpackCliTest::packsWithTheFewestMovesOrHints() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, makefile);
    QFETCH(QByteArray, listing);
    QFETCH(int, status);
    QFETCH(QByteArray, errors);

    const QString output = Write(QStringLiteral("out"), "old\n");
    const TProgramRun run = RunInProcess(arguments << QStringLiteral("-o") << output
                                                   << Write(QStringLiteral("m"), makefile)
                                                   << Write(QStringLiteral("l"), listing));
    QCOMPARE(run.Errors, errors);
    QCOMPARE(run.Status, status);
    QCOMPARE(ReadBytes(output) == "old\n", status != 0);
}

void OvlpackCliTest::reportsTheSearch() {
    const QStringList files{ExamplePath("Makefile"), ExamplePath("size.txt")};
    TProgramRun run = RunInProcess(
        QStringList{QStringLiteral("--fewest-moves"), QStringLiteral("--report")} + files);
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Errors.contains("\nPacked with the fewest moves (proven optimal): 2 moves, BASE "
                                 "58368 -> 57344, in "),
             run.Errors.constData());

    run = RunInProcess(QStringList{QStringLiteral("--time-limit=0.5"),
                                   QStringLiteral("--fewest-moves"),
                                   QStringLiteral("--report-json")} +
                       files);
    QCOMPARE(run.Status, 0);
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.Errors, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QJsonObject search = report[QStringLiteral("search")].toObject();
    QVERIFY(search[QStringLiteral("milliseconds")].toInteger(-1) >= 0);
    search.remove(QStringLiteral("milliseconds"));
    QCOMPARE(search, (QJsonObject{{QStringLiteral("strategy"), QStringLiteral("fewest-moves")},
                                  {QStringLiteral("proven"), true},
                                  {QStringLiteral("moves"), 2},
                                  {QStringLiteral("lowerBound"), 2},
                                  {QStringLiteral("baseBefore"), 58368},
                                  {QStringLiteral("baseAfter"), 57344}}));
    QVERIFY(report[QStringLiteral("fewestMovesHint")].isNull());

    // The rules say so too; their result is no proof.
    run = RunInProcess(QStringList{QStringLiteral("--report-json")} + files);
    search = QJsonDocument::fromJson(run.Errors).object()[QStringLiteral("search")].toObject();
    QCOMPARE(search[QStringLiteral("strategy")].toString(), QStringLiteral("rules"));
    QCOMPARE(search[QStringLiteral("proven")].toBool(true), false);
    QVERIFY(search[QStringLiteral("lowerBound")].isNull());
    QCOMPARE(search[QStringLiteral("baseAfter")].toInt(), 57280);
}

void OvlpackCliTest::tellsTheGapOfAnUnprovenSearch() {
    // All fifteen overlays within 60 to 158 bytes of full and BASE 1200 bytes over: the search
    // stops at its limit with a packing, and says how far it may be from the fewest moves.
    QByteArray makefile = "CONF=\tc.o\nBASE=\tscb.o k.o";
    QByteArray listing = "text data bss dec hex\n3000 0 0 0 0 c.o\n1000 0 0 0 0 scb.o\n"
                         "9844 0 0 0 0 k.o\n";
    for (int i = 0; i < 12; ++i) {
        makefile += " b" + QByteArray::number(i) + ".o";
        listing +=
            QByteArray::number(2000 + 250 * i) + " 0 0 0 0 b" + QByteArray::number(i) + ".o\n";
    }
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        makefile += "\nOV" + QByteArray::number(number) + "=\t";
        qint64 left = kOverlayMaxSize - 60 - (number * 37) % 99;
        for (int i = 0; left > 0; ++i) {
            const qint64 size = std::min<qint64>(left, 300 + (number * 131 + i * 577) % 1500);
            const QByteArray name = "o" + QByteArray::number(number) + "_" + QByteArray::number(i);
            makefile += " " + name + ".o";
            listing += QByteArray::number(size) + " 0 0 0 0 " + name + ".o\n";
            left -= size;
        }
    }
    makefile += "\nKERNOBJ=\n";
    const QStringList files{Write(QStringLiteral("m"), makefile),
                            Write(QStringLiteral("l"), listing)};
    const QStringList search{QStringLiteral("--fewest-moves"), QStringLiteral("--time-limit=0.3"),
                             QStringLiteral("-o"), QStringLiteral("-")};
    TProgramRun run = RunInProcess(search + files);
    QCOMPARE(run.Status, 0);
    // A machine fast enough to prove the packing has nothing to say.
    if (!run.Errors.isEmpty())
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("^ovlpack-cli: note: \\d+ moves; at least \\d+ (are|is) needed\n$"))
                .match(QString::fromUtf8(run.Errors))
                .hasMatch(),
            run.Errors.constData());

    // No time for any packing: the JSON report still gives the search, its moves null and its
    // lower bound, before the error.
    run = RunInProcess(QStringList{QStringLiteral("--fewest-moves"),
                                   QStringLiteral("--time-limit=0.001"),
                                   QStringLiteral("--report-json")} +
                       files);
    QCOMPARE(run.Status, 1);
    const qsizetype end = run.Errors.lastIndexOf('}') + 1;
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.Errors.left(end), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject found = report[QStringLiteral("search")].toObject();
    QVERIFY(found[QStringLiteral("moves")].isNull());
    QVERIFY(found[QStringLiteral("lowerBound")].toInt(-1) >= 1);
    QCOMPARE(found[QStringLiteral("proven")].toBool(true), false);
    QVERIFY(run.Errors.mid(end).contains("ovlpack-cli: error: No packing found in 1 ms"));
}

void OvlpackCliTest::signalDuringWriteLeavesOldFileWhole_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGPIPE") << SIGPIPE;
    // The key that dumps core, the timers, the user's own, the CPU limit, a real-time one.
    QTest::newRow("SIGQUIT") << SIGQUIT;
    QTest::newRow("SIGALRM") << SIGALRM;
    QTest::newRow("SIGVTALRM") << SIGVTALRM;
    QTest::newRow("SIGUSR1") << SIGUSR1;
    QTest::newRow("SIGUSR2") << SIGUSR2;
    QTest::newRow("SIGXCPU") << SIGXCPU;
    QTest::newRow("SIGRTMIN") << int(SIGRTMIN);
}

/// Whether the process `pid` is stopped by a signal, or has ended, as /proc/PID/stat says.
static bool Stopped(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true; // gone: nothing more to wait for
    const QByteArray line = stat.readAll();
    // The state follows the command's name, which stands in parentheses and may hold blanks.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || QByteArrayLiteral("TtZX").contains(line.mid(close + 2, 1));
}

void OvlpackCliTest::signalDuringWriteLeavesOldFileWhole() {
    QFETCH(int, signal);
    // A tail of 10 MB makes a new Makefile that takes a while to write and sync.
    const QString makefile =
        Write(QStringLiteral("big.mk"),
              kMakefile + QByteArray("# " + QByteArray(97, 'x') + '\n').repeated(100000));
    const QString output = Write(QStringLiteral("f"), "old\n");
    const QDir folder(dir_->path());
    const QStringList inputs = folder.entryList(QDir::Files | QDir::Hidden);
    const auto temporaryFiles = [&] {
        QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString& input : inputs)
            files.removeOne(input);
        return files;
    };

    // Caught while its temporary file is there: stopped, it cannot rename the file meanwhile.
    // On a busy machine a write may slip through between two looks: then it runs again.
    QProcess process;
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
        Write(QStringLiteral("f"), "old\n");
        // A signal that dumps core must not leave a core file in the folder.
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(QStringLiteral(OVLPACK_CLI_PATH),
                      {QStringLiteral("-o"), output, makefile, listing_});
        QVERIFY(process.waitForStarted());
        const pid_t pid = pid_t(process.processId());
        while (!caught && process.state() == QProcess::Running) {
            if (!temporaryFiles().isEmpty()) {
                ::kill(pid, SIGSTOP);
                // kill() returns before the process has stopped: until then it may rename.
                while (process.state() == QProcess::Running && !Stopped(pid))
                    ::usleep(100);
                caught = !temporaryFiles().isEmpty();
                if (!caught)
                    ::kill(pid, SIGCONT);
            }
            if (!caught)
                process.waitForFinished(1);
        }
        if (!caught && process.state() != QProcess::NotRunning)
            QVERIFY(process.waitForFinished(60000));
    }
    const pid_t pid = pid_t(process.processId());
    QVERIFY2(caught, "the write ended before the temporary file was seen");
    ::kill(pid, signal);
    ::kill(pid, SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    // Ended by the signal itself, so that the shell shows 128 + its number.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    QCOMPARE(ReadBytes(output), QByteArray("old\n"));
    QCOMPARE(temporaryFiles(), QStringList());
}

void OvlpackCliTest::refusesWriteProtectedOutput_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QByteArray>("error");
    // As "> f" and "sort -o f" refuse it; root, who may write the file, has it replaced
    // (writesIntoSpecialFilesAndKeepsModes).
    QTest::newRow("file not writable, folder open to all")
        << 0777 << 0444 << QByteArray("cannot write \"f\": ") + std::strerror(EACCES);
    // Where ">" would write the file in place, the message names the folder.
    QTest::newRow("file writable, folder not")
        << 0755 << 0666
        << QByteArray("cannot replace f: its folder . is not writable (") + std::strerror(EACCES) +
               "); f is unchanged";
}

void OvlpackCliTest::refusesWriteProtectedOutput() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QByteArray, error);
    if (::geteuid() != 0 && folderMode != 0777)
        QSKIP("needs root to make a folder that the user may not write");
    QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), mode_t(folderMode)), 0);
    const QString output = Write(QStringLiteral("f"), "old\n");
    QCOMPARE(::chmod(QFile::encodeName(output).constData(), mode_t(fileMode)), 0);
    const QString asOrdinaryUser =
        ::geteuid() == 0 ? QStringLiteral("setpriv --reuid=nobody --regid=nogroup --clear-groups ")
                         : QString();
    const TProgramRun run = RunShell(
        asOrdinaryUser + QStringLiteral("\"$0\" -o f Makefile size.txt; echo \"status $?\""),
        dir_->path());
    QCOMPARE(run.Output, QByteArray("status 1\n"));
    QCOMPARE(run.Errors, "ovlpack-cli: error: " + error + '\n');
    QCOMPARE(ReadBytes(output), QByteArray("old\n"));
    QCOMPARE(
        QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("Makefile"), QStringLiteral("f"), QStringLiteral("size.txt")}));
}

void OvlpackCliTest::refusesEndlessInput_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("a device without end")
        << QStringLiteral("\"$0\" /dev/zero size.txt")
        << QByteArray("ovlpack-cli: error: cannot read \"/dev/zero\": larger than 64 MiB, the "
                      "most that is read\n");
    QTest::newRow("standard input without end")
        << QStringLiteral("\"$0\" Makefile - </dev/zero")
        << QByteArray("ovlpack-cli: error: cannot read standard input: larger than 64 MiB, the "
                      "most that is read\n");
}

void OvlpackCliTest::refusesEndlessInput() {
    QFETCH(QString, script);
    QFETCH(QByteArray, error);
    const TProgramRun run = RunShell(script, dir_->path());
    QCOMPARE(run.Status, 1);
    QCOMPARE(run.Errors, error);
    QCOMPARE(run.Output, QByteArray());
}

void OvlpackCliTest::writesReportsOnlyAfterTheMakefile() {
    // Standard output fails: the one line on standard error is the error.
    TProgramRun run =
        RunShell(QStringLiteral("\"$0\" --report Makefile size.txt >/dev/full"), dir_->path());
    QCOMPARE(run.Status, 1);
    QCOMPARE(run.Errors, QByteArray("ovlpack-cli: error: cannot write standard output: ") +
                             std::strerror(ENOSPC) + '\n');

    // On success the report follows the whole Makefile.
    run = RunShell(QStringLiteral("\"$0\" --report Makefile size.txt 2>&1"), dir_->path());
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Output.startsWith(kNewMakefile));
    QVERIFY(run.Output.size() > kNewMakefile.size());
}

void OvlpackCliTest::keepsPinnedFiles() {
    // s1.o would leave BASE: pinned, its twin s2.o leaves instead. The pins of --keep join
    // those of the Makefile, option by option, and the report lists them all.
    const QByteArray pinned =
        QByteArray(kMakefile).replace("# the overlays\n", "# ovlpack: keep a2.o\n");
    const QString makefile = Write(QStringLiteral("pinned"), pinned);
    TProgramRun run = RunInProcess({QStringLiteral("--keep"), QStringLiteral("s1.o,t.o"),
                                    QStringLiteral("--keep=nosuch.o"), QStringLiteral("--report"),
                                    makefile, listing_});
    QCOMPARE(run.Status, 0);
    const QByteArray expected =
        QByteArray(kNewMakefile)
            .replace("s2.o t.o", "s1.o t.o")
            .replace("s1.o a1.o", "s2.o a1.o")
            .replace("   s2.o   1984\n#                                  t.o",
                     "   s1.o   1984\n#                                  t.o")
            .replace("   s1.o   1984\n#                                 a1.o",
                     "   s2.o   1984\n#                                 a1.o")
            .replace("OV1=", "# ovlpack: keep a2.o\nOV1=");
    QCOMPARE(run.Output, expected);
    QVERIFY(run.Errors.contains("Pinned, staying in their groups: a2.o, s1.o, t.o, nosuch.o\n"));
    QVERIFY(run.Errors.contains("the pin on nosuch.o names no object file of any group"));

    // JSON: the pins, there only when there are some.
    run = RunInProcess(
        {QStringLiteral("--keep=s1.o"), QStringLiteral("--report-json"), makefile_, listing_});
    QCOMPARE(QJsonDocument::fromJson(run.Errors).object()[QStringLiteral("pins")].toArray(),
             QJsonArray{QStringLiteral("s1.o")});
    run = RunInProcess({QStringLiteral("--report-json"), makefile_, listing_});
    QVERIFY(!QJsonDocument::fromJson(run.Errors).object().contains(QStringLiteral("pins")));

    // With every file that would end BASE's excess pinned, the rules fail as ever and the hint
    // names the pin in the way.
    run = RunInProcess({QStringLiteral("--keep=s1.o,s2.o,mid.o"), makefile_, listing_});
    QCOMPARE(run.Status, 1);
    QCOMPARE(run.Errors,
             QByteArray("ovlpack-cli: hint: the pin on s1.o is in the way: without it the rules "
                        "pack\n"
                        "ovlpack-cli: error: Can remove no more object files from overlay "
                        "\"BASE\"?!\n"));
}

QTEST_GUILESS_MAIN(OvlpackCliTest)
#include "OvlpackCliTest.moc"
