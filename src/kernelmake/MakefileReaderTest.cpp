/*
 * Checks that reading Makefile text gives the right head lines, groups, tail lines, pins and
 * errors. The larger tests compare the groups as one string from fixture::Layout, such as "CONF:
 * c.o | BASE: b.o". ObjectFilesAreThoseOfTheGroups adds what that string cannot show: that the
 * model's owning list and the groups' pointer lists agree. Some tests plant old values or read
 * twice into one model, to prove that a reading empties it first.
 */
#include "MakefileReader.h"
#include "Exception.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

/// The engine's text, whichever type holds it.
using Text = TextLines::value_type;

/// Whether the makefile's own object files are, in order, those of its groups one after the
/// other, each once, all of them unsized and unmovable, as a fresh reading leaves them.
bool ObjectFilesAreThoseOfTheGroups(const TMakefile& makefile) {
    // The reader adds a file to its group and to the owning list in one call of AddObjectFile,
    // always for the group read last, so walking the groups in order must give the owning list
    // again.
    std::vector<const TObjectFile*> fromGroups;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            fromGroups.push_back(objectFile);
    // Compared first because the loop below uses one counter for both lists; a shorter owning list
    // would be read past its end.
    if (fromGroups.size() != makefile.ObjectFiles.size())
        return false;
    for (std::size_t i = 0; i < fromGroups.size(); ++i) {
        const TObjectFile* objectFile = makefile.ObjectFiles[i].get();
        // Pointers are compared, not names: t.o listed twice gives two files of one name, which
        // must still be two objects.
        if (fromGroups[i] != objectFile || objectFile->TextSize != 0 || objectFile->Movable)
            return false;
    }
    return true;
}

} // namespace

TEST(MakefileReaderTest, readsAKernelMakefile) {
    // Being const, these lines go to the overload that copies. The continuation line has no equals
    // sign, so its words join BASE.
    const TextLines lines = SplitLines(
        Text("# 2.11BSD kernel Makefile\n"
             "H=\t..\n"
             "\n"
             "CONF=\tioconf.o param.o\n"
             "BASE=   br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o init_sysent.o \\\n"
             "\tkern_subr.o kern_synch.o machdep.o ram.o kern_fork.o \\\n"
             "# the overlays\n"
             "\n"
             "OV1=    sys_generic.o ufs_syscalls.o\n"
             "KERNOBJ=${CONF} ${BASE} ${OV1}\n"
             "\n"
             "all: unix\n"));

    TMakefile makefile;
    // A leftover value, so that the 0 expected below can only come from the Clear inside
    // ParseMakefile.
    makefile.Enlargement = 4200;
    ParseMakefile(makefile, lines);

    EXPECT_EQ(makefile.HeadLines, (TextLines{"# 2.11BSD kernel Makefile", "H=\t..", ""}));
    EXPECT_EQ(fixture::Layout(makefile),
              "CONF: ioconf.o param.o"
              " | BASE: br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o"
              " init_sysent.o kern_subr.o kern_synch.o machdep.o ram.o kern_fork.o"
              " | OV1: sys_generic.o ufs_syscalls.o");
    // The line that ends the group section is the first tail line.
    EXPECT_EQ(makefile.TailLines, (TextLines{"KERNOBJ=${CONF} ${BASE} ${OV1}", "", "all: unix"}));
    // Two files in CONF, fifteen in BASE (ten on its first line, five on the continuation) and two
    // in OV1.
    EXPECT_EQ(std::ssize(makefile.ObjectFiles), 19);
    EXPECT_TRUE(ObjectFilesAreThoseOfTheGroups(makefile));
    EXPECT_EQ(makefile.Enlargement, 0);

    // With mustExist set a missing group raises instead of giving null, so the result can be used
    // at once.
    const TOverlay* base = makefile.FindOverlay("BASE", true);
    EXPECT_EQ(base->MaxSize, 57344);
    EXPECT_FALSE(makefile.FindOverlay("CONF", true)->Packable);
}

TEST(MakefileReaderTest, sections) {
    struct Case {
        const char* Name;
        Text Input;
        TextLines Head;
        const char* Groups;
        TextLines Tail;
    };
    // Many cases turn on the substring tests and on GroupWords. NCONF= contains CONF=, so it opens
    // the section. For OV4== the second word is empty, so the line counts as a continuation and,
    // holding no .o, adds nothing. After OV2= the blanks and backslashes are a second word, so a
    // group is made though no object word follows. In OV1= a.o = b.o the second word ends at the
    // next equals sign, which leaves b.o out.
    const std::vector<Case> cases{
        {"empty text", "", {}, "", {}},
        {"no CONF= line keeps everything as head",
         "a\n\n# BASE= x.o\nOV1= y.o\nKERNOBJ=",
         {"a", "", "# BASE= x.o", "OV1= y.o", "KERNOBJ="},
         "",
         {}},
        {"empty lines and comments stay in head and tail, in place",
         "# h\n\nh2\nCONF= c.o\n\n# dropped\nKERNOBJ=\n\n# t\nt2",
         {"# h", "", "h2"},
         "CONF: c.o",
         {"KERNOBJ=", "", "# t", "t2"}},
        {"comment with CONF= starts the section and is dropped",
         "h\n# CONF= old.o\nBASE= b.o\nKERNOBJ= x",
         {"h"},
         "BASE: b.o",
         {"KERNOBJ= x"}},
        {"NCONF before CONF becomes the first group",
         "h\nNCONF= n.o\nCONF= c.o\nKERNOBJ=",
         {"h"},
         "NCONF: n.o | CONF: c.o",
         {"KERNOBJ="}},
        {"CONF= in lower case does not start the section",
         "conf= c.o\nCONF= d.o",
         {"conf= c.o"},
         "CONF: d.o",
         {}},
        {"KERNOBJ= in the head does not matter",
         "KERNOBJ= a\nCONF= c.o\nKERNOBJ= b",
         {"KERNOBJ= a"},
         "CONF: c.o",
         {"KERNOBJ= b"}},
        {"comment with KERNOBJ= does not end the section",
         "CONF= c.o\n#KERNOBJ= old\nBASE= b.o\nKERNOBJ= ${BASE}\nall:",
         {},
         "CONF: c.o | BASE: b.o",
         {"KERNOBJ= ${BASE}", "all:"}},
        {"KERNOBJ= anywhere in a line ends the section",
         "CONF= c.o\nOV1= a.o ALLKERNOBJ= b.o\nOV2= d.o",
         {},
         "CONF: c.o",
         {"OV1= a.o ALLKERNOBJ= b.o", "OV2= d.o"}},
        {"lines after the tail starts stay tail, CONF= too",
         "CONF= c.o\nKERNOBJ=\nCONF= d.o\nBASE= e.o",
         {},
         "CONF: c.o",
         {"KERNOBJ=", "CONF= d.o", "BASE= e.o"}},
        {"without KERNOBJ= every later line belongs to the last group",
         "CONF= c.o\nBASE= b.o\nall: unix.o x.o\nclean:\n\trm -f *.o",
         {},
         "CONF: c.o | BASE: b.o unix.o x.o *.o",
         {}},
        {"continuation lines go to the group read last",
         "CONF= c.o\nBASE= a.o \\\n\tb.o\nOV1= d.o\n\te.o \\\n f.o",
         {},
         "CONF: c.o | BASE: a.o b.o | OV1: d.o e.o f.o",
         {}},
        {"indented # is no comment",
         "CONF= c.o\nBASE= b.o\n  # kept.o is read\n\t#x.o",
         {},
         "CONF: c.o | BASE: b.o kept.o #x.o",
         {}},
        {"nothing after the equals sign makes no group",
         "CONF= c.o\nBASE= b.o\nOV3=\nOV4==\n",
         {},
         "CONF: c.o | BASE: b.o",
         {}},
        {"only blanks, tabs and backslashes after the equals sign make an empty group",
         "CONF= c.o\nOV2= \t\\ \\\nOV3=\t\nOV4= a.o",
         {},
         "CONF: c.o | OV2: | OV3: | OV4: a.o",
         {}},
        {"group name is trimmed",
         "CONF= c.o\n BASE = b.o\n\tOV1\t=\td.o",
         {},
         "CONF: c.o | BASE: b.o | OV1: d.o",
         {}},
        {"text after a further equals sign is not read",
         "CONF= c.o\nOV1= a.o = b.o\nOV2==d.o",
         {},
         "CONF: c.o | OV1: a.o | OV2: d.o",
         {}},
        {"object words are those containing .o",
         "CONF= c.o\nBASE= ${X} b.o -lc x.ob z.O .o a.o\\d.o",
         {},
         "CONF: c.o | BASE: b.o x.ob .o a.o d.o",
         {}},
        {"repeated object words give one object file each",
         "CONF= c.o\nBASE= t.o t.o\nOV1= t.o",
         {},
         "CONF: c.o | BASE: t.o t.o | OV1: t.o",
         {}},
        {"repeated group lines give one group each",
         "CONF= c.o\nOV1= a.o\nOV1= b.o\nOV1= ",
         {},
         "CONF: c.o | OV1: a.o | OV1: b.o | OV1:",
         {}},
        {"control characters around the name are trimmed too",
         "CONF= c.o\n\x01OV1\x1f= a.o",
         {},
         "CONF: c.o | OV1: a.o",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMakefile makefile;
        ParseMakefile(makefile, SplitLines(c.Input));
        EXPECT_EQ(makefile.HeadLines, c.Head);
        EXPECT_EQ(fixture::Layout(makefile), c.Groups);
        EXPECT_EQ(makefile.TailLines, c.Tail);
        EXPECT_TRUE(ObjectFilesAreThoseOfTheGroups(makefile));
        EXPECT_EQ(makefile.Enlargement, 0);
    }
}

TEST(MakefileReaderTest, errors) {
    // Message is the whole error text; Head and Groups are what the model must still hold after
    // the error.
    struct Case {
        const char* Name;
        Text Input;
        const char* Message;
        TextLines Head;
        const char* Groups;
    };
    const char* const noOverlays = "no overlays in phase 2?";
    // In IDENT=-DCONF=x the text CONF= opens the section, and the same line is then read as a
    // group line whose name, IDENT, is refused. A line of three blanks is neither empty nor a
    // comment, so it is taken for a continuation and fails because there is no group to continue.
    const std::vector<Case> cases{
        {"CONF= with nothing after it", "h\nCONF=\nBASE= b.o", noOverlays, {"h"}, ""},
        {"blank line before the first group", "# CONF=\n   \nCONF= c.o", noOverlays, {}, ""},
        {"empty assignment before the first group", "#CONF=\nOV3=\nCONF= c.o", noOverlays, {}, ""},
        {"object names before the first group", "#CONF=\n\tx.o y.o\nCONF= c.o", noOverlays, {}, ""},
        {"another make variable in the section",
         "h\nCONF= c.o\nBASE= b.o\nCFLAGS= -O x.o\nOV1= a.o",
         "\"CFLAGS\" is not a valid overlay name!",
         {"h"},
         "CONF: c.o | BASE: b.o"},
        {"head line that merely contains CONF=",
         "IDENT=-DCONF=x\nCONF= c.o",
         "\"IDENT\" is not a valid overlay name!",
         {},
         ""},
        {"message holds the trimmed name",
         "CONF= c.o\n\t Base \t= b.o",
         "\"Base\" is not a valid overlay name!",
         {},
         "CONF: c.o"},
        {"KERNOBJ= in lower case is an ordinary group line",
         "CONF= c.o\nkernobj= ${CONF}",
         "\"kernobj\" is not a valid overlay name!",
         {},
         "CONF: c.o"},
        {"indented # with an equals sign is a group line",
         "CONF= c.o\n  # OV1= a.o",
         "\"# OV1\" is not a valid overlay name!",
         {},
         "CONF: c.o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMakefile makefile;
        // Old content that even a failed reading must remove: Clear runs before the first line is
        // looked at.
        makefile.HeadLines.push_back("earlier head");
        makefile.TailLines.push_back("earlier tail");
        makefile.Enlargement = 4200;

        // The reader catches the error and throws a TInputError made from it and the line's index;
        // the message must come through unchanged.
        EXPECT_EQ(MessageOf([&] { ParseMakefile(makefile, SplitLines(c.Input)); }), c.Message);
        // The earlier content is gone; what the lines before the failing one gave stays, and
        // nothing of the failing line.
        EXPECT_EQ(makefile.HeadLines, c.Head);
        // A bad name raises in the TOverlay constructor, before the group is appended, so the
        // layout ends with the last good group.
        EXPECT_EQ(fixture::Layout(makefile), c.Groups);
        EXPECT_TRUE(makefile.TailLines.empty());
        EXPECT_TRUE(ObjectFilesAreThoseOfTheGroups(makefile));
        EXPECT_EQ(makefile.Enlargement, 0);
    }
}

TEST(MakefileReaderTest, eachReadingStartsFromAnEmptyModel) {
    TMakefile makefile;
    ParseMakefile(makefile, SplitLines(Text("h\nCONF= c.o\nBASE= b.o\nKERNOBJ=\nt")));
    // Marks the old c.o, so that a file surviving into the second reading would show by its size:
    // the helper demands 0.
    makefile.ObjectFiles.front()->TextSize = 100;
    makefile.Enlargement = 4200;

    // This text has no head line and no KERNOBJ= line, so leftovers of the first reading would
    // show in both lists.
    ParseMakefile(makefile, SplitLines(Text("CONF= c.o\nOV1= d.o")));
    EXPECT_TRUE(makefile.HeadLines.empty());
    EXPECT_EQ(fixture::Layout(makefile), "CONF: c.o | OV1: d.o");
    EXPECT_TRUE(makefile.TailLines.empty());
    EXPECT_TRUE(ObjectFilesAreThoseOfTheGroups(makefile));
    EXPECT_EQ(makefile.Enlargement, 0);
}

TEST(MakefileReaderTest, millionCharacterLines) {
    // A group line whose object text is one word of a million characters, and a
    // continuation line of a million characters with 250000 object words.
    const Text longName = Text(1'000'000, 'k') + ".o";
    Text manyNames;
    // Four characters a turn, so 250000 turns make the million.
    for (int i = 0; i < 250'000; ++i)
        manyNames += "y.o ";
    // The third line holds no equals sign, so GroupWords gives the whole of it as the first word
    // and an empty second one, and its names go to OV1.
    const TextLines lines{"CONF= c.o", "OV1=\t" + longName, manyNames, "KERNOBJ="};

    TMakefile makefile;
    ParseMakefile(makefile, lines);

    EXPECT_EQ(std::ssize(makefile.Overlays), 2);
    const TOverlay& ov1 = *makefile.Overlays.back();
    EXPECT_EQ(std::ssize(ov1.ObjectFiles), 250'001);
    EXPECT_EQ(ov1.ObjectFiles.front()->Name, longName);
    EXPECT_EQ(ov1.ObjectFiles.back()->Name, "y.o");
    EXPECT_EQ(makefile.TailLines, TextLines{"KERNOBJ="});
}

TEST(MakefileReaderTest, pinLines) {
    struct Case {
        const char* Name;
        Text Line;
        TextLines Names;
        // Needed beside Names: a pin line without names and a line that is no pin line both
        // compare as an empty list below.
        bool IsPinLine;
    };
    const std::vector<Case> cases{
        {"plain", "# ovlpack: keep tty.o ufs_namei.o", {"tty.o", "ufs_namei.o"}, true},
        {"tabs and runs of blanks",
         "#\tovlpack:\t keep\ttty.o  \t ufs_namei.o \t",
         {"tty.o", "ufs_namei.o"},
         true},
        {"no blank after the number sign", "#ovlpack:keep tty.o", {"tty.o"}, true},
        {"no names", "# ovlpack: keep", {}, true},
        {"a word that begins with keep", "# ovlpack: keeper tty.o", {}, false},
        {"another word", "# ovlpack: move tty.o", {}, false},
        {"capital letters", "# Ovlpack: keep tty.o", {}, false},
        // As everywhere in a Makefile, a comment begins in the first column.
        {"blank before the number sign", " # ovlpack: keep tty.o", {}, false},
        {"ordinary comment", "# keep tty.o in BASE", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto read = PinLineNames(c.Line);
        EXPECT_EQ(read.has_value(), c.IsPinLine);
        EXPECT_EQ(read.value_or(TextLines{}), c.Names);
    }
}

TEST(MakefileReaderTest, pinsFromEveryPartOfTheMakefile) {
    TMakefile makefile;
    // The braced list becomes a temporary, so the overload that takes lines over runs, and a pin
    // line must give its names before it is moved into the model. tty.o is named in the head and
    // again in the section, but may be pinned only once.
    ParseMakefile(makefile,
                  {"# ovlpack: keep tty.o", "CONF=\tscb.o", "# an ordinary comment",
                   "# ovlpack: keep ufs_namei.o tty.o", "BASE=\tk.o tty.o \\", "\tufs_namei.o",
                   "KERNOBJ=${CONF} ${BASE}", "# ovlpack: keep ufs_fio.o"});
    // Each name once, in the order first named.
    EXPECT_EQ(makefile.Pins, (TextLines{"tty.o", "ufs_namei.o", "ufs_fio.o"}));
    // Head and tail keep their lines as ever; of the group section only the pin line stays.
    EXPECT_EQ(makefile.HeadLines, TextLines{"# ovlpack: keep tty.o"});
    EXPECT_EQ(makefile.TailLines.back(), "# ovlpack: keep ufs_fio.o");
    EXPECT_EQ(std::ssize(makefile.GroupSectionLines), 1);
    // The pin line stood between CONF and BASE, so one group had been read when it came.
    EXPECT_EQ(makefile.GroupSectionLines[0].AfterGroups, 1u);
    // ufs_fio.o is pinned in the tail but listed in no group; the other two pins are files of
    // BASE.
    EXPECT_EQ(UnknownPins(makefile), TextLines{"ufs_fio.o"});

    // Pins and kept section lines must go with the old model, or those of one Makefile would carry
    // over into the next.
    ParseMakefile(makefile, {"CONF=\tscb.o"});
    EXPECT_TRUE(makefile.Pins.empty());
    EXPECT_TRUE(makefile.GroupSectionLines.empty());
}
