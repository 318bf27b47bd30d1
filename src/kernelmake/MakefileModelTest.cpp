/*
 * Checks the in-memory model of a kernel Makefile: which group names it takes, how sizes add up
 * and round to 64, how lookups choose among duplicates, and how moving a file changes the base.
 * Models are mostly built by the helper AddGroup; the linker test parses a one-line description
 * through the fixture instead. Each test owns its model, so none depends on another having run.
 * Sizes are computed at the time of the call, which lets the tests change files, groups or the
 * enlargement and simply measure again. Expected values are worked out by hand rather than taken
 * from the code under test.
 */
#include "Exception.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "ReferencePacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

/// The engine's text, whichever type holds it.
using Text = TextLines::value_type;

/// Appends a group named `name` to `makefile` with one new object file per size, named after
/// the group in lower case and the file's place in it: "conf0.o", "conf1.o" ...
TOverlay& AddGroup(TMakefile& makefile, const char* name,
                   const std::vector<std::int32_t>& sizes = {}) {
    // The list holds pointers, so the returned reference stays valid when later groups make the
    // list grow. A name that the constructor refuses raises before anything is appended.
    makefile.Overlays.push_back(std::make_unique<TOverlay>(name));
    TOverlay& overlay = *makefile.Overlays.back();
    std::string lowerName = name;
    // The cast keeps a negative char out of std::tolower, where it would be undefined behaviour.
    for (char& c : lowerName)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const std::int32_t size : sizes) {
        // The number is the group's file count before the append. It restarts in each group, so
        // two groups of the same name get object files of the same names.
        const std::string objectName =
            lowerName + std::to_string(std::ssize(overlay.ObjectFiles)) + ".o";
        makefile.AddObjectFile(overlay, objectName, size);
    }
    return overlay;
}

// The largest size a file can hold here; adding just two of them overflows 32 bits, which shows
// whether sums are kept in 64.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

} // namespace

// Follows the base size through one move. The part of the enlargement that is not thunks is fixed
// when the model is read, while the thunks are counted again from the files now in overlays. In
// the first case the enlargement 4220 holds 5 * 8 = 40 bytes of thunks, so the constant is 4180;
// moving k.o with its 4 symbols into OV1 makes the thunks 9 * 8 = 72.
TEST(MakefileModelTest, linkerBase) {
    struct Case {
        const char* Name;
        const char* Groups;
        int Enlargement;
        // The object file that moves and the group it joins.
        const char* File;
        const char* To;
        std::int64_t Before;
        std::int64_t After;
        std::int64_t ThunkBytesAfter;
    };
    // ld.c adds THUNKSIZ (8) per global text symbol of an overlay module to the base text, and
    // only then rounds the base up to 64.
    const char* const kernel = "CONF: conf.o=1000 | BASE: scb.o=52000 k.o=820:4 | "
                               "OV1: x.o=100 a.o=2000:5 | OV2: y.o=100";
    // The second case lands one byte past a multiple of 64: 52000 + 1000 + (4313 - 40) + 72 =
    // 57345, which rounds to 57408. Rounding before adding the thunks would give another result.
    const std::vector<Case> cases{
        // 52000 + 1000 + (4220 - 40) + 40 + 32 = 57252.
        {"BASE to overlay: -text + 8g, rounded after the thunks (57252 -> 57280)", kernel, 4220,
         "k.o", "OV1", 58048, 57280, 72},
        {"BASE to overlay: 57345 -> 57408", kernel, 4313, "k.o", "OV2", 58176, 57408, 72},
        // 52820 + 1000 + 4160 + 0 = 57980 after; before 52820 + 1000 + 4160 + 40 = 58020.
        {"overlay to BASE: +text - 8g", kernel, 4200, "a.o", "BASE", 58048, 60032, 0},
        {"overlay to overlay: the base stays", kernel, 4200, "a.o", "OV2", 58048, 58048, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMakefile makefile;
        fixture::Build(makefile, c.Groups, c.Enlargement);
        const TOverlay& base = *makefile.FindOverlay("BASE", true);
        // The layout as read measures the typed enlargement: K = enlargement - thunks as read.
        EXPECT_EQ(makefile.ThunkBytes(), 40);
        // Holds before and after the move: a move may change the thunks but not this constant.
        EXPECT_EQ(makefile.BaseConstant(), c.Enlargement - 40);
        EXPECT_EQ(makefile.EffectiveSize(base), c.Before);

        TObjectFile* objectFile = makefile.FindObjectFile(c.File, true);
        // MoveObjectFile needs the source group, so the groups are searched for the one that holds
        // the file. The break matters: after k.o goes from BASE to OV1, the loop would otherwise
        // meet it again in OV1 and move it from that group to itself.
        for (const auto& overlay : makefile.Overlays)
            if (std::find(overlay->ObjectFiles.begin(), overlay->ObjectFiles.end(), objectFile) !=
                overlay->ObjectFiles.end()) {
                MoveObjectFile(objectFile, *overlay, *makefile.FindOverlay(c.To, true));
                break;
            }
        EXPECT_EQ(makefile.ThunkBytes(), c.ThunkBytesAfter);
        EXPECT_EQ(makefile.BaseConstant(), c.Enlargement - 40);
        EXPECT_EQ(makefile.EffectiveSize(base), c.After);
    }
}

// Everything but the name is derived by the constructor from the name alone. A group with Number 0
// can still be a packable overlay, so the number must not be used to tell overlays from other
// groups.
TEST(MakefileModelTest, sizeRules) {
    struct Case {
        const char* Name;
        const char* GroupName;
        TGroupKind Kind;
        int Number;
        bool Packable;
        std::int32_t MinSize;
        std::int32_t MaxSize;
    };
    const auto overlay = TGroupKind::Overlay;
    const std::vector<Case> cases{
        {"CONF", "CONF", TGroupKind::Conf, 0, false, 0, 0},
        {"NCONF", "NCONF", TGroupKind::NConf, 0, false, 0, 0},
        {"BASE", "BASE", TGroupKind::Base, 0, true, 49152, 57344},
        {"OV alone", "OV", overlay, 0, true, 0, 8192},
        {"OV1", "OV1", overlay, 1, true, 0, 8192},
        {"OV9", "OV9", overlay, 9, true, 0, 8192},
        {"OV15", "OV15", overlay, 15, true, 0, 8192},
        // The size rules take every name after "OV"; only OV1 ... OV15 have a number.
        {"number above 15", "OV16", overlay, 0, true, 0, 8192},
        {"OV0", "OV0", overlay, 0, true, 0, 8192},
        {"leading zero", "OV01", overlay, 0, true, 0, 8192},
        {"three digits", "OV100", overlay, 0, true, 0, 8192},
        {"digit and letter", "OV1x", overlay, 0, true, 0, 8192},
        {"anything after OV", "OVERLAY x", overlay, 0, true, 0, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOverlay group(c.GroupName);
        EXPECT_EQ(group.Name, c.GroupName);
        EXPECT_EQ(group.Kind, c.Kind);
        EXPECT_EQ(group.Number, c.Number);
        EXPECT_EQ(group.Packable, c.Packable);
        EXPECT_EQ(group.MinSize, c.MinSize);
        EXPECT_EQ(group.MaxSize, c.MaxSize);
    }
}

// Names are compared exactly, with no trimming and no change of case. Only the OV prefix leaves
// room for more text; CONF, NCONF and BASE must match as a whole.
TEST(MakefileModelTest, refusedNames) {
    struct Case {
        const char* Name;
        Text GroupName;
    };
    const std::vector<Case> cases{
        {"empty", ""},
        {"one letter", "O"},
        {"BASE in mixed case", "Base"},
        {"BASE in lower case", "base"},
        {"conf in lower case", "conf"},
        {"lower-case ov", "ov1"},
        {"Ov", "Ov1"},
        {"oV", "oV1"},
        {"CONF with a trailing blank", "CONF "},
        {"BASE with a leading blank", " BASE"},
        {"OV after a blank", " OV1"},
        {"CONF with a digit", "CONF1"},
        {"BASE with a letter", "BASEX"},
        {"NCONF with a letter", "NCONFS"},
        {"another make variable", "KERNOBJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The message quotes the refused name unchanged, blanks included. GroupName is a Text and
        // not a char pointer so that this expression joins strings.
        EXPECT_EQ(MessageOf([&] { TOverlay overlay(c.GroupName); }),
                  "\"" + c.GroupName + "\" is not a valid overlay name!");
    }
}

TEST(MakefileModelTest, sumOfSizes) {
    TMakefile makefile;
    EXPECT_EQ(AddGroup(makefile, "OV1").SumOfSizes(), 0);
    // A negative size is added like any other: 100 + 28 - 8 = 120.
    EXPECT_EQ(AddGroup(makefile, "OV2", {100, 28, -8}).SumOfSizes(), 120);

    // The sum is not rounded and has nothing added, not even for BASE.
    AddGroup(makefile, "CONF", {3000});
    makefile.Enlargement = 4200;
    EXPECT_EQ(AddGroup(makefile, "BASE", {1}).SumOfSizes(), 1);

    // Two of the largest text sizes do not wrap around.
    TOverlay& big = AddGroup(makefile, "OV3", {kMaxInt, kMaxInt});
    // 2 * 2147483647 = 4294967294, and the next multiple of 64 is 4294967296, already past the
    // unsigned 32-bit range.
    EXPECT_EQ(big.SumOfSizes(), 4294967294);
    EXPECT_EQ(makefile.EffectiveSize(big), 4294967296);
}

// The expected values follow (sum + 63) / 64 * 64 with a division that drops the fraction. For
// -126 that is -63 / 64 = 0, for -127 it is -64 / 64 = -1 and so -64. An arithmetic shift or a bit
// mask would round -126 to -64 instead.
TEST(MakefileModelTest, effectiveSizeOfAGroup) {
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Sizes;
        std::int64_t Effective;
    };
    const std::vector<Case> cases{
        {"empty", {}, 0},
        {"1", {1}, 64},
        {"63", {63}, 64},
        {"64", {64}, 64},
        {"65", {65}, 128},
        {"57345", {57345}, 57408},
        {"sum of several", {8000, 100, 92}, 8192},
        // Negative sums round towards zero.
        {"-1", {-1}, 0},
        {"-126", {-126}, 0},
        {"-127", {-127}, -64},
        {"-128", {-128}, -64},
        {"-200", {-200}, -128},
        {"largest text size", {kMaxInt}, 2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* name : {"OV1", "CONF", "NCONF"}) {
            SCOPED_TRACE(name);
            TMakefile makefile;
            // Not zero on purpose: if the enlargement leaked into a group other than BASE, each
            // expected size would be off.
            makefile.Enlargement = 4200;
            const TOverlay& overlay = AddGroup(makefile, name, c.Sizes);
            EXPECT_EQ(makefile.EffectiveSize(overlay), c.Effective);
        }
    }
}

// BASE, CONF and the enlargement are added first and rounded once. In the first case 50000 + 3000
// + 4200 = 57200 gives 57216; rounding the three parts separately would give 50048 + 3008 + 4224 =
// 57280.
TEST(MakefileModelTest, effectiveSizeOfBase) {
    struct Case {
        const char* Name;
        std::vector<std::int32_t> BaseSizes;
        std::vector<std::int32_t> ConfSizes;
        std::int32_t Enlargement;
        std::int64_t Effective;
    };
    const std::vector<Case> cases{
        {"kernel that nearly fits", {30000, 20000}, {3000}, 4200, 57216},
        {"all empty", {}, {}, 0, 0},
        {"CONF alone counts", {}, {1}, 0, 64},
        {"enlargement alone counts", {}, {}, 65, 128},
        {"negative enlargement -1", {}, {}, -1, 0},
        {"negative enlargement -127", {}, {}, -127, -64},
        {"negative enlargement -200", {}, {}, -200, -128},
        {"enlargement below the sums", {100}, {20}, -50, 128},
        // 3 * 2147483647 = 6442450941, rounded up to 6442450944.
        {"largest numbers do not wrap", {kMaxInt}, {kMaxInt}, kMaxInt, 6442450944},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMakefile makefile;
        // Added even when it has no files, since measuring BASE raises without a CONF group.
        AddGroup(makefile, "CONF", c.ConfSizes);
        const TOverlay& base = AddGroup(makefile, "BASE", c.BaseSizes);
        makefile.Enlargement = c.Enlargement;
        EXPECT_EQ(makefile.EffectiveSize(base), c.Effective);
    }
}

TEST(MakefileModelTest, onlyBaseGetsConfAndEnlargement) {
    TMakefile makefile;
    makefile.Enlargement = 4200;
    const TOverlay& conf = AddGroup(makefile, "CONF", {3000});
    const TOverlay& nconf = AddGroup(makefile, "NCONF", {5000});
    const TOverlay& base = AddGroup(makefile, "BASE", {100});
    const TOverlay& ov1 = AddGroup(makefile, "OV1", {100});

    EXPECT_EQ(makefile.EffectiveSize(conf), 3008);
    EXPECT_EQ(makefile.EffectiveSize(nconf), 5056);
    // 100 + 3000 + 4200 = 7300: NCONF is not part of it.
    EXPECT_EQ(makefile.EffectiveSize(base), 7360);
    EXPECT_EQ(makefile.EffectiveSize(ov1), 128);
}

// With two CONF groups the later one counts alone, and it may stand after BASE: 1000 + 24 = 1024.
// Taking the first would give 6016, taking both 6080.
TEST(MakefileModelTest, baseAddsTheLastConfGroup) {
    TMakefile makefile;
    AddGroup(makefile, "CONF", {5000});
    const TOverlay& base = AddGroup(makefile, "BASE", {1000});
    AddGroup(makefile, "CONF", {24});
    EXPECT_EQ(makefile.EffectiveSize(base), 1024);
}

TEST(MakefileModelTest, effectiveSizeOfBaseNeedsConf) {
    TMakefile makefile;
    const TOverlay& base = AddGroup(makefile, "BASE", {100});
    const TOverlay& nconf = AddGroup(makefile, "NCONF", {100});
    const TOverlay& ov1 = AddGroup(makefile, "OV1", {100});

    // A missing CONF is an error and not a size of zero, so callers must have the group in place
    // before they measure BASE.
    EXPECT_EQ(MessageOf([&] { makefile.EffectiveSize(base); }), "Overlay \"CONF\" not found");
    // No other group needs CONF.
    EXPECT_EQ(makefile.EffectiveSize(nconf), 128);
    EXPECT_EQ(makefile.EffectiveSize(ov1), 128);
}

TEST(MakefileModelTest, effectiveSizeOfAGroupOutsideTheList) {
    // The packer measures a new group before it keeps it.
    TMakefile makefile;
    AddGroup(makefile, "CONF", {40});
    makefile.Enlargement = 10;
    TObjectFile objectFile;
    objectFile.TextSize = 500;

    // The group is never added to the makefile, so its own files and kind must be enough to
    // measure it. Groups do not own their files, which is why a local object can be listed here.
    TOverlay candidate("OV2");
    candidate.ObjectFiles.push_back(&objectFile);
    EXPECT_EQ(makefile.EffectiveSize(candidate), 512);

    // 500 + 40 + 10 = 550.
    TOverlay base("BASE");
    // CONF and the enlargement still come from the makefile, though this BASE is not in its list.
    base.ObjectFiles.push_back(&objectFile);
    EXPECT_EQ(makefile.EffectiveSize(base), 576);
}

TEST(MakefileModelTest, sizesAreNeverCached) {
    TMakefile makefile;
    TOverlay& conf = AddGroup(makefile, "CONF", {100});
    TOverlay& base = AddGroup(makefile, "BASE", {100});
    TOverlay& ov1 = AddGroup(makefile, "OV1", {100});
    EXPECT_EQ(makefile.EffectiveSize(base), 256);
    EXPECT_EQ(ov1.SumOfSizes(), 100);

    // Changes an input behind the model's back, with no call that could refresh a stored total:
    // 100 + 200 + 60 = 360 rounds to 384.
    conf.ObjectFiles.front()->TextSize = 200;
    makefile.Enlargement = 60;
    EXPECT_EQ(makefile.EffectiveSize(base), 384);

    // Moving a file as the packer does shows at once in both groups.
    TObjectFile* moved = base.ObjectFiles.front();
    // The pointer is taken out before the erase, which drops the group's only reference to the
    // file. BASE then keeps 200 + 60 = 260, rounded to 320.
    base.ObjectFiles.erase(base.ObjectFiles.begin());
    ov1.ObjectFiles.push_back(moved);
    EXPECT_EQ(makefile.EffectiveSize(base), 320);
    EXPECT_EQ(ov1.SumOfSizes(), 200);
    EXPECT_EQ(makefile.EffectiveSize(ov1), 256);
}

TEST(MakefileModelTest, lookupsReturnTheLastMatch) {
    TMakefile makefile;
    AddGroup(makefile, "CONF");
    TOverlay& first = AddGroup(makefile, "OV1");
    TOverlay& base = AddGroup(makefile, "BASE");
    TOverlay& second = AddGroup(makefile, "OV1");
    TObjectFile* firstTty = makefile.AddObjectFile(second, "tty.o", 1);
    makefile.AddObjectFile(base, "kern_clock.o", 2);
    // Added last but to the earlier of the two OV1 groups, so a search that walked the groups in
    // order would end at the other tty.o.
    TObjectFile* lastTty = makefile.AddObjectFile(first, "tty.o", 3);

    EXPECT_EQ(makefile.FindOverlay("OV1", true), &second);
    EXPECT_EQ(makefile.FindOverlay("OV1", false), &second);
    EXPECT_EQ(makefile.FindOverlay("BASE", true), &base);
    // By kind, the same answers and the same error as by the kind's one name.
    TOverlay& lastBase = AddGroup(makefile, "BASE");
    EXPECT_EQ(makefile.FindGroup(TGroupKind::Base, true), &lastBase);
    EXPECT_EQ(makefile.FindGroup(TGroupKind::Conf, true), makefile.Overlays.front().get());
    EXPECT_EQ(makefile.FindGroup(TGroupKind::NConf, false), nullptr);
    EXPECT_EQ(MessageOf([&] { makefile.FindGroup(TGroupKind::NConf, true); }),
              "Overlay \"NCONF\" not found");
    // The makefile's own list decides, not the group the file is in.
    EXPECT_EQ(makefile.FindObjectFile("tty.o", true), lastTty);
    EXPECT_EQ(makefile.FindObjectFile("tty.o", false), lastTty);
    // Equal names must give separate objects, or the two checks above would prove nothing.
    EXPECT_NE(firstTty, lastTty);
}

TEST(MakefileModelTest, lookupsCompareNamesExactly) {
    struct Case {
        const char* Name;
        Text LookedFor;
    };
    const std::vector<Case> cases{
        {"lower case", "base"},
        {"trailing blank", "BASE "},
        {"prefix of a name", "BAS"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMakefile makefile;
        TOverlay& base = AddGroup(makefile, "BASE");
        // A file with the group's name lets one set of near misses test both lookups.
        makefile.AddObjectFile(base, "BASE");
        const auto groups = std::ssize(makefile.Overlays);

        EXPECT_EQ(makefile.FindOverlay(c.LookedFor, false), nullptr);
        EXPECT_EQ(makefile.FindObjectFile(c.LookedFor, false), nullptr);
        EXPECT_EQ(MessageOf([&] { makefile.FindOverlay(c.LookedFor, true); }),
                  "Overlay \"" + c.LookedFor + "\" not found");
        EXPECT_EQ(MessageOf([&] { makefile.FindObjectFile(c.LookedFor, true); }),
                  "Object file \"" + c.LookedFor + "\" not found");
        // A failed lookup changes nothing.
        EXPECT_EQ(std::ssize(makefile.Overlays), groups);
        EXPECT_EQ(makefile.FindOverlay("BASE", true), &base);
    }
}

TEST(MakefileModelTest, clearEmptiesTheModel) {
    TMakefile makefile;
    // Clearing a model that was never filled must work too.
    makefile.Clear();
    EXPECT_TRUE(makefile.Overlays.empty());

    makefile.HeadLines.push_back("# head");
    makefile.HeadLines.push_back("");
    makefile.TailLines.push_back("KERNOBJ=");
    AddGroup(makefile, "CONF", {1});
    AddGroup(makefile, "BASE", {2, 3});
    makefile.Enlargement = 4200;

    // The model owns its groups, so references that AddGroup returned before this call must not be
    // used after it.
    makefile.Clear();
    EXPECT_TRUE(makefile.HeadLines.empty());
    EXPECT_TRUE(makefile.TailLines.empty());
    EXPECT_TRUE(makefile.Overlays.empty());
    EXPECT_TRUE(makefile.ObjectFiles.empty());
    EXPECT_EQ(makefile.Enlargement, 0);
    // The lookups must find nothing, rather than return a pointer to a destroyed group or file.
    EXPECT_EQ(makefile.FindOverlay("BASE", false), nullptr);
    EXPECT_EQ(makefile.FindObjectFile("base0.o", false), nullptr);

    // The model can be filled again after Clear.
    const TOverlay& ov1 = AddGroup(makefile, "OV1", {64});
    EXPECT_EQ(makefile.EffectiveSize(ov1), 64);
}
