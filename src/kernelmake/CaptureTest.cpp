/*
 * Checks the splitting of pasted terminal text into a Makefile and a listing, and what a whole
 * request then makes of the two parts. The texts are built from a few constants, which the helpers
 * re-end, cut or rearrange into the forms a console log can take. Tables of rows pair such a text
 * with the expected line positions, or with a message that has to turn up. The later tests also
 * send both parts through RequestOn and compare the generated lines with those of a reference run.
 * Positions in the tables depend on the constants' line counts, so a line added to a constant
 * shifts the numbers expected here.
 */
#include "Capture.h"

#include "Examples.h"
#include "Request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

/// A text as the engine holds it.
using Text = TextLines::value_type;

/// The lines of `text` (UTF-8), as the engine splits them.
TextLines Lines(const std::string& text) {
    // The explicit conversion to Text keeps the tables free to use std::string whatever string
    // type TextLines holds.
    return SplitLines(Text(text));
}

/// A kernel's Makefile of five lines.
const std::string kMakefile = "# kernel\n"
                              "CONF=\tscb.o\n"
                              "BASE=\ta.o\n"
                              "KERNOBJ=\t${CONF} ${BASE}\n"
                              "unix: ${KERNOBJ}\n";

/// A networking kernel's Makefile as `cat Makefile` prints it: NCONF's files are linked into
/// netnix and define what mch_*.o define; enable34.o, d.unix.o and NETOBJ's files are linked
/// beside the groups.
const std::string kNetMakefile =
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
    "tty.o: ../h/param.h\n";

/// Its listing as `size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext` prints
/// it, without the unix line.
const std::string kNetListing = "text\tdata\tbss\tdec\thex\n"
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
                                "157200 T _etext\n";

// Holds neither prompt nor line end. The rows put "# " before it and the line end of their choice
// after it.
const std::string kCommand =
    "cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext";

/// `text` with every LF given as `lineEnd`.
template <typename Chars> Chars WithLineEnds(const Chars& text, const char* lineEnd) {
    // Chars is the type of the argument, so the same code serves the std::string constants and
    // whatever ExampleText returns.
    Chars result;
    for (const auto character : text) {
        // Only LF is exchanged, and a CR already in the text stays. Text that has CR LF written
        // out must therefore not pass through here again with "\r\n", or its lines would end in CR
        // CR LF.
        if (character == '\n')
            result += lineEnd;
        else
            result += character;
    }
    return result;
}

/// `text` with every `from` given as `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, since an empty string
    // is found at every position and the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// Fields `first` to `last` of `text`, cut at `separator` and joined by it again.
std::string Section(const std::string& text, char separator, int first, int last) {
    // Fields count from 0 and both ends are included: Section("a:b:c", ':', 0, 1) gives "a:b".
    std::string section;
    int field = 0;
    for (const char character : text) {
        if (character == separator) {
            // A separator is kept only between two kept fields, hence `field < last` here but
            // `field <= last` for the other characters. The result has no separator at its end,
            // which is why callers that cut lines add "\n" themselves.
            if (field >= first && field < last)
                section += character;
            // Skipped fields count as well, so that `field` is the position in the whole text.
            ++field;
        } else if (field >= first && field <= last) {
            section += character;
        }
    }
    return section;
}

/// `lines` from `first` on, `count` of them (to the end for -1).
TextLines Part(const TextLines& lines, std::ptrdiff_t first, std::ptrdiff_t count = -1) {
    // Nothing is checked against the size: `first`, and `first + count` when a count is given,
    // must lie within `lines`.
    const auto end = count < 0 ? lines.end() : lines.begin() + first + count;
    return TextLines(lines.begin() + first, end);
}

/// Whether `text` holds `part`.
bool Holds(const Text& text, const Text& part) {
    // An empty `part` would match at the start of a non-empty text and prove nothing. The console
    // log test handles rows without an expected warning in a branch of their own, so none gets
    // here.
    return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
}

/// The whole request on a Makefile and its listing, with the enlargement of 4200.
TRequestResult RequestOn(const TextLines& makefile, const TextLines& listing) {
    // Request and model are made anew for each call, so no packing or setting of one run can reach
    // the next, and two results differ only through their input lines.
    TRequest request;
    request.MakefileLines = makefile;
    request.ListingLines = listing;
    request.EnlargementText = "4200";
    TMakefile model;
    return RunRequest(model, request);
}

TEST(CaptureTest, split) {
    const std::string size = "text\tdata\tbss\tdec\thex\n100\t0\t0\t100\t64\ta.o\n";
    struct Row {
        const char* name;
        std::string text;
        // Where the Makefile begins, how many lines it has, and where the listing begins.
        int makefileFirst;
        int makefileLines;
        int listingFirst;
    };
    const std::vector<Row> rows{
        {"one command line: the Makefile, then the listing",
         "# cat Makefile; size *.o unix; nm -go *.o | grep ' T '\n" + kMakefile + size +
             "a.o:000000 T _a\n# \n",
         1, 5, 6},
        {"commands one by one, in a console log with CR LF",
         "2.11 BSD UNIX #1: Fri Jun 9 1995\r\nlogin: root\r\n"
         "# cd /sys/GENERIC\r\n# cat Makefile\r\n" +
             WithLineEnds(kMakefile, "\r\n") + "# size *.o unix\r\n" + WithLineEnds(size, "\r\n") +
             "# nm -g unix | grep _etext\r\n157200 T _etext\r\n",
         4, 5, 10},
        {"CR line ends and a user's prompt",
         "$ cat /sys/GENERIC/Makefile\r" + WithLineEnds(kMakefile, "\r") + "$ size *.o\r" +
             WithLineEnds(size, "\r"),
         1, 5, 7},
        {"no prompt at all: the Makefile from the first line", kMakefile + size, 0, 5, 5},
        {"nm -g alone: its first block begins the listing",
         "# cat Makefile; nm -g *.o\n" + kMakefile + "\na.o:\n000000 T _a\n", 1, 5, 6},
        {"the tail's rules are no listing",
         kMakefile + "clean:\n\trm -f *.o\nx.o: a b\ndepend:\n" + size, 0, 9, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto capture = SplitCapture(Lines(row.text));
        // The lines below dereference `capture`, so a missing one has to end the test here; the
        // rows after it are then not run.
        ASSERT_TRUE(capture);
        EXPECT_EQ(capture->MakefileFirstLine, row.makefileFirst);
        // The expected lines are cut from the same split text, so the comparison is about where
        // the parts begin and end, not about how line ends are treated.
        EXPECT_EQ(capture->MakefileLines,
                  Part(Lines(row.text), row.makefileFirst, row.makefileLines));
        EXPECT_EQ(capture->ListingFirstLine, row.listingFirst);
        // The listing has to reach the last line of the text. In the second row that includes the
        // "# nm -g unix" prompt between the size lines and the _etext line: it counts towards the
        // length, yet the loop below demands that it no longer reads as a prompt.
        EXPECT_EQ(std::ssize(capture->ListingLines),
                  std::ssize(Lines(row.text)) - row.listingFirst);
        for (const auto& line : capture->ListingLines)
            EXPECT_FALSE(IsPromptLine(line)) << testing::PrintToString(line);
    }
}

TEST(CaptureTest, noCapture) {
    struct Row {
        const char* name;
        std::string text;
    };
    // The third row holds both parts, but in the wrong order: a listing counts only when it
    // follows a group section.
    const std::vector<Row> rows{
        {"a Makefile alone", kMakefile},
        {"a listing alone", "text data bss dec hex\n100 0 0 100 64 a.o\na.o:000000 T _a\n"},
        {"the listing before the Makefile",
         "text data bss dec hex\n100 0 0 100 64 a.o\n" + kMakefile},
        {"nothing", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(SplitCapture(Lines(row.text)));
    }
}

TEST(CaptureTest, promptLines) {
    struct Row {
        const char* name;
        Text line;
        bool prompt;
    };
    // "# size *.o unix" and "# DO NOT DELETE THIS LINE" both begin with "# ", so only the words
    // after it tell them apart. A comment taken for a prompt would end the Makefile at that line,
    // and kNetMakefile has several such comments.
    const std::vector<Row> rows{
        {"root's prompt", "# size *.o unix", true},
        {"host and prompt", "myhost# nm -go *.o | grep ' T '", true},
        {"csh", "% cat Makefile; size *.o", true},
        {"a comment of the Makefile", "# DO NOT DELETE THIS LINE", false},
        {"a bare prompt", "# ", false},
        {"a comment line", "#", false},
        {"an assignment", "CFLAGS=\t-O ${DEFS}", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPromptLine(row.line), row.prompt);
    }
}

TEST(CaptureTest, consoleLogs) {
    const std::string clean = "# " + kCommand + "\n" + kNetMakefile + kNetListing;
    // "phys mem  = 2097152" has the equals sign of an assignment, but must not be taken for one of
    // the Makefile's head lines.
    const std::string boot = "sim> set console log=console.log\n"
                             "sim> boot rq0\n"
                             "73Boot from ra(0,0,0) at 0172150\n"
                             ": ra(0,0,0)unix\n"
                             "2.11 BSD UNIX #1: Fri Jun 9 1995\n"
                             "phys mem  = 2097152\n"
                             "erase, kill ^U, intr ^C\n"
                             "login: root\n"
                             "# cd /sys/LAB\n";
    // This output names object files and has a blank line, and it stands after a listing in some
    // rows and between Makefile and listing in another. In either place it must change neither
    // part.
    const std::string make = "# make\n"
                             "cc -O -DKERNEL -DLAB -c ../sys/tty.c\n"
                             "ld -X -i -o unix scb.o mch_csv.o conf.o br.o\n"
                             "ld: too big for type 431\n"
                             "*** Exit 1\n"
                             "\n"
                             "Stop.\n";
    // An older layout, and a listing whose comment line would be read as a size.
    const std::string oldMakefile =
        Replaced(Replaced(kNetMakefile, "OV2=\tkern_exec.o\n", "OV2=\tkern_exec.o ufs_bio.o\n"),
                 "\tufs_bio.o\n", "\n");
    // nm -g *.o whole: d.unix.o and enable34.o, which the Makefile links beside the groups,
    // and NETOBJ's if.o are no stale files.
    // Its blocks hold the T lines of the clean capture, and more.
    std::string wholeNm = Section(kNetListing, '\n', 0, 15) + "\n\nd.unix.o:\n000000 D _netdata\n";
    // Names the file whose block is open. It starts empty, so the first line opens a block.
    std::string file;
    // Of kNetListing's lines, 0 is the header, 1 to 15 are the sizes, 16 to 27 the twelve T lines
    // and 28 is _etext.
    for (int i = 16; i < 16 + 12; ++i) {
        const std::string line = Section(kNetListing, '\n', i, i);
        const std::string::size_type colon = line.find(':');
        // A block opens only when the name changes, which relies on each file's lines being
        // adjacent: the two mch_csv.o lines, csv and cret, share one block.
        if (line.substr(0, colon) != file) {
            file = line.substr(0, colon);
            wholeNm += "\n" + file + ":\n       U _spl0\n";
        }
        // The name and its colon go, as the block's heading now gives the file: "if.o:000000 T
        // _if_attach" becomes "000000 T _if_attach".
        wholeNm += line.substr(colon + 1) + "\n";
    }

    struct Row {
        const char* name;
        std::string text;
        // Whether the capture's Makefile is kNetMakefile; false for a text that holds no
        // capture.
        bool clean;
        // A text that the capture's doubts or the request's warnings must hold; empty for none.
        std::string warning;
    };
    const std::vector<Row> rows{
        {"the clean capture", clean, true, ""},
        {"an earlier cat Makefile in the log",
         "# cat Makefile\n" + oldMakefile + "# vi Makefile\n" + clean + "# ", true, ""},
        {"two rounds: the last wins",
         boot + "# " + kCommand + "\n" + oldMakefile + kNetListing +
             "# param.o must be last!  br.o must be in base.\n" + make + clean + "# ",
         true, ""},
        {"a corrected command line, as the driver echoes the erase",
         "# cat Mak\b \b\b \bakefile; size *.o unix; nm -go *.o | grep ' T '; "
         "nm -g unix | grep _etext\n" +
             kNetMakefile + kNetListing,
         true, ""},
        {"a prompt with a blank, and cat -v",
         "pdp11 # cat -v Makefile; size *.o unix; nm -go *.o | grep ' T '; "
         "nm -g unix | grep _etext\n" +
             kNetMakefile + kNetListing + "pdp11 # ",
         true, ""},
        {"sim> and boot lines, and make after the listing", boot + clean + make + "# ", true, ""},
        {"commands one by one, make among them, CR CR LF",
         WithLineEnds(boot + "# cat Makefile\n" + kNetMakefile + make + "# size *.o unix\n" +
                          Section(kNetListing, '\n', 0, 15) + "\n# nm -go *.o | grep ' T '\n" +
                          Section(kNetListing, '\n', 16, 27) +
                          "\n# nm -g unix | grep _etext\n157200 T _etext\n# ",
                      "\r\r\n"),
         true, ""},
        {"mixed line ends",
         "# " + kCommand + "\r\n" + WithLineEnds(kNetMakefile, "\r\r\n") + kNetListing, true, ""},
        {"no cat command line: the boot lines are no part of the Makefile",
         "2.11 BSD UNIX #1: Fri Jun 9 1995\nphys mem  = 2097152\n" + kNetMakefile + kNetListing,
         true,
         "no cat command line shows where the Makefile begins: lines 1 to 2 of "
         "the capture, before its first line \"OPTS=\t-DLAB -DINET\", are taken "
         "for no part of it"},
        {"a later Makefile that no listing follows", clean + "# cat Makefile\n" + oldMakefile, true,
         "lines 56 to 79 of the capture hold a later Makefile that no size "
         "listing follows; the Makefile of lines 2 to 25, which the listing of "
         "lines 26 to 54 follows, is read"},
        {"nm -g *.o whole",
         "# cat Makefile; size *.o; nm -g *.o; nm -g unix | grep _etext\n" + kNetMakefile +
             wholeNm + "157200 T _etext\n",
         true, ""},
        {"cut before the _etext line", clean.substr(0, clean.find("157200")), true,
         "no _etext line (of nm -g unix | grep _etext) follows the nm lines, which "
         "end at line 28 of the size listing: the capture may be cut short, and "
         "the figures may be low"},
        {"cut inside an nm line", clean.substr(0, clean.find("T _open")), true,
         "line 28 of the size listing stops inside a line of size or nm: the "
         "capture may be cut short, and the figures may be low"},
        {"cut inside a file's name",
         clean.substr(0, clean.find("ufs_syscalls.o:000000 T _open") + 5), true,
         "line 28 of the size listing stops inside a line of size or nm"},
        {"cut inside the size lines", clean.substr(0, clean.find("1388\tsys_generic.o") + 4), true,
         "line 13 of the size listing stops inside a line of size or nm"},
        {"cut inside the Makefile: no capture", clean.substr(0, clean.find("sys_generic.o")), false,
         ""},
    };

    const auto cleanCapture = SplitCapture(Lines(clean));
    ASSERT_TRUE(cleanCapture);
    // The reference for every row that expects no warning: whatever surrounds the two parts, the
    // generated lines must equal these.
    const TextLines cleanResult =
        RequestOn(cleanCapture->MakefileLines, cleanCapture->ListingLines).Generate.Lines;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto capture = SplitCapture(Lines(row.text));
        // Only the last row has neither a clean Makefile nor a warning, and so expects no capture.
        EXPECT_EQ(bool(capture), row.clean || !row.warning.empty());
        if (!capture)
            continue;
        if (row.clean) {
            // This holds for the cut rows with a capture too, as their cut falls in the listing,
            // behind the whole Makefile.
            EXPECT_EQ(capture->MakefileLines, Lines(kNetMakefile));
        }
        const TRequestResult result = RequestOn(capture->MakefileLines, capture->ListingLines);
        // Doubts of the split and warnings of the request go into one list, because a row does not
        // say which of the two its message comes from.
        TextLines warnings = capture->Doubts;
        for (const TWarning& each : result.Summary.Warnings)
            warnings.push_back(each.Message);
        if (row.warning.empty()) {
            // An empty `warning` means that there must be no message at all, not that any is
            // accepted.
            EXPECT_EQ(warnings, TextLines());
            EXPECT_EQ(result.Generate.Lines, cleanResult);
        } else {
            // One message must hold the whole expected text, though it may say more: some rows
            // give only its beginning. The generated lines are not compared here, since a
            // shortened listing can change the figures.
            const Text warning(row.warning);
            EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const Text& each) {
                return Holds(each, warning);
            })) << testing::PrintToString(warnings);
        }
    }
}

TEST(CaptureTest, erases) {
    // The first backspace goes back onto the "k", the blank overwrites it, and the second
    // backspace returns to that place, where "akefile" continues.
    EXPECT_EQ(WithErasesApplied(Text("cat Mk\b \bakefile")), "cat Makefile");
    // Erases at the end shorten the line: "size *.o" loses "o" and then ".", and the blanks of the
    // echo do not remain behind "size *".
    EXPECT_EQ(WithErasesApplied(Text("sizd\b \be *.o\b \b\b \b")), "size *");
    // Backspaces at the start of the line have nothing to go back over and simply vanish.
    EXPECT_EQ(WithErasesApplied(Text("\b\bnm")), "nm");
}

TEST(CaptureTest, captureGivesTheResultOfThePartsApart) {
    struct Row {
        const char* name;
        const char* lineEnd;
    };
    const std::vector<Row> rows{{"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto text = WithLineEnds(ExampleText("capture.txt"), row.lineEnd);
        const auto capture = SplitCapture(SplitLines(text));
        ASSERT_TRUE(capture);
        // The Makefile on the right keeps its own line ends while the capture's are exchanged, so
        // the CR LF row passes only if no CR is left in the split lines.
        EXPECT_EQ(capture->MakefileLines, SplitLines(ExampleText("Makefile")));

        const TRequestResult together = RequestOn(capture->MakefileLines, capture->ListingLines);
        // The listing apart: the size lines and the nm T lines that the capture holds.
        const TextLines listing = Part(SplitLines(text), capture->ListingFirstLine);
        // This listing is the rest of the raw text, with any prompt lines still in it, whereas the
        // capture's listing has them emptied. Both must lead to the same result.
        const TRequestResult apart = RequestOn(SplitLines(ExampleText("Makefile")), listing);
        EXPECT_EQ(together.Generate.Lines, apart.Generate.Lines);
        // The comparison above would also pass if both runs were wrong in the same way; the fixed
        // figures rule that out.
        EXPECT_EQ(together.Generate.Base.Etext, 57000);
        EXPECT_EQ(together.Generate.Base.UnixText, 58368);
        EXPECT_EQ(std::ssize(together.Summary.Warnings), 0);
    }
}

} // namespace
