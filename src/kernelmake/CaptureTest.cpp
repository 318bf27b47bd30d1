#include "Capture.h"

#include "Examples.h"
#include "Request.h"

#include <QTest>

#include <algorithm>

namespace {

const QString kMakefile = QStringLiteral("# kernel\n"
                                         "CONF=\tscb.o\n"
                                         "BASE=\ta.o\n"
                                         "KERNOBJ=\t${CONF} ${BASE}\n"
                                         "unix: ${KERNOBJ}\n");

/// A networking kernel's Makefile as `cat Makefile` prints it: NCONF's files are linked into
/// netnix and define what mch_*.o define; enable34.o, d.unix.o and NETOBJ's files are linked
/// beside the groups.
const QString kNetMakefile = QStringLiteral(
    "OPTS=\t-DLAB -DINET\n"
    "#\n"
    "# Networking kernel of the lab\n"
    "#\n"
    "H=\t../h\n"
    "DEFS=\t-DKERNEL ${OPTS} \\\n"
    "\t-I. -I${H}\n"
    "\n"
    "CONF=\tscb.o mch_csv.o conf.o\n"
    "NCONF=\tnet_csv.o net_scb.o\n"
    "BASE=\tbr.o tty.o kern_clock.o \\\n"
    "\tufs_bio.o\n"
    "OV1=\tsys_generic.o ufs_syscalls.o\n"
    "OV2=\tkern_exec.o\n"
    "\n"
    "KERNOBJ=${CONF} ${BASE} ${OV1} ${OV2} enable34.o vers.o param.o\n"
    "NETOBJ=\t${NCONF} if.o\n"
    "unix: ${KERNOBJ} d.unix.o\n"
    "\tld -X -i -o unix ${CONF} ${BASE} -Z ${OV1} -Z ${OV2} -Y enable34.o vers.o \\\n"
    "\t    -lkern param.o d.unix.o\n"
    "netnix: d.netnix.o\n"
    "\tld -X -i -o netnix ${NETOBJ} -lkern d.netnix.o\n"
    "# DO NOT DELETE THIS LINE\n"
    "tty.o: ../h/param.h\n");

/// Its listing as `size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext` prints
/// it, without the unix line.
const QString kNetListing = QStringLiteral("text\tdata\tbss\tdec\thex\n"
                                           "20032\t100\t0\t20132\t4ea4\tbr.o\n"
                                           "1500\t10\t0\t1510\t5e6\tconf.o\n"
                                           "64\t0\t0\t64\t40\td.unix.o\n"
                                           "30\t0\t0\t30\t1e\tenable34.o\n"
                                           "900\t0\t0\t900\t384\tif.o\n"
                                           "3000\t20\t0\t3020\tbcc\tkern_clock.o\n"
                                           "4000\t0\t0\t4000\tfa0\tkern_exec.o\n"
                                           "500\t0\t0\t500\t1f4\tmch_csv.o\n"
                                           "400\t0\t0\t400\t190\tnet_csv.o\n"
                                           "300\t0\t0\t300\t12c\tnet_scb.o\n"
                                           "2000\t0\t0\t2000\t7d0\tscb.o\n"
                                           "5000\t0\t0\t5000\t1388\tsys_generic.o\n"
                                           "19000\t300\t0\t19300\t4b64\ttty.o\n"
                                           "6000\t0\t0\t6000\t1770\tufs_bio.o\n"
                                           "3000\t0\t0\t3000\tbb8\tufs_syscalls.o\n"
                                           "enable34.o:000000 T _enable34\n"
                                           "if.o:000000 T _if_attach\n"
                                           "kern_clock.o:000000 T _hardclock\n"
                                           "kern_exec.o:000000 T _execve\n"
                                           "mch_csv.o:000000 T csv\n"
                                           "mch_csv.o:000020 T cret\n"
                                           "net_csv.o:000000 T csv\n"
                                           "net_csv.o:000020 T cret\n"
                                           "sys_generic.o:000000 T _read\n"
                                           "sys_generic.o:000100 T _write\n"
                                           "tty.o:000000 T _ttyopen\n"
                                           "ufs_syscalls.o:000000 T _open\n"
                                           "157200 T _etext\n");

const QString kCommand = QStringLiteral(
    "cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext");

/// The text with every LF given as `lineEnd`.
QString WithLineEnds(QString text, const QString& lineEnd) {
    return text.replace(u'\n', lineEnd);
}

/// `lines` of the capture `text` from `first` on, `count` of them (to the end for -1).
QStringList Part(const QString& text, qsizetype first, qsizetype count = -1) {
    return SplitLines(text).mid(first, count);
}

} // namespace

class CaptureTest : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void noCapture_data();
    void noCapture();
    void promptLines_data();
    void promptLines();
    void consoleLogs_data();
    void consoleLogs();
    void erases();
    void captureGivesTheResultOfThePartsApart_data();
    void captureGivesTheResultOfThePartsApart();
};

void CaptureTest::split_data() {
    QTest::addColumn<QString>("text");
    // Where the Makefile begins, how many lines it has, and where the listing begins.
    QTest::addColumn<int>("makefileFirst");
    QTest::addColumn<int>("makefileLines");
    QTest::addColumn<int>("listingFirst");

    const QString size = QStringLiteral("text\tdata\tbss\tdec\thex\n100\t0\t0\t100\t64\ta.o\n");
    QTest::newRow("one command line: the Makefile, then the listing")
        << QStringLiteral("# cat Makefile; size *.o unix; nm -go *.o | grep ' T '\n") + kMakefile +
               size + QStringLiteral("a.o:000000 T _a\n# \n")
        << 1 << 5 << 6;
    QTest::newRow("commands one by one, in a console log with CR LF")
        << QStringLiteral("2.11 BSD UNIX #1: Fri Jun 9 1995\r\nlogin: root\r\n"
                          "# cd /sys/GENERIC\r\n# cat Makefile\r\n") +
               QString(kMakefile).replace(u'\n', QStringLiteral("\r\n")) +
               QStringLiteral("# size *.o unix\r\n") +
               QString(size).replace(u'\n', QStringLiteral("\r\n")) +
               QStringLiteral("# nm -g unix | grep _etext\r\n157200 T _etext\r\n")
        << 4 << 5 << 10;
    QTest::newRow("CR line ends and a user's prompt")
        << QStringLiteral("$ cat /sys/GENERIC/Makefile\r") +
               QString(kMakefile).replace(u'\n', u'\r') + QStringLiteral("$ size *.o\r") +
               QString(size).replace(u'\n', u'\r')
        << 1 << 5 << 7;
    QTest::newRow("no prompt at all: the Makefile from the first line")
        << kMakefile + size << 0 << 5 << 5;
    QTest::newRow("nm -g alone: its first block begins the listing")
        << QStringLiteral("# cat Makefile; nm -g *.o\n") + kMakefile +
               QStringLiteral("\na.o:\n000000 T _a\n")
        << 1 << 5 << 6;
    QTest::newRow("the tail's rules are no listing")
        << kMakefile + QStringLiteral("clean:\n\trm -f *.o\nx.o: a b\ndepend:\n") + size << 0 << 9
        << 9;
}

void CaptureTest::split() {
    QFETCH(QString, text);
    QFETCH(int, makefileFirst);
    QFETCH(int, makefileLines);
    QFETCH(int, listingFirst);
    const std::optional<TCapture> capture = SplitCapture(SplitLines(text));
    QVERIFY(capture);
    QCOMPARE(capture->MakefileFirstLine, makefileFirst);
    QCOMPARE(capture->MakefileLines, Part(text, makefileFirst, makefileLines));
    QCOMPARE(capture->ListingFirstLine, listingFirst);
    QCOMPARE(capture->ListingLines.size(), SplitLines(text).size() - listingFirst);
    for (const QString& line : capture->ListingLines)
        QVERIFY2(!IsPromptLine(line), qPrintable(line));
}

void CaptureTest::noCapture_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a Makefile alone") << kMakefile;
    QTest::newRow("a listing alone")
        << QStringLiteral("text data bss dec hex\n100 0 0 100 64 a.o\na.o:000000 T _a\n");
    QTest::newRow("the listing before the Makefile")
        << QStringLiteral("text data bss dec hex\n100 0 0 100 64 a.o\n") + kMakefile;
    QTest::newRow("nothing") << QString();
}

void CaptureTest::noCapture() {
    QFETCH(QString, text);
    QVERIFY(!SplitCapture(SplitLines(text)));
}

void CaptureTest::promptLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("root's prompt") << QStringLiteral("# size *.o unix") << true;
    QTest::newRow("host and prompt") << QStringLiteral("myhost# nm -go *.o | grep ' T '") << true;
    QTest::newRow("csh") << QStringLiteral("% cat Makefile; size *.o") << true;
    QTest::newRow("a comment of the Makefile")
        << QStringLiteral("# DO NOT DELETE THIS LINE") << false;
    QTest::newRow("a bare prompt") << QStringLiteral("# ") << false;
    QTest::newRow("a comment line") << QStringLiteral("#") << false;
    QTest::newRow("an assignment") << QStringLiteral("CFLAGS=\t-O ${DEFS}") << false;
}

void CaptureTest::promptLines() {
    QFETCH(QString, line);
    QFETCH(bool, prompt);
    QCOMPARE(IsPromptLine(line), prompt);
}

void CaptureTest::consoleLogs_data() {
    QTest::addColumn<QString>("text");
    // Whether the capture's Makefile is kNetMakefile; false for a text that holds no capture.
    QTest::addColumn<bool>("clean");
    // A text that the capture's doubts or the request's warnings must hold; empty for none.
    QTest::addColumn<QString>("warning");

    const QString clean = QStringLiteral("# ") + kCommand + u'\n' + kNetMakefile + kNetListing;
    const QString boot = QStringLiteral("sim> set console log=console.log\n"
                                        "sim> boot rq0\n"
                                        "73Boot from ra(0,0,0) at 0172150\n"
                                        ": ra(0,0,0)unix\n"
                                        "2.11 BSD UNIX #1: Fri Jun 9 1995\n"
                                        "phys mem  = 2097152\n"
                                        "erase, kill ^U, intr ^C\n"
                                        "login: root\n"
                                        "# cd /sys/LAB\n");
    const QString make = QStringLiteral("# make\n"
                                        "cc -O -DKERNEL -DLAB -c ../sys/tty.c\n"
                                        "ld -X -i -o unix scb.o mch_csv.o conf.o br.o\n"
                                        "ld: too big for type 431\n"
                                        "*** Exit 1\n"
                                        "\n"
                                        "Stop.\n");
    // An older layout, and a listing whose comment line would be read as a size.
    const QString oldMakefile = QString(kNetMakefile)
                                    .replace(QStringLiteral("OV2=\tkern_exec.o\n"),
                                             QStringLiteral("OV2=\tkern_exec.o ufs_bio.o\n"))
                                    .replace(QStringLiteral("\tufs_bio.o\n"), QStringLiteral("\n"));

    QTest::newRow("the clean capture") << clean << true << QString();
    QTest::newRow("an earlier cat Makefile in the log")
        << QStringLiteral("# cat Makefile\n") + oldMakefile + QStringLiteral("# vi Makefile\n") +
               clean + QStringLiteral("# ")
        << true << QString();
    QTest::newRow("two rounds: the last wins")
        << boot + QStringLiteral("# ") + kCommand + u'\n' + oldMakefile + kNetListing +
               QStringLiteral("# param.o must be last!  br.o must be in base.\n") + make + clean +
               QStringLiteral("# ")
        << true << QString();
    QTest::newRow("a corrected command line, as the driver echoes the erase")
        << QStringLiteral("# cat Mak\b \b\b \bakefile; size *.o unix; nm -go *.o | grep ' T '; "
                          "nm -g unix | grep _etext\n") +
               kNetMakefile + kNetListing
        << true << QString();
    QTest::newRow("a prompt with a blank, and cat -v")
        << QStringLiteral("pdp11 # cat -v Makefile; size *.o unix; nm -go *.o | grep ' T '; "
                          "nm -g unix | grep _etext\n") +
               kNetMakefile + kNetListing + QStringLiteral("pdp11 # ")
        << true << QString();
    QTest::newRow("sim> and boot lines, and make after the listing")
        << boot + clean + make + QStringLiteral("# ") << true << QString();
    QTest::newRow("commands one by one, make among them, CR CR LF")
        << WithLineEnds(boot + QStringLiteral("# cat Makefile\n") + kNetMakefile + make +
                            QStringLiteral("# size *.o unix\n") +
                            kNetListing.section(u'\n', 0, 15) +
                            QStringLiteral("\n# nm -go *.o | grep ' T '\n") +
                            kNetListing.section(u'\n', 16, 27) +
                            QStringLiteral("\n# nm -g unix | grep _etext\n157200 T _etext\n# "),
                        QStringLiteral("\r\r\n"))
        << true << QString();
    QTest::newRow("mixed line ends")
        << QStringLiteral("# ") + kCommand + QStringLiteral("\r\n") +
               WithLineEnds(kNetMakefile, QStringLiteral("\r\r\n")) + kNetListing
        << true << QString();
    QTest::newRow("no cat command line: the boot lines are no part of the Makefile")
        << QStringLiteral("2.11 BSD UNIX #1: Fri Jun 9 1995\nphys mem  = 2097152\n") +
               kNetMakefile + kNetListing
        << true
        << QStringLiteral("no cat command line shows where the Makefile begins: lines 1 to 2 of "
                          "the capture, before its first line \"OPTS=\t-DLAB -DINET\", are taken "
                          "for no part of it");
    QTest::newRow("a later Makefile that no listing follows")
        << clean + QStringLiteral("# cat Makefile\n") + oldMakefile << true
        << QStringLiteral("lines 56 to 79 of the capture hold a later Makefile that no size "
                          "listing follows; the Makefile of lines 2 to 25, which the listing of "
                          "lines 26 to 54 follows, is read");
    // nm -g *.o whole: d.unix.o and enable34.o, which the Makefile links beside the groups,
    // and NETOBJ's if.o are no stale files.
    // Its blocks hold the T lines of the clean capture, and more.
    QString wholeNm =
        kNetListing.section(u'\n', 0, 15) + QStringLiteral("\n\nd.unix.o:\n000000 D _netdata\n");
    QString file;
    for (const QString& line : SplitLines(kNetListing).mid(16, 12)) {
        if (line.section(u':', 0, 0) != file) {
            file = line.section(u':', 0, 0);
            wholeNm += u'\n' + file + QStringLiteral(":\n       U _spl0\n");
        }
        wholeNm += line.section(u':', 1) + u'\n';
    }
    QTest::newRow("nm -g *.o whole")
        << QStringLiteral("# cat Makefile; size *.o; nm -g *.o; nm -g unix | grep _etext\n") +
               kNetMakefile + wholeNm + QStringLiteral("157200 T _etext\n")
        << true << QString();
    QTest::newRow("cut before the _etext line")
        << clean.left(clean.indexOf(QStringLiteral("157200"))) << true
        << QStringLiteral(
               "no _etext line (of nm -g unix | grep _etext) follows the nm lines, which "
               "end at line 28 of the size listing: the capture may be cut short, and "
               "the figures may be low");
    QTest::newRow("cut inside an nm line")
        << clean.left(clean.indexOf(QStringLiteral("T _open"))) << true
        << QStringLiteral("line 28 of the size listing stops inside a line of size or nm: the "
                          "capture may be cut short, and the figures may be low");
    QTest::newRow("cut inside a file's name")
        << clean.left(clean.indexOf(QStringLiteral("ufs_syscalls.o:000000 T _open")) + 5) << true
        << QStringLiteral("line 28 of the size listing stops inside a line of size or nm");
    QTest::newRow("cut inside the size lines")
        << clean.left(clean.indexOf(QStringLiteral("1388\tsys_generic.o")) + 4) << true
        << QStringLiteral("line 13 of the size listing stops inside a line of size or nm");
    QTest::newRow("cut inside the Makefile: no capture")
        << clean.left(clean.indexOf(QStringLiteral("sys_generic.o"))) << false << QString();
}

void CaptureTest::consoleLogs() {
    QFETCH(QString, text);
    QFETCH(bool, clean);
    QFETCH(QString, warning);
    const auto run = [](const TCapture& capture, QStringList& warnings) {
        TRequest request;
        request.MakefileLines = capture.MakefileLines;
        request.ListingLines = capture.ListingLines;
        request.EnlargementText = QStringLiteral("4200");
        TMakefile model;
        const TRequestResult result = RunRequest(model, request);
        warnings = capture.Doubts;
        for (const TWarning& each : result.Summary.Warnings)
            warnings.append(each.Message);
        return result.Generate.Lines;
    };
    const std::optional<TCapture> capture = SplitCapture(SplitLines(text));
    QCOMPARE(bool(capture), clean || !warning.isEmpty());
    if (!capture)
        return;
    if (clean)
        QCOMPARE(capture->MakefileLines, SplitLines(kNetMakefile));
    QStringList warnings;
    const TextLines result = run(*capture, warnings);
    if (warning.isEmpty()) {
        QCOMPARE(warnings, QStringList());
        const std::optional<TCapture> cleanCapture = SplitCapture(
            SplitLines(QStringLiteral("# ") + kCommand + u'\n' + kNetMakefile + kNetListing));
        QStringList none;
        QCOMPARE(result, run(*cleanCapture, none));
    } else {
        QVERIFY2(std::any_of(warnings.cbegin(), warnings.cend(),
                             [&](const QString& each) { return each.contains(warning); }),
                 qPrintable(warnings.join(u'\n')));
    }
}

void CaptureTest::erases() {
    QCOMPARE(WithErasesApplied(u"cat Mk\b \bakefile"), QStringLiteral("cat Makefile"));
    QCOMPARE(WithErasesApplied(u"sizd\b \be *.o\b \b\b \b"), QStringLiteral("size *"));
    QCOMPARE(WithErasesApplied(u"\b\bnm"), QStringLiteral("nm"));
}

void CaptureTest::captureGivesTheResultOfThePartsApart_data() {
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
}

void CaptureTest::captureGivesTheResultOfThePartsApart() {
    QFETCH(QString, lineEnd);
    const QString text = ExampleText("capture.txt").replace(u'\n', lineEnd);
    const std::optional<TCapture> capture = SplitCapture(SplitLines(text));
    QVERIFY(capture);
    QCOMPARE(capture->MakefileLines, SplitLines(ExampleText("Makefile")));

    const auto run = [](const TextLines& makefile, const TextLines& listing) {
        TRequest request;
        request.MakefileLines = makefile;
        request.ListingLines = listing;
        request.EnlargementText = QStringLiteral("4200");
        TMakefile model;
        return RunRequest(model, request);
    };
    const TRequestResult together = run(capture->MakefileLines, capture->ListingLines);
    // The listing apart: the size lines and the nm T lines that the capture holds.
    const TextLines listing = SplitLines(text).mid(capture->ListingFirstLine);
    const TRequestResult apart = run(SplitLines(ExampleText("Makefile")), listing);
    QCOMPARE(together.Generate.Lines, apart.Generate.Lines);
    QCOMPARE(together.Generate.Base.Etext, std::optional<qint64>(57000));
    QCOMPARE(together.Generate.Base.UnixText, std::optional<qint64>(58368));
    QCOMPARE(together.Summary.Warnings.size(), std::size_t(0));
}

QTEST_GUILESS_MAIN(CaptureTest)
#include "CaptureTest.moc"
