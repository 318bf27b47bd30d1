/*
 * Checks the reading of a listing, the output of `size` and `nm`, against the object files of a
 * parsed makefile. ParseSizeListing is tested by what it changes in the makefile, the text sizes
 * and symbol counts, or by the message it fails with; ReadSizeListing by the listing it returns,
 * which the tests flatten into short texts so that one comparison covers many fields. Most tests
 * run a table of rows, each with a name, a listing and what must come of it. Expected sizes stand
 * in the reading order of the makefile, not of the listing, and rows that write into the makefile
 * parse it afresh first.
 */
#include "SizeListing.h"
#include "Exception.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "RequestSteps.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

/// A text as the engine holds it.
using Text = TextLines::value_type;

/// `text` (UTF-8) as the engine holds a text.
Text AsText(const std::string& text) {
    return Text(text);
}

/// The lines of `text`, as the engine splits them.
TextLines Lines(const std::string& text) {
    return SplitLines(AsText(text));
}

/// `number` in decimal, as the engine holds a text.
Text Number(std::int64_t number) {
    return AsText(std::to_string(number));
}

/// `texts` joined by `separator`.
Text Joined(const std::vector<Text>& texts, const char* separator) {
    // Stays empty for no texts, which the unix line table needs: an overlays line with nothing on
    // it must differ from a missing one, shown as "-".
    Text joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i == 0 ? Text() : Text(separator)) + texts[i];
    return joined;
}

/// Five object files: c.o, kern_clock.o, tty.o, a.o, b.o.
const char* const kMakefile = "# head\n"
                              "CONF=\tc.o\n"
                              "BASE=\tkern_clock.o tty.o\n"
                              "OV1=\ta.o \\\n"
                              "\tb.o\n"
                              "KERNOBJ=\t${CONF} ${BASE} ${OV1}\n";

/// The text sizes of the makefile's object files, in reading order.
std::vector<std::int64_t> Sizes(const TMakefile& makefile) {
    // A size is known by its position alone, so the order of the makefile's lines decides which
    // file an expected number belongs to.
    std::vector<std::int64_t> sizes;
    for (const auto& objectFile : makefile.ObjectFiles)
        sizes.push_back(objectFile->TextSize);
    return sizes;
}

/// The text sizes of c.o, kern_clock.o, tty.o, a.o and b.o of `kMakefile`.
using Sizes5 = std::vector<std::int64_t>;

// Gives every test its own makefile with five object files. Tests that need other groups parse a
// makefile of their own.
class SizeListingTest : public ::testing::Test {
protected:
    void SetUp() override { ParseMakefile(makefile_, Lines(kMakefile)); }

    // Parsed into again by the tables, which rely on ParseMakefile replacing what was there: were
    // files added instead, Sizes would give ten numbers from the second row on.
    TMakefile makefile_;
};

// The first word of a data line is the text size and the sixth the file name. In the first row
// "1000 10 0 1010 3f2 kern_clock.o" gives kern_clock.o 1000, and c.o, last in the listing, still
// fills the first place of the expected sizes, because that order is the makefile's.
TEST_F(SizeListingTest, sizes) {
    // What a listing that sets nothing must leave behind, since sizes are 0 after parsing the
    // makefile.
    const Sizes5 none{0, 0, 0, 0, 0};
    struct Row {
        const char* name;
        std::string listing;
        Sizes5 sizes;
    };
    // Data lines count from the first header on, which needs the whole words text, data and bss in
    // small letters. A line of fewer than six words names no file, so "1 2 3 4 a.o" is passed
    // over. The name is looked up before the number matters: abc is skipped for unknown.o but is
    // an error for b.o. Numbers may be signed or hexadecimal: $1F is 31, 0x20 is 32 and X10 is 16.
    // The smallest size is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal.
    const std::vector<Row> rows{
        {"columns separated by tabs",
         "text\tdata\tbss\tdec\thex\n"
         "1000\t10\t0\t1010\t3f2\tkern_clock.o\n"
         "200\t0\t0\t200\tc8\ttty.o\n"
         "64\t2\t4\t70\t46\tc.o\n",
         {64, 1000, 200, 0, 0}},
        {"columns aligned by spaces, header indented",
         "   text    data     bss     dec     hex filename\n"
         "   1000      10       0    1010     3f2 kern_clock.o\n"
         "     30       0       0      30      1e a.o\n",
         {0, 1000, 0, 30, 0}},
        {"header indented by a tab, spaces and tabs mixed",
         "\ttext \t data\t\tbss\n \t7 \t0\t0 0 \t0\t b.o \t\n",
         {0, 0, 0, 0, 7}},
        {"anything after the third header word",
         "text data bss whatever comes here\n5 0 0 5 5 a.o",
         {0, 0, 0, 5, 0}},
        {"header in capitals is none",
         "TEXT DATA BSS DEC HEX\nText data bss\ntext Data bss\ntext data Bss\n"
         "5 0 0 5 5 a.o",
         none},
        {"header with another first word is none", "size text data bss\n5 0 0 5 5 a.o", none},
        {"header words must be whole",
         "texts data bss\ntext data bsss\ntext,data,bss\n5 0 0 5 5 a.o", none},
        {"header of two words is none", "text data\n5 0 0 5 5 a.o", none},
        {"no header line", "5 0 0 5 5 a.o\n6 0 0 6 6 b.o", none},
        {"lines above the header are ignored",
         "5 0 0 5 5 a.o\nabc 0 0 0 0 b.o\ntext data bss dec hex\n7 0 0 7 7 b.o",
         {0, 0, 0, 0, 7}},
        {"non-number for an unknown name is skipped",
         "text data bss dec hex\nabc 0 0 0 0 unknown.o\n7 0 0 7 7 b.o",
         {0, 0, 0, 0, 7}},
        {"the last line for a file counts",
         "text data bss dec hex\n5 0 0 5 5 a.o\n9 0 0 9 9 a.o",
         {0, 0, 0, 9, 0}},
        {"short lines, empty lines and a second header change nothing",
         "text data bss dec hex\n"
         "1 2 3 4 a.o\n"
         "\n"
         "   \t \n"
         "text data bss dec hex\n"
         "text data bss dec a.o\n"
         "3 0 0 3 3 b.o\n",
         {0, 0, 0, 0, 3}},
        {"words after the sixth are ignored",
         "text data bss dec hex\n3 0 0 3 3 b.o a.o 99",
         {0, 0, 0, 0, 3}},
        {"names are compared exactly",
         "text data bss dec hex\n"
         "5 0 0 5 5 A.o\n5 0 0 5 5 ./a.o\n5 0 0 5 5 a\n5 0 0 5 5 a.o,\n",
         none},
        {"signs and hexadecimal",
         "text data bss dec hex\n"
         "+12 0 0 0 0 c.o\n"
         "-5 0 0 0 0 kern_clock.o\n"
         "$1F 0 0 0 0 tty.o\n"
         "0x20 0 0 0 0 a.o\n"
         "X10 0 0 0 0 b.o\n",
         {12, -5, 31, 32, 16}},
        {"largest and smallest sizes",
         "text data bss dec hex\n"
         "2147483647 0 0 0 0 a.o\n"
         "-2147483648 0 0 0 0 b.o\n",
         {0, 0, 0, 2147483647, -2147483647 - 1}},
        {"empty listing", "", none},
        {"only a header", "text data bss dec hex\n", none},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure. The expectations do not stop the loop, so one run
        // shows every row that fails.
        SCOPED_TRACE(row.name);
        // Puts the sizes back to 0. Without it the 5 that one row gives a.o would still stand in
        // the next row, which expects none.
        ParseMakefile(makefile_, Lines(kMakefile));
        ParseSizeListing(makefile_, Lines(row.listing));
        EXPECT_EQ(Sizes(makefile_), row.sizes);
    }
}

// A first word that is no whole number of 32 bits is an error once the sixth word names an object
// file of the makefile.
TEST_F(SizeListingTest, errors) {
    const auto message = [](int line, const char* word, const char* file) {
        return "line " + std::to_string(line) + " of the size listing has \"" + word +
               "\" where the text size of " + file + " was expected, a whole number";
    };
    struct Row {
        const char* name;
        std::string listing;
        std::string message;
        Sizes5 sizes;
    };
    // The limits are tested one step outside: 2147483648 is one more than the largest size, and
    // $100000000, which is 2 to the power of 32, has one digit too many. In the last row the words
    // are "#", "param.o", "must", "be", "last!" and "b.o", so the comment passes for a data line:
    // its sixth word is an object file and "#" stands where the size belongs.
    const std::vector<Row> rows{
        {"letters",
         "text data bss dec hex\n3 0 0 3 3 a.o\nabc 0 0 0 0 b.o\n4 0 0 4 4 c.o",
         message(3, "abc", "b.o"),
         {0, 0, 0, 3, 0}},
        {"decimal point",
         "text data bss dec hex\n12.5 0 0 0 0 tty.o",
         message(2, "12.5", "tty.o"),
         {0, 0, 0, 0, 0}},
        {"beyond 32 bits",
         "text data bss dec hex\n2147483648 0 0 0 0 tty.o",
         message(2, "2147483648", "tty.o"),
         {0, 0, 0, 0, 0}},
        {"nine hexadecimal digits",
         "text data bss dec hex\n1 0 0 1 1 c.o\n$100000000 0 0 0 0 tty.o",
         message(3, "$100000000", "tty.o"),
         {1, 0, 0, 0, 0}},
        {"the word alone is quoted",
         "text data bss dec hex\n  \t1k\t0 0 0 0 b.o",
         message(2, "1k", "b.o"),
         {0, 0, 0, 0, 0}},
        {"a comment line of a second round: in English, with the line",
         "text data bss dec hex\n3 0 0 3 3 a.o\n"
         "# param.o must be last!  b.o must be in base.",
         message(3, "#", "b.o"),
         {0, 0, 0, 3, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParseMakefile(makefile_, Lines(kMakefile));
        // The parse runs inside this expectation, so it must come before the sizes are compared.
        // In the first row a.o keeps its 3, while c.o stays 0 because its line follows the bad
        // one.
        EXPECT_EQ(MessageOf([&] { ParseSizeListing(makefile_, Lines(row.listing)); }),
                  AsText(row.message));
        // Sizes of earlier lines stay; later lines are not read.
        EXPECT_EQ(Sizes(makefile_), row.sizes);
    }
}

// A listing may cover some of the files: reading it must not clear the sizes of the others.
TEST_F(SizeListingTest, sizesNotNamedAreKept) {
    // Set by hand after SetUp has parsed the makefile; parsing again here would lose the 77.
    makefile_.FindObjectFile("tty.o", true)->TextSize = 77;
    ParseSizeListing(makefile_, Lines("text data bss\n5 0 0 5 5 a.o"));
    EXPECT_EQ(Sizes(makefile_), (Sizes5{0, 0, 77, 5, 0}));
    // The reader creates, moves and removes nothing.
    EXPECT_EQ(std::ssize(makefile_.Overlays), 3);
    EXPECT_EQ(std::ssize(makefile_.ObjectFiles), 5);
}

// One name in several groups: the size goes to the last object file of that name, and the earlier
// ones keep 0.
TEST_F(SizeListingTest, duplicateNamesSizeTheLastObjectFile) {
    TMakefile makefile;
    // The reading order is c.o, t.o, x.o, t.o, t.o, y.o, so the t.o of OV2 is the fifth file and
    // gets the 100. The groups are read although KERNOBJ names none of them.
    ParseMakefile(makefile, Lines("CONF= c.o\nBASE= t.o x.o\nOV1= t.o\nOV2= t.o y.o\nKERNOBJ="));
    ParseSizeListing(makefile, Lines("text data bss dec hex\n"
                                     "100 0 0 0 0 t.o\n"
                                     "5 0 0 0 0 y.o\n"));
    EXPECT_EQ(Sizes(makefile), (std::vector<std::int64_t>{0, 0, 0, 0, 100, 5}));
    // Looking up by name must find the same file that was sized; the other two files called t.o
    // would give 0.
    EXPECT_EQ(makefile.FindObjectFile("t.o", false)->TextSize, 100);
    EXPECT_EQ(makefile.FindOverlay("OV2", true)->ObjectFiles.front()->TextSize, 100);
}

// Very long words and runs of blanks must change nothing in how a line is split, wherever they
// stand in it.
TEST_F(SizeListingTest, millionCharacterLine) {
    const std::string filler(1'000'000, 'z');
    std::string blanks;
    // Three blanks a turn make 900,000 in front of the first word of b.o's line.
    for (int i = 0; i < 300'000; ++i)
        blanks += "\t \t";
    // The lines are, in order: a long word above the header, a header with a long tail, a data
    // line with a long seventh word, a data line behind the blanks, and a long word in place of a
    // size. The last is no error because unknown.o is not in the makefile.
    const TextLines listing{AsText(filler), AsText("text data bss dec hex " + filler),
                            AsText("1234 0 0 1234 4d2 a.o " + filler),
                            AsText(blanks + "9 0 0 9 9 b.o"),
                            AsText(filler + " 0 0 0 0 unknown.o")};
    ParseSizeListing(makefile_, listing);
    EXPECT_EQ(Sizes(makefile_), (Sizes5{0, 0, 0, 1234, 9}));
}

// A data line that goes on with "total text:" and a number is a unix line, and the overlays line
// right below belongs to it.
TEST_F(SizeListingTest, unixLine) {
    const std::string header = "text\tdata\tbss\tdec\thex\n";
    struct Row {
        const char* name;
        std::string listing;
        // "text word | overlays" of every unix line; "-" where the overlays line is missing.
        std::vector<Text> unixLines;
    };
    // A list starting with ",0" loses the empty piece before the comma but keeps the 0, so
    // ",0,8064" gives 0 and 8064; zeros further on are kept too, as they hold the place of an
    // empty overlay. Where "total text:" takes the place of the name, the name is empty and the
    // expected text starts with a blank. Without "total text:" a line for unix is an ordinary data
    // line and gives no unix line.
    const std::vector<Row> rows{
        {"with its overlays line",
         header + "1000\t0\t0\t1000\t3e8\ttty.o\n"
                  "57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 119424\n"
                  "\toverlays: 8192,8064,7680,7616,8000,7872,7680,7040\n",
         {"unix 57280/119424 | 8192,8064,7680,7616,8000,7872,7680,7040"}},
        {"without its overlays line",
         header + "57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 57280\n"
                  "1000\t0\t0\t1000\t3e8\ttty.o\n",
         {"unix 57280/57280 | -"}},
        {"OV1 empty: the list starts with ,0",
         header + "50000\t0\t0\t0\t0\tunix\ttotal text: 58064\n"
                  "\toverlays: ,0,8064\n",
         {"unix 50000/58064 | 0,8064"}},
        {"an empty overlay between used ones",
         header + "50000\t0\t0\t0\t0\tunix\ttotal text: 1\n"
                  "\toverlays: 64,0,128\n",
         {"unix 50000/1 | 64,0,128"}},
        {"no overlays at all",
         header + "50000\t0\t0\t0\t0\tunix\ttotal text: 50000\n"
                  "\toverlays: \n",
         {"unix 50000/50000 | "}},
        {"CR LF line ends",
         header + "57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 119424\r\n"
                  "\toverlays: 8192,8064\r\n",
         {"unix 57280/119424 | 8192,8064"}},
        {"before the header it is no data line",
         "57280 0 0 0 0 unix total text: 1\n\toverlays: 8192\n" + header,
         {}},
        {"size unix alone names no file",
         header + "57280\t7778\t41206\t106264\t19f18\ttotal text: 65344\n"
                  "\toverlays: 8064\n",
         {" 57280/65344 | 8064"}},
        {"two executables, in listing order",
         header + "57280 0 0 0 0 unix total text: 57280\n"
                  "56000 0 0 0 0 unix.old total text: 56000\n",
         {"unix 57280/57280 | -", "unix.old 56000/56000 | -"}},
        {"an ordinary data line is none", header + "57280 0 0 0 0 unix\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Text> read;
        // UnixLines is a data member of the returned listing, so binding the loop to it keeps the
        // whole temporary alive until the loop ends.
        for (const TUnixLine& line : ReadSizeListing(Lines(row.listing), makefile_).UnixLines) {
            std::vector<Text> overlays;
            for (const TListingNumber& size : line.Overlays)
                overlays.push_back(size.Word);
            // Numbers are compared as the words read, not as values. A missing total leaves
            // nothing after the slash instead of being dereferenced, and HasOverlays tells a
            // missing overlays line from an empty list.
            read.push_back(line.Data.Name + " " + line.Data.Text.Word + "/" +
                           (line.Total ? line.Total->Word : Text()) + " | " +
                           (line.HasOverlays ? Joined(overlays, ",") : Text("-")));
        }
        EXPECT_EQ(read, row.unixLines);
    }
}

// Symbols belong to the file named before the colon on their own line, or else to the last header
// line "file:" above them. A file's count is the number of different symbols of type T.
TEST_F(SizeListingTest, symbolCounts) {
    struct Row {
        const char* name;
        std::string listing;
        // What the nm lines gave (Describe): "file=count" for every object file of the Makefile
        // that they list, in listing order, then the stale files, the `_etext` lines, the bad
        // lines and the duplicated symbols.
        std::vector<Text> read;
    };
    // Values are six octal digits: 157200 is 32768 + 20480 + 3584 + 128 = 56960. That makes 000038
    // bad for its 8 and 0000000 for its length. `_etext` adds nothing to a count, even below the
    // header of tty.o, and its file is then empty, hence the two blanks in "_etext  56960".
    // Members of a library are neither counted nor stale. In the last row `_dup` stands in three
    // files but is reported once, with the first two, and its second line in b.o adds nothing.
    const std::vector<Row> rows{
        {"nm -go",
         "tty.o:000000 T _ttyopen\n"
         "tty.o:000132 T _ttclose\n"
         "tty.o:       U _spl5\n"
         "tty.o:000004 D _tthiwat\n"
         "kern_clock.o:000010 T _hardclock\n",
         {"tty.o=2", "kern_clock.o=1", "all types"}},
        {"nm -g over several files",
         "\ntty.o:\n000000 T _ttyopen\n000132 T _ttclose\n       U _spl5\n"
         "\nkern_clock.o:\n000010 T _hardclock\n",
         {"tty.o=2", "kern_clock.o=1", "all types"}},
        {"only T counts: t, D, B, C, U and A do not",
         "a.o:000000 t _local\na.o:000002 D _d\na.o:000004 B _b\n"
         "a.o:000006 C _c\na.o:       U _u\na.o:000010 A _a\n"
         "a.o:000012 T _only\n",
         {"a.o=1", "all types"}},
        {"a file listed twice counts each symbol once",
         "a.o:000000 T _one\na.o:000002 T _two\n\na.o:\n000000 T _one\n"
         "000004 T _three\n",
         {"a.o=3"}},
        {"after the size listing, with CR LF",
         "text data bss dec hex\r\n1000 0 0 1000 3e8 a.o\r\n"
         "a.o:000000 T _one\r\n",
         {"a.o=1"}},
        {"size lines, ld's messages and other text are no nm lines",
         "text data bss dec hex\n1000 0 0 1000 3e8 a.o\n"
         "ld: too big for type 431\nUndefined:\n_foo\n000000 T _nofile\n"
         "notes: 000000 T x\n# ls\n",
         {}},
        {"no global text symbol: listed with 0", "b.o:000000 D _data\n", {"b.o=0", "all types"}},
        {"nm -go *.o unix: unix's symbols are no object file's",
         "tty.o:000000 T _ttyopen\nunix:000000 T _ttyopen\n"
         "unix:157200 T _etext\nunix:000200 T _main\n",
         {"tty.o=1", "_etext unix 56960 line 3"}},
        {"nm -g *.o unix: the header makes unix current",
         "\ntty.o:\n000000 T _ttyopen\n\nunix:\n000000 T _ttyopen\n"
         "157200 T _etext\n000200 T _main\n",
         {"tty.o=1", "_etext unix 56960 line 7"}},
        {"nm -g *.o /lib/libkern.a: the members count nothing",
         "\na.o:\n000000 T _one\n\n/lib/libkern.a:\n\nbcopy.o:\n000000 T _bcopy\n"
         "\nstrlen.o:\n000000 T _strlen\n\nb.o:\n000000 T _two\n",
         {"a.o=1", "b.o=1"}},
        {"nm -go with a library: library:member: counts nothing",
         "/lib/libkern.a:bcopy.o:000000 T _bcopy\na.o:000000 T _one\n",
         {"a.o=1"}},
        {"object files of no group are stale, but vers.o and param.o",
         "old.o:000000 T _old\nvers.o:000000 D _version\n\nx.o:\n000000 T _x\n"
         "param.o:000000 D _nproc\nold.o:000002 T _older\n",
         {"stale old.o, x.o", "all types"}},
        {"nm -go *.o | grep ' T ', then nm -g unix | grep _etext",
         "tty.o:000000 T _ttyopen\nkern_clock.o:000010 T _hardclock\n"
         "157200 T _etext\n",
         {"tty.o=1", "kern_clock.o=1", "_etext  56960 line 3"}},
        {"nm -g *.o, then nm -g unix | grep _etext",
         "\ntty.o:\n000000 T _ttyopen\n157200 T _etext\n",
         {"tty.o=1", "_etext  56960 line 4"}},
        {"values and type letters that nm never prints",
         "tty.o:000038 T _hex\ntty.o:000000 T _good\n\na.o:\n0000000 T _seven\n"
         "000000 X _letter\n000000 T _fine 3\n",
         {"tty.o=1", "a.o=1", "bad line 1: its value 000038 is not six octal digits",
          "bad line 5: its value 0000000 is not six octal digits",
          "bad line 6: its type letter X is not one that nm prints"}},
        {"nm -g *.o /lib/libkern.a, then nm -g unix | grep _etext",
         "\ntty.o:\n000000 T _ttyopen\n\n/lib/libkern.a:\n\nudiv.o:\n"
         "000000 T udiv\n157200 T _etext\n",
         {"tty.o=1", "_etext  56960 line 9"}},
        {"nine digits, no value, a blank after the colon",
         "tty.o:000000 T _good\ntty.o:000000000 T _nine\nT _novalue\n"
         "tty.o: 000000 T _blank\nnotes: 000000 T x\nA b\n",
         {"tty.o=1", "bad line 2: its value 000000000 is not six octal digits",
          "bad line 3: its symbol of type T has no value",
          "bad line 4: a blank stands after the colon of its file, where nm prints "
          "none"}},
        {"one global function in two object files",
         "a.o:000000 T _dup\nb.o:000000 T _dup\nb.o:000002 T _dup\n"
         "tty.o:000000 T _dup\n",
         {"a.o=1", "b.o=1", "tty.o=1", "duplicate _dup a.o b.o"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The lines passed in are a temporary that ends with this statement, so the checks below
        // need a listing that keeps no reference into them.
        const TSizeListing sizes = ReadSizeListing(Lines(row.listing), makefile_);
        // The order of the loops below is part of what is expected, as the texts are compared as
        // one list.
        std::vector<Text> described;
        for (const TSymbolCount& count : sizes.Symbols)
            described.push_back(count.File + "=" + Number(count.GlobalTextSymbols));
        if (!sizes.Stale.IsEmpty())
            described.push_back("stale " +
                                Joined({sizes.Stale.Names.begin(), sizes.Stale.Names.end()}, ", "));
        // Lines are numbered from 0 in the listing and from 1 in the expected texts, here and for
        // the bad lines.
        for (const TEtextLine& etext : sizes.Etexts)
            described.push_back("_etext " + etext.File + " " + Number(etext.Value) + " line " +
                                Number(etext.Line + 1));
        for (const TBadNmLine& bad : sizes.BadNmLines)
            described.push_back("bad line " + Number(bad.Line + 1) + ": " + bad.Reason);
        for (const TDuplicateSymbol& duplicate : sizes.Duplicates)
            described.push_back("duplicate " + duplicate.Symbol + " " + duplicate.FirstFile + " " +
                                duplicate.SecondFile);
        // Set off by one symbol of a type other than T, such as the U and D lines of the first
        // row; rows with nothing but T lines do not expect it.
        if (!sizes.OnlyTextSymbols)
            described.emplace_back("all types");
        EXPECT_EQ(described, row.read);
    }
}

// The memory for unknown files must stay bounded however many there are.
TEST_F(SizeListingTest, staleFilesCostACount) {
    // A listing of a million nm lines of files that no group lists keeps a hundred names.
    TextLines lines;
    // Every turn makes a new file name, f0.o, f1.o and so on, so repeated names cannot keep the
    // sample small.
    for (int i = 0; i < 200'000; ++i) {
        const std::string number = std::to_string(i);
        std::string line;
        line.append("f").append(number).append(".o:000000 T _f").append(number);
        lines.push_back(AsText(line));
    }
    // A known file after all the stale ones must still be counted.
    lines.push_back(AsText("tty.o:000000 T _ttyopen"));
    const TSizeListing listing = ReadSizeListing(lines, makefile_);
    // The first names are the ones kept, and the others are just counted: names kept and More
    // together make 200,000. Stale files get no entry in Symbols, which holds tty.o alone.
    EXPECT_EQ(std::ssize(listing.Stale.Names), TNameSample::kNamesKept);
    EXPECT_EQ(listing.Stale.Names.front(), "f0.o");
    EXPECT_EQ(listing.Stale.More, 200'000 - TNameSample::kNamesKept);
    EXPECT_EQ(std::ssize(listing.Symbols), 1);
}

// ParseSizeListing takes sizes and symbol counts from one listing and stores both in the object
// files. The two symbols of tty.o, which is in BASE, add no thunk, so the bytes expected at the
// end are those of a.o's single symbol.
TEST_F(SizeListingTest, symbolCountsReachTheObjectFiles) {
    ParseSizeListing(makefile_, Lines("text data bss dec hex\n100 0 0 0 0 tty.o\n200 0 0 0 0 a.o\n"
                                      "tty.o:000000 T _ttyopen\ntty.o:000002 T _ttclose\n"
                                      "a.o:000000 T _a\n"));
    std::vector<int> counts;
    for (const auto& objectFile : makefile_.ObjectFiles)
        counts.push_back(objectFile->GlobalTextSymbols);
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 2, 1, 0}));
    EXPECT_EQ(Sizes(makefile_), (Sizes5{0, 0, 100, 200, 0}));
    // a.o stands in OV1: its one thunk is the layout's as read.
    EXPECT_EQ(makefile_.ThunkBytesAsRead, kThunkSize);
}

} // namespace
