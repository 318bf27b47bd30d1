/*
 * Checks how a terminal copy is cut into a Makefile and a size listing, and that a request run on
 * the cut parts gives the same output as one run on the parts themselves. Qt Test calls the slot
 * ending in _data first and then runs the slot of the same name once for each row. The split rows
 * carry line positions counted from 0, which are compared with what SplitCapture returns. The last
 * test goes further and feeds both parts to RunRequest.
 */
#include "Capture.h"

#include "Examples.h"
#include "Request.h"

#include <QTest>

namespace {

// Five lines with the group section on the second. The first begins with "#" like root's prompt
// but names no command, so it has to stay in the Makefile.
const QString kMakefile = QStringLiteral("# kernel\n"
                                         "CONF=\tscb.o\n"
                                         "BASE=\ta.o\n"
                                         "KERNOBJ=\t${CONF} ${BASE}\n"
                                         "unix: ${KERNOBJ}\n");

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
    // Prompt lines in the listing are emptied, not removed, so the count still matches the text
    // and line numbers stay valid.
    QCOMPARE(capture->ListingLines.size(), SplitLines(text).size() - listingFirst);
    for (const QString& line : capture->ListingLines)
        QVERIFY2(!IsPromptLine(line), qPrintable(line));
}

void CaptureTest::noCapture_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a Makefile alone") << kMakefile;
    QTest::newRow("a listing alone")
        << QStringLiteral("text data bss dec hex\n100 0 0 100 64 a.o\na.o:000000 T _a\n");
    // The look for a listing starts after the "CONF=" line, so one that stands before it does not
    // count.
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
    // "#" followed by a word that is not one of the known commands is no prompt; otherwise such
    // lines at the Makefile's end would be cut off.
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

    // Each run gets a fresh model, so nothing from the first can reach the second.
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
    // This listing still has its prompt lines as typed, while the capture's are emptied, so equal
    // output also shows that emptying them changes nothing.
    const TRequestResult apart = run(SplitLines(ExampleText("Makefile")), listing);
    QCOMPARE(together.Generate.Lines, apart.Generate.Lines);
    // Fixed values, because two runs that both missed these sizes would still agree with each
    // other.
    QCOMPARE(together.Generate.Base.Etext, std::optional<qint64>(57000));
    QCOMPARE(together.Generate.Base.UnixText, std::optional<qint64>(58368));
    QCOMPARE(together.Summary.Warnings.size(), std::size_t(0));
}

QTEST_GUILESS_MAIN(CaptureTest)
#include "CaptureTest.moc"
