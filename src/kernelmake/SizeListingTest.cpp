#include "SizeListing.h"
#include "Exception.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "RequestSteps.h"
#include "TextLines.h"

#include <QTest>

namespace {

/// Five object files: c.o, kern_clock.o, tty.o, a.o, b.o.
const QString kMakefile = QStringLiteral("# head\n"
                                         "CONF=\tc.o\n"
                                         "BASE=\tkern_clock.o tty.o\n"
                                         "OV1=\ta.o \\\n"
                                         "\tb.o\n"
                                         "KERNOBJ=\t${CONF} ${BASE} ${OV1}\n");

/// The text sizes of the makefile's object files, in reading order.
QList<qint32> Sizes(const TMakefile& makefile) {
    QList<qint32> sizes;
    for (const auto& objectFile : makefile.ObjectFiles)
        sizes.append(objectFile->TextSize);
    return sizes;
}

/// The text sizes of c.o, kern_clock.o, tty.o, a.o and b.o of `kMakefile`.
using Sizes5 = QList<qint32>;

} // namespace

class SizeListingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sizes_data();
    void sizes();
    void errors_data();
    void errors();
    void sizesNotNamedAreKept();
    void duplicateNamesSizeTheLastObjectFile();
    void millionCharacterLine();
    void unixLine_data();
    void unixLine();
    void symbolCounts_data();
    void symbolCounts();
    void symbolCountsReachTheObjectFiles();
    void staleFilesCostACount();

private:
    TMakefile makefile_;
};

void SizeListingTest::init() {
    ParseMakefile(makefile_, SplitLines(kMakefile));
}

void SizeListingTest::sizes_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<Sizes5>("sizes");

    const Sizes5 none{0, 0, 0, 0, 0};

    QTest::newRow("columns separated by tabs")
        << QStringLiteral("text\tdata\tbss\tdec\thex\n"
                          "1000\t10\t0\t1010\t3f2\tkern_clock.o\n"
                          "200\t0\t0\t200\tc8\ttty.o\n"
                          "64\t2\t4\t70\t46\tc.o\n")
        << Sizes5{64, 1000, 200, 0, 0};
    QTest::newRow("columns aligned by spaces, header indented")
        << QStringLiteral("   text    data     bss     dec     hex filename\n"
                          "   1000      10       0    1010     3f2 kern_clock.o\n"
                          "     30       0       0      30      1e a.o\n")
        << Sizes5{0, 1000, 0, 30, 0};
    QTest::newRow("header indented by a tab, spaces and tabs mixed")
        << QStringLiteral("\ttext \t data\t\tbss\n \t7 \t0\t0 0 \t0\t b.o \t\n")
        << Sizes5{0, 0, 0, 0, 7};
    QTest::newRow("anything after the third header word")
        << QStringLiteral("text data bss whatever comes here\n5 0 0 5 5 a.o")
        << Sizes5{0, 0, 0, 5, 0};
    QTest::newRow("header in capitals is none")
        << QStringLiteral("TEXT DATA BSS DEC HEX\nText data bss\ntext Data bss\ntext data Bss\n"
                          "5 0 0 5 5 a.o")
        << none;
    QTest::newRow("header with another first word is none")
        << QStringLiteral("size text data bss\n5 0 0 5 5 a.o") << none;
    QTest::newRow("header words must be whole")
        << QStringLiteral("texts data bss\ntext data bsss\ntext,data,bss\n5 0 0 5 5 a.o") << none;
    QTest::newRow("header of two words is none")
        << QStringLiteral("text data\n5 0 0 5 5 a.o") << none;
    QTest::newRow("no header line") << QStringLiteral("5 0 0 5 5 a.o\n6 0 0 6 6 b.o") << none;
    QTest::newRow("lines above the header are ignored")
        << QStringLiteral("5 0 0 5 5 a.o\nabc 0 0 0 0 b.o\ntext data bss dec hex\n7 0 0 7 7 b.o")
        << Sizes5{0, 0, 0, 0, 7};
    QTest::newRow("non-number for an unknown name is skipped")
        << QStringLiteral("text data bss dec hex\nabc 0 0 0 0 unknown.o\n7 0 0 7 7 b.o")
        << Sizes5{0, 0, 0, 0, 7};
    QTest::newRow("the last line for a file counts")
        << QStringLiteral("text data bss dec hex\n5 0 0 5 5 a.o\n9 0 0 9 9 a.o")
        << Sizes5{0, 0, 0, 9, 0};
    QTest::newRow("short lines, empty lines and a second header change nothing")
        << QStringLiteral("text data bss dec hex\n"
                          "1 2 3 4 a.o\n"
                          "\n"
                          "   \t \n"
                          "text data bss dec hex\n"
                          "text data bss dec a.o\n"
                          "3 0 0 3 3 b.o\n")
        << Sizes5{0, 0, 0, 0, 3};
    QTest::newRow("words after the sixth are ignored")
        << QStringLiteral("text data bss dec hex\n3 0 0 3 3 b.o a.o 99") << Sizes5{0, 0, 0, 0, 3};
    QTest::newRow("names are compared exactly")
        << QStringLiteral("text data bss dec hex\n"
                          "5 0 0 5 5 A.o\n5 0 0 5 5 ./a.o\n5 0 0 5 5 a\n5 0 0 5 5 a.o,\n")
        << none;
    QTest::newRow("signs and hexadecimal") << QStringLiteral("text data bss dec hex\n"
                                                             "+12 0 0 0 0 c.o\n"
                                                             "-5 0 0 0 0 kern_clock.o\n"
                                                             "$1F 0 0 0 0 tty.o\n"
                                                             "0x20 0 0 0 0 a.o\n"
                                                             "X10 0 0 0 0 b.o\n")
                                           << Sizes5{12, -5, 31, 32, 16};
    QTest::newRow("largest and smallest sizes") << QStringLiteral("text data bss dec hex\n"
                                                                  "2147483647 0 0 0 0 a.o\n"
                                                                  "-2147483648 0 0 0 0 b.o\n")
                                                << Sizes5{0, 0, 0, 2147483647, -2147483647 - 1};
    QTest::newRow("empty listing") << QString() << none;
    QTest::newRow("only a header") << QStringLiteral("text data bss dec hex\n") << none;
}

void SizeListingTest::sizes() {
    QFETCH(QString, listing);
    QFETCH(Sizes5, sizes);
    ParseSizeListing(makefile_, SplitLines(listing));
    QCOMPARE(Sizes(makefile_), sizes);
}

void SizeListingTest::errors_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Sizes5>("sizes");

    const auto message = [](int line, const char* word, const char* file) {
        return QStringLiteral("line %1 of the size listing has \"%2\" where the text size of %3 "
                              "was expected, a whole number")
            .arg(line)
            .arg(QLatin1String(word), QLatin1String(file));
    };

    QTest::newRow("letters")
        << QStringLiteral("text data bss dec hex\n3 0 0 3 3 a.o\nabc 0 0 0 0 b.o\n4 0 0 4 4 c.o")
        << message(3, "abc", "b.o") << Sizes5{0, 0, 0, 3, 0};
    QTest::newRow("decimal point") << QStringLiteral("text data bss dec hex\n12.5 0 0 0 0 tty.o")
                                   << message(2, "12.5", "tty.o") << Sizes5{0, 0, 0, 0, 0};
    QTest::newRow("beyond 32 bits")
        << QStringLiteral("text data bss dec hex\n2147483648 0 0 0 0 tty.o")
        << message(2, "2147483648", "tty.o") << Sizes5{0, 0, 0, 0, 0};
    QTest::newRow("nine hexadecimal digits")
        << QStringLiteral("text data bss dec hex\n1 0 0 1 1 c.o\n$100000000 0 0 0 0 tty.o")
        << message(3, "$100000000", "tty.o") << Sizes5{1, 0, 0, 0, 0};
    QTest::newRow("the word alone is quoted")
        << QStringLiteral("text data bss dec hex\n  \t1k\t0 0 0 0 b.o") << message(2, "1k", "b.o")
        << Sizes5{0, 0, 0, 0, 0};
    QTest::newRow("a comment line of a second round: in English, with the line")
        << QStringLiteral("text data bss dec hex\n3 0 0 3 3 a.o\n"
                          "# param.o must be last!  b.o must be in base.")
        << message(3, "#", "b.o") << Sizes5{0, 0, 0, 3, 0};
}

void SizeListingTest::errors() {
    QFETCH(QString, listing);
    QFETCH(QString, message);
    QFETCH(Sizes5, sizes);
    QCOMPARE(MessageOf([&] { ParseSizeListing(makefile_, SplitLines(listing)); }), message);
    // Sizes of earlier lines stay; later lines are not read.
    QCOMPARE(Sizes(makefile_), sizes);
}

void SizeListingTest::sizesNotNamedAreKept() {
    makefile_.FindObjectFile(QStringLiteral("tty.o"), true)->TextSize = 77;
    ParseSizeListing(makefile_, SplitLines(QStringLiteral("text data bss\n5 0 0 5 5 a.o")));
    QCOMPARE(Sizes(makefile_), (Sizes5{0, 0, 77, 5, 0}));
    // The reader creates, moves and removes nothing.
    QCOMPARE(makefile_.Overlays.size(), std::size_t(3));
    QCOMPARE(makefile_.ObjectFiles.size(), std::size_t(5));
}

void SizeListingTest::duplicateNamesSizeTheLastObjectFile() {
    TMakefile makefile;
    ParseMakefile(makefile, SplitLines(QStringLiteral(
                                "CONF= c.o\nBASE= t.o x.o\nOV1= t.o\nOV2= t.o y.o\nKERNOBJ=")));
    ParseSizeListing(makefile, SplitLines(QStringLiteral("text data bss dec hex\n"
                                                         "100 0 0 0 0 t.o\n"
                                                         "5 0 0 0 0 y.o\n")));
    QCOMPARE(Sizes(makefile), (QList<qint32>{0, 0, 0, 0, 100, 5}));
    QCOMPARE(makefile.FindObjectFile(QStringLiteral("t.o"), false)->TextSize, 100);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("OV2"), true)->ObjectFiles.first()->TextSize, 100);
}

void SizeListingTest::millionCharacterLine() {
    const QString filler(1'000'000, u'z');
    const TextLines listing{filler, QStringLiteral("text data bss dec hex ") + filler,
                            QStringLiteral("1234 0 0 1234 4d2 a.o ") + filler,
                            QStringLiteral("\t \t").repeated(300'000) +
                                QStringLiteral("9 0 0 9 9 b.o"),
                            filler + QStringLiteral(" 0 0 0 0 unknown.o")};
    ParseSizeListing(makefile_, listing);
    QCOMPARE(Sizes(makefile_), (Sizes5{0, 0, 0, 1234, 9}));
}

void SizeListingTest::unixLine_data() {
    QTest::addColumn<QString>("listing");
    // "text word | overlays" of every unix line; "-" where the overlays line is missing.
    QTest::addColumn<QStringList>("unixLines");

    const QString header = QStringLiteral("text\tdata\tbss\tdec\thex\n");
    QTest::newRow("with its overlays line")
        << header + QStringLiteral("1000\t0\t0\t1000\t3e8\ttty.o\n"
                                   "57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 119424\n"
                                   "\toverlays: 8192,8064,7680,7616,8000,7872,7680,7040\n")
        << QStringList{"unix 57280/119424 | 8192,8064,7680,7616,8000,7872,7680,7040"};
    QTest::newRow("without its overlays line")
        << header + QStringLiteral("57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 57280\n"
                                   "1000\t0\t0\t1000\t3e8\ttty.o\n")
        << QStringList{"unix 57280/57280 | -"};
    QTest::newRow("OV1 empty: the list starts with ,0")
        << header + QStringLiteral("50000\t0\t0\t0\t0\tunix\ttotal text: 58064\n"
                                   "\toverlays: ,0,8064\n")
        << QStringList{"unix 50000/58064 | 0,8064"};
    QTest::newRow("an empty overlay between used ones")
        << header + QStringLiteral("50000\t0\t0\t0\t0\tunix\ttotal text: 1\n"
                                   "\toverlays: 64,0,128\n")
        << QStringList{"unix 50000/1 | 64,0,128"};
    QTest::newRow("no overlays at all")
        << header + QStringLiteral("50000\t0\t0\t0\t0\tunix\ttotal text: 50000\n"
                                   "\toverlays: \n")
        << QStringList{"unix 50000/50000 | "};
    QTest::newRow("CR LF line ends")
        << header + QStringLiteral("57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 119424\r\n"
                                   "\toverlays: 8192,8064\r\n")
        << QStringList{"unix 57280/119424 | 8192,8064"};
    QTest::newRow("before the header it is no data line")
        << QStringLiteral("57280 0 0 0 0 unix total text: 1\n\toverlays: 8192\n") + header
        << QStringList{};
    QTest::newRow("size unix alone names no file")
        << header + QStringLiteral("57280\t7778\t41206\t106264\t19f18\ttotal text: 65344\n"
                                   "\toverlays: 8064\n")
        << QStringList{" 57280/65344 | 8064"};
    QTest::newRow("two executables, in listing order")
        << header + QStringLiteral("57280 0 0 0 0 unix total text: 57280\n"
                                   "56000 0 0 0 0 unix.old total text: 56000\n")
        << QStringList{"unix 57280/57280 | -", "unix.old 56000/56000 | -"};
    QTest::newRow("an ordinary data line is none")
        << header + QStringLiteral("57280 0 0 0 0 unix\n") << QStringList{};
}

void SizeListingTest::unixLine() {
    QFETCH(QString, listing);
    QFETCH(QStringList, unixLines);
    QStringList read;
    for (const TUnixLine& line : ReadSizeListing(SplitLines(listing), makefile_).UnixLines) {
        QStringList overlays;
        for (const TListingNumber& size : line.Overlays)
            overlays.append(size.Word);
        read.append(line.Data.Name + u' ' + line.Data.Text.Word + u'/' +
                    (line.Total ? line.Total->Word : QString()) + QStringLiteral(" | ") +
                    (line.HasOverlays ? overlays.join(u',') : QStringLiteral("-")));
    }
    QCOMPARE(read, unixLines);
}

void SizeListingTest::symbolCounts_data() {
    QTest::addColumn<QString>("listing");
    // What the nm lines gave (Describe): "file=count" for every object file of the Makefile
    // that they list, in listing order, then the stale files, the `_etext` lines, the bad lines
    // and the duplicated symbols.
    QTest::addColumn<QStringList>("read");

    QTest::newRow("nm -go") << QStringLiteral("tty.o:000000 T _ttyopen\n"
                                              "tty.o:000132 T _ttclose\n"
                                              "tty.o:       U _spl5\n"
                                              "tty.o:000004 D _tthiwat\n"
                                              "kern_clock.o:000010 T _hardclock\n")
                            << QStringList{"tty.o=2", "kern_clock.o=1", "all types"};
    QTest::newRow("nm -g over several files")
        << QStringLiteral("\ntty.o:\n000000 T _ttyopen\n000132 T _ttclose\n       U _spl5\n"
                          "\nkern_clock.o:\n000010 T _hardclock\n")
        << QStringList{"tty.o=2", "kern_clock.o=1", "all types"};
    QTest::newRow("only T counts: t, D, B, C, U and A do not")
        << QStringLiteral("a.o:000000 t _local\na.o:000002 D _d\na.o:000004 B _b\n"
                          "a.o:000006 C _c\na.o:       U _u\na.o:000010 A _a\n"
                          "a.o:000012 T _only\n")
        << QStringList{"a.o=1", "all types"};
    QTest::newRow("a file listed twice counts each symbol once")
        << QStringLiteral("a.o:000000 T _one\na.o:000002 T _two\n\na.o:\n000000 T _one\n"
                          "000004 T _three\n")
        << QStringList{"a.o=3"};
    QTest::newRow("after the size listing, with CR LF")
        << QStringLiteral("text data bss dec hex\r\n1000 0 0 1000 3e8 a.o\r\n"
                          "a.o:000000 T _one\r\n")
        << QStringList{"a.o=1"};
    QTest::newRow("size lines, ld's messages and other text are no nm lines")
        << QStringLiteral("text data bss dec hex\n1000 0 0 1000 3e8 a.o\n"
                          "ld: too big for type 431\nUndefined:\n_foo\n000000 T _nofile\n"
                          "notes: 000000 T x\n# ls\n")
        << QStringList{};
    QTest::newRow("no global text symbol: listed with 0")
        << QStringLiteral("b.o:000000 D _data\n") << QStringList{"b.o=0", "all types"};
    QTest::newRow("nm -go *.o unix: unix's symbols are no object file's")
        << QStringLiteral("tty.o:000000 T _ttyopen\nunix:000000 T _ttyopen\n"
                          "unix:157200 T _etext\nunix:000200 T _main\n")
        << QStringList{"tty.o=1", "_etext unix 56960 line 3"};
    QTest::newRow("nm -g *.o unix: the header makes unix current")
        << QStringLiteral("\ntty.o:\n000000 T _ttyopen\n\nunix:\n000000 T _ttyopen\n"
                          "157200 T _etext\n000200 T _main\n")
        << QStringList{"tty.o=1", "_etext unix 56960 line 7"};
    QTest::newRow("nm -g *.o /lib/libkern.a: the members count nothing")
        << QStringLiteral("\na.o:\n000000 T _one\n\n/lib/libkern.a:\n\nbcopy.o:\n000000 T _bcopy\n"
                          "\nstrlen.o:\n000000 T _strlen\n\nb.o:\n000000 T _two\n")
        << QStringList{"a.o=1", "b.o=1"};
    QTest::newRow("nm -go with a library: library:member: counts nothing")
        << QStringLiteral("/lib/libkern.a:bcopy.o:000000 T _bcopy\na.o:000000 T _one\n")
        << QStringList{"a.o=1"};
    QTest::newRow("object files of no group are stale, but vers.o and param.o")
        << QStringLiteral("old.o:000000 T _old\nvers.o:000000 D _version\n\nx.o:\n000000 T _x\n"
                          "param.o:000000 D _nproc\nold.o:000002 T _older\n")
        << QStringList{"stale old.o, x.o", "all types"};
    QTest::newRow("nm -go *.o | grep ' T ', then nm -g unix | grep _etext")
        << QStringLiteral("tty.o:000000 T _ttyopen\nkern_clock.o:000010 T _hardclock\n"
                          "157200 T _etext\n")
        << QStringList{"tty.o=1", "kern_clock.o=1", "_etext  56960 line 3"};
    QTest::newRow("nm -g *.o, then nm -g unix | grep _etext")
        << QStringLiteral("\ntty.o:\n000000 T _ttyopen\n157200 T _etext\n")
        << QStringList{"tty.o=1", "_etext  56960 line 4"};
    QTest::newRow("values and type letters that nm never prints")
        << QStringLiteral("tty.o:000038 T _hex\ntty.o:000000 T _good\n\na.o:\n0000000 T _seven\n"
                          "000000 X _letter\n000000 T _fine 3\n")
        << QStringList{"tty.o=1", "a.o=1", "bad line 1: its value 000038 is not six octal digits",
                       "bad line 5: its value 0000000 is not six octal digits",
                       "bad line 6: its type letter X is not one that nm prints"};
    QTest::newRow("nm -g *.o /lib/libkern.a, then nm -g unix | grep _etext")
        << QStringLiteral("\ntty.o:\n000000 T _ttyopen\n\n/lib/libkern.a:\n\nudiv.o:\n"
                          "000000 T udiv\n157200 T _etext\n")
        << QStringList{"tty.o=1", "_etext  56960 line 9"};
    QTest::newRow("nine digits, no value, a blank after the colon")
        << QStringLiteral("tty.o:000000 T _good\ntty.o:000000000 T _nine\nT _novalue\n"
                          "tty.o: 000000 T _blank\nnotes: 000000 T x\nA b\n")
        << QStringList{"tty.o=1", "bad line 2: its value 000000000 is not six octal digits",
                       "bad line 3: its symbol of type T has no value",
                       "bad line 4: a blank stands after the colon of its file, where nm prints "
                       "none"};
    QTest::newRow("one global function in two object files")
        << QStringLiteral("a.o:000000 T _dup\nb.o:000000 T _dup\nb.o:000002 T _dup\n"
                          "tty.o:000000 T _dup\n")
        << QStringList{"a.o=1", "b.o=1", "tty.o=1", "duplicate _dup a.o b.o"};
}

void SizeListingTest::symbolCounts() {
    QFETCH(QString, listing);
    QFETCH(QStringList, read);
    const TSizeListing sizes = ReadSizeListing(SplitLines(listing), makefile_);
    QStringList described;
    for (const TSymbolCount& count : sizes.Symbols)
        described.append(count.File + u'=' + QString::number(count.GlobalTextSymbols));
    if (!sizes.Stale.IsEmpty())
        described.append(QStringLiteral("stale ") + sizes.Stale.Names.join(QStringLiteral(", ")));
    for (const TEtextLine& etext : sizes.Etexts)
        described.append(QStringLiteral("_etext %1 %2 line %3")
                             .arg(etext.File)
                             .arg(etext.Value)
                             .arg(etext.Line + 1));
    for (const TBadNmLine& bad : sizes.BadNmLines)
        described.append(QStringLiteral("bad line %1: %2").arg(bad.Line + 1).arg(bad.Reason));
    for (const TDuplicateSymbol& duplicate : sizes.Duplicates)
        described.append(QStringLiteral("duplicate %1 %2 %3")
                             .arg(duplicate.Symbol, duplicate.FirstFile, duplicate.SecondFile));
    if (!sizes.OnlyTextSymbols)
        described.append(QStringLiteral("all types"));
    QCOMPARE(described, read);
}

void SizeListingTest::staleFilesCostACount() {
    // A listing of a million nm lines of files that no group lists keeps a hundred names.
    TextLines lines;
    for (int i = 0; i < 200'000; ++i)
        lines.append(QStringLiteral("f%1.o:000000 T _f%1").arg(i));
    lines.append(QStringLiteral("tty.o:000000 T _ttyopen"));
    const TSizeListing listing = ReadSizeListing(lines, makefile_);
    QCOMPARE(listing.Stale.Names.size(), TNameSample::kNamesKept);
    QCOMPARE(listing.Stale.Names.first(), QStringLiteral("f0.o"));
    QCOMPARE(listing.Stale.More, 200'000 - TNameSample::kNamesKept);
    QCOMPARE(listing.Symbols.size(), std::size_t(1));
}

void SizeListingTest::symbolCountsReachTheObjectFiles() {
    ParseSizeListing(makefile_,
                     SplitLines(QStringLiteral(
                         "text data bss dec hex\n100 0 0 0 0 tty.o\n200 0 0 0 0 a.o\n"
                         "tty.o:000000 T _ttyopen\ntty.o:000002 T _ttclose\na.o:000000 T _a\n")));
    QList<int> counts;
    for (const auto& objectFile : makefile_.ObjectFiles)
        counts.append(objectFile->GlobalTextSymbols);
    QCOMPARE(counts, (QList<int>{0, 0, 2, 1, 0}));
    QCOMPARE(Sizes(makefile_), (Sizes5{0, 0, 100, 200, 0}));
    // a.o stands in OV1: its one thunk is the layout's as read.
    QCOMPARE(makefile_.ThunkBytesAsRead, qint64(kThunkSize));
}

QTEST_GUILESS_MAIN(SizeListingTest)
#include "SizeListingTest.moc"
