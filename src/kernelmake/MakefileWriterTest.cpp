/*
 * Compares the text that WriteMakefile produces from small models with the expected lines. Most
 * tests describe the groups in the short notation of Build and collect the output with Written;
 * Assignment cuts that output down to the first group's assignment for the wrapping cases. The pin
 * test runs the reader, the size listing and the packer first, and then reads the written text
 * back. The expected figures follow from the file sizes: their sum, then the effective size
 * rounded up to a multiple of 64, with CONF and the enlargement counted in for BASE.
 */
#include "MakefileWriter.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "RequestSteps.h"
#include "SizeListing.h"
#include "WorkCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace fixture;

namespace {

/// The engine's text type.
using Text = TextLines::value_type;

/// The lines the writer appends for `makefile`.
TextLines Written(const TMakefile& makefile) {
    TextLines lines;
    WriteMakefile(makefile, lines);
    return lines;
}

/// The assignment lines only: the lines up to the group's first comment line.
TextLines Assignment(const TMakefile& makefile) {
    // The list is kept in a local because both iterators must point into the same one. Only the
    // first group is cut out, so the makefile needs at least one group, and head lines would stay
    // in front of the result.
    const TextLines lines = Written(makefile);
    const auto comment =
        std::find(lines.begin(), lines.end(),
                  Text("# calculated text size for ") + makefile.Overlays.front()->Name);
    return TextLines(lines.begin(), comment);
}

/// `number` right-aligned in `width` characters.
std::string RightAligned(int number, int width) {
    const std::string digits = std::to_string(number);
    // A number wider than the column gives a negative count, which the string constructor would
    // take as a huge length; with 0 the digits stay uncut, as in the writer.
    return std::string(std::max<std::ptrdiff_t>(0, width - std::ssize(digits)), ' ') + digits;
}

/// `number` in two digits, as the object files of the tests are numbered.
std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

/// "obj<from>.o obj<from + 1>.o ... obj<to>.o ", each number in two digits.
std::string Names(int from, int to) {
    // The space after the last name belongs to the result, because the writer puts one after every
    // name.
    std::string names;
    for (int i = from; i <= to; ++i)
        names += "obj" + TwoDigits(i) + ".o ";
    return names;
}

} // namespace

TEST(MakefileWriterTest, writesTwelveObjectFilesOnTwoLines) {
    TMakefile makefile;
    std::string group = "OV1:";
    // The sizes 1001 to 1012 add up to 12 * 1000 + 78 = 12078, and the next multiple of 64 is 189
    // * 64 = 12096.
    for (int i = 1; i <= 12; ++i)
        group += " obj" + TwoDigits(i) + ".o=" + std::to_string(1000 + i);
    Build(makefile, std::string(group));

    const TextLines lines = Written(makefile);
    // A name and its space take 8 characters. After seven names the line is at 5 + 56 = 61, after
    // eight at 69, which is past 66, so the backslash follows as the 70th character. The second
    // line is its tab and four names: 1 + 32 = 33.
    const std::string first = "OV1=\t" + Names(1, 8) + "\\";
    const std::string second = "\t" + Names(9, 12);
    EXPECT_EQ(std::ssize(first), 70);
    EXPECT_EQ(std::ssize(second), 33);
    // Two assignment lines, the heading, twelve sizes, the sum and the effective size. The test
    // must stop here on a mismatch, since the indexes below could run past the end.
    ASSERT_EQ(std::ssize(lines), 17);
    EXPECT_EQ(lines[0], std::string(first));
    EXPECT_EQ(lines[1], std::string(second));
    EXPECT_EQ(lines[2], "# calculated text size for OV1");
    EXPECT_EQ(lines[3], std::string("# " + std::string(29, ' ') + "obj01.o   1001"));
    EXPECT_EQ(std::ssize(lines[3]), 45);
    EXPECT_EQ(lines[15], "#                      File size sum =  12078");
    EXPECT_EQ(lines[16], "#           Effective corrected size =  12096");

    // With eight object files the one line is as long, but ends in its space.
    Build(makefile, "OV1: obj01.o obj02.o obj03.o obj04.o obj05.o obj06.o obj07.o obj08.o");
    // The length of 69 is past the limit here too, but a backslash is added only when another name
    // follows.
    EXPECT_EQ(Assignment(makefile), TextLines{std::string("OV1=\t" + Names(1, 8))});
}

TEST(MakefileWriterTest, wrapsOnlyPastSixtySixCharacters) {
    // "OV1=\t" is 5 characters; a first name of 60 and its space make the line 66.
    const std::string name60 = std::string(58, 'x') + ".o";
    // With this name the line is at 67 after the first file and is continued at once. With name60
    // it is at 66, still takes "b.o " to reach 70, and breaks before c.o.
    const std::string name61 = std::string(59, 'x') + ".o";
    // The length is tested after a name is appended, so even 5 + 202 + 1 = 208 characters stay on
    // the line of the group name.
    const std::string huge = std::string(200, 'y') + ".o";
    struct Row {
        const char* name;
        std::string firstName;
        std::string otherNames;
        TextLines expected;
    };
    const std::vector<Row> rows{
        {"66 characters go on",
         name60,
         "b.o c.o",
         {std::string("OV1=\t" + name60 + " b.o \\"), "\tc.o "}},
        {"67 characters are continued",
         name61,
         "b.o c.o",
         {std::string("OV1=\t" + name61 + " \\"), "\tb.o c.o "}},
        {"last line never continued", name61, "", {std::string("OV1=\t" + name61 + " ")}},
        {"long name stays on the first line",
         huge,
         "b.o",
         {std::string("OV1=\t" + huge + " \\"), "\tb.o "}},
        // "ü" is one character (two bytes in UTF-8): 66 characters in 71 bytes go on.
        {"characters are counted, not bytes",
         std::string(5, 'x') + "\u00fc\u00fc\u00fc\u00fc\u00fc" + std::string(48, 'x') + ".o",
         "b.o c.o",
         {std::string("OV1=\t" + std::string(5, 'x') + "\u00fc\u00fc\u00fc\u00fc\u00fc" +
                      std::string(48, 'x') + ".o b.o \\"),
          "\tc.o "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile, std::string("OV1: " + row.firstName + " " + row.otherNames));
        EXPECT_EQ(Assignment(makefile), row.expected);
    }
}

TEST(MakefileWriterTest, writesSizeComments) {
    TMakefile makefile;
    // These 42 characters exceed the 36 columns, as the 8 digits of big.o exceed their 6; both
    // make the line wider instead of being cut.
    const std::string longName = std::string(40, 'n') + ".o";
    // "tüv.o" is five characters in 36 columns, as it was in UTF-16.
    Build(makefile, std::string("OV2: neg.o=-5 big.o=12345678 " + longName + "=7 t\u00fcv.o=9"));

    const TextLines lines = Written(makefile);
    ASSERT_GE(std::ssize(lines), 2);
    // Skips the assignment and the heading. The names bring the assignment to 5 + 6 + 6 + 43 + 6 =
    // 66 characters, so it is a single line and the sizes start at index 2.
    EXPECT_EQ(TextLines(std::next(lines.begin(), 2), lines.end()),
              (TextLines{
                  "#                                neg.o     -5",
                  "#                                big.o 12345678",
                  std::string("# " + longName + "      7"),
                  "#                                t\u00fcv.o      9",
                  "#                      File size sum = 12345689",
                  "#           Effective corrected size = 12345728",
              }));
}

TEST(MakefileWriterTest, writesEmptyGroups) {
    TMakefile makefile;
    // BASE holds no file, yet its effective size counts CONF's 3000 and the enlargement of 4200:
    // 7200, rounded up to 7232. The other empty groups stay at 0.
    Build(makefile, "CONF: c.o=3000 | NCONF: | BASE: | OV4:", 4200);

    EXPECT_EQ(Written(makefile), (TextLines{
                                     "CONF=\tc.o ",
                                     "# calculated text size for CONF",
                                     "#                                  c.o   3000",
                                     "#                      File size sum =   3000",
                                     "#           Effective corrected size =   3008",
                                     "NCONF=\t",
                                     "# calculated text size for NCONF",
                                     "#                      File size sum =      0",
                                     "#           Effective corrected size =      0",
                                     "BASE=\t",
                                     "# calculated text size for BASE",
                                     "#                      File size sum =      0",
                                     "#           Effective corrected size =   7232",
                                     "OV4=\t",
                                     "# calculated text size for OV4",
                                     "#                      File size sum =      0",
                                     "#           Effective corrected size =      0",
                                 }));
}

TEST(MakefileWriterTest, writesHeadAndTailThroughEntab) {
    TMakefile makefile;
    // Tabs stand for columns of 8: the six spaces after "H=" reach column 8 and become one tab, as
    // do the two after vers.o in the tail, from column 14 to 16. Blanks at the end of a line are
    // dropped.
    makefile.HeadLines = {"H=      ../h", "", "# note   "};
    makefile.TailLines = {"KERNOBJ=${CONF} ${BASE} \\", "        vers.o  param.o\t"};

    EXPECT_EQ(Written(makefile), (TextLines{"H=\t../h", "", "# note", "KERNOBJ=${CONF} ${BASE} \\",
                                            "\tvers.o\tparam.o"}));

    makefile.HeadLines.clear();
    makefile.TailLines.clear();
    EXPECT_EQ(Written(makefile), TextLines{});
}

TEST(MakefileWriterTest, appendsToWhatTheListHolds) {
    TMakefile makefile;
    Build(makefile, "OV1: a.o=1");
    TextLines lines{"cat >Makefile"};
    WriteMakefile(makefile, lines);
    WriteMakefile(makefile, lines);
    // One group with one file takes five lines: assignment, heading, size, sum and effective size.
    // Both calls must give the same five, since writing leaves the model unchanged.
    ASSERT_EQ(std::ssize(lines), 1 + 2 * 5);
    EXPECT_EQ(lines.front(), "cat >Makefile");
    EXPECT_EQ(TextLines(std::next(lines.begin(), 1), std::next(lines.begin(), 6)),
              TextLines(std::next(lines.begin(), 6), lines.end()));
}

TEST(MakefileWriterTest, baseWithoutConfStopsAtBase) {
    TMakefile makefile;
    Build(makefile, "OV1: a.o=1 | BASE: b.o=2 | OV2: c.o=3");
    TextLines lines;
    // OV1 needs no CONF; the lookup fails only when the effective size of BASE is asked for. The
    // lines appended before the exception stay in the list, and OV2 is not reached.
    EXPECT_EQ(MessageOf([&] { WriteMakefile(makefile, lines); }), "Overlay \"CONF\" not found");
    // Everything up to the effective size of BASE was appended.
    ASSERT_EQ(std::ssize(lines), 5 + 4);
    EXPECT_EQ(lines.back(), "#                      File size sum =      2");
}

TEST(MakefileWriterTest, manyBaseGroupsLookConfUpOnce) {
    // A lookup of CONF for every BASE group walks all groups for each of them.
    std::string groups = "CONF:";
    for (int i = 0; i < 100; ++i)
        groups += " c" + std::to_string(i) + ".o=10";
    const int baseGroups = 3000;
    for (int i = 0; i < baseGroups; ++i)
        groups += " | BASE: b" + std::to_string(i) + ".o=" + std::to_string(i);
    TMakefile makefile;
    Build(makefile, std::string(groups), 4200);
    const TWorkCounter work(makefile);
    const TextLines lines = Written(makefile);
    // The bound is a single walk over the 3001 groups, however many of them are BASE.
    EXPECT_LE(work[TWork::OverlaysCompared], std::ssize(makefile.Overlays));

    // Each BASE group counts CONF's 1000 bytes and the enlargement on top of its own file.
    TextLines effective;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(effective), [](const auto& line) {
        return std::string(line).find("Effective corrected size =") != std::string::npos;
    });
    // CONF stands first and has an effective size line too, so BASE group i is found at index i +
    // 1.
    ASSERT_EQ(std::ssize(effective), baseGroups + 1);
    // Groups 0, 1 and 47 all round up to 5248, the last of them from 5247. Group 2999 has 2999 +
    // 5200 = 8199 bytes and rounds up to 8256.
    for (int i : {0, 1, 47, baseGroups - 1}) {
        SCOPED_TRACE("BASE group " + std::to_string(i));
        EXPECT_EQ(effective[i + 1], std::string("#           Effective corrected size = " +
                                                RightAligned((i + 5200 + 63) / 64 * 64, 6)));
    }
}

TEST(MakefileWriterTest, pinLinesComeBackInPlace) {
    // Pin lines in the head, between groups, after the last group and in the tail; the rules
    // append OV2 (BASE is over by 576 and b.o leaves, a.o being pinned).
    TMakefile makefile;
    ParseMakefile(makefile, {"# ovlpack: keep a.o", "CONF=\tscb.o", "# gone", "BASE=\tk.o a.o b.o",
                             "# ovlpack: keep\tk.o", "OV1=\tx.o", "", "# ovlpack: keep x.o",
                             "KERNOBJ=${CONF}", "# ovlpack: keep scb.o"});
    ParseSizeListing(makefile,
                     {"text data bss dec hex filename", "1000 0 0 0 0 scb.o", "50000 0 0 0 0 k.o",
                      "1200 0 0 0 0 a.o", "1500 0 0 0 0 b.o", "8000 0 0 0 0 x.o"});
    makefile.Enlargement = 4200;
    // BASE counts 52700 bytes of its own, 1000 of CONF and 4200 of enlargement: 57900, rounded up
    // to 57920. Without b.o it is 56400, rounded to 56448, which is 1472 less and so more than the
    // 576 needed.
    PackOverlays(makefile);

    TextLines pinLines;
    for (const auto& line : Written(makefile)) {
        const std::string text = std::string(line);
        // Size comments contain "=" as well, so lines beginning with "#" are taken only if they
        // are pin lines; the rest are assignments.
        if (text.starts_with("# ovlpack") ||
            (text.find('=') != std::string::npos && !text.starts_with('#')))
            pinLines.push_back(line);
    }
    // The pin line of x.o stood after the third group, so it is written before OV2, which packing
    // appends as the fourth.
    EXPECT_EQ(pinLines, (TextLines{"# ovlpack: keep a.o", "CONF=\tscb.o ", "BASE=\tk.o a.o ",
                                   "# ovlpack: keep\tk.o", "OV1=\tx.o ", "# ovlpack: keep x.o",
                                   "OV2=\tb.o ", "KERNOBJ=${CONF}", "# ovlpack: keep scb.o"}));

    // Read back, the new Makefile pins what the old one did.
    TMakefile again;
    ParseMakefile(again, Written(makefile));
    // The pins are listed in the order of their lines from head to tail, so a misplaced pin line
    // would show here too.
    EXPECT_EQ(again.Pins, (TextLines{"a.o", "k.o", "x.o", "scb.o"}));
}
