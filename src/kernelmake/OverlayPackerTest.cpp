#include "OverlayPacker.h"
#include "MakefileU.h"
#include "ModelFixture.h"
#include "ReferencePacker.h"
#include "TestRandom.h"
#include "WorkCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace fixture;

namespace {

/// A text as the engine holds it.
using Text = TextLines::value_type;

/// `text` (UTF-8) as the engine holds a text.
Text AsText(const std::string& text) {
    return Text(text);
}

TEST(OverlayPackerTest, workedExampleMovesIntoNewGroupAfterGap) {
    TMakefile makefile;
    Build(makefile, "CONF: conf.o=2800"
                    "| BASE: scb.o=3000 big.o=35660 mid.o=9000 s1.o=1984 s2.o=1984 "
                    "t.o=700"
                    "| OV1: a1.o=3000 a2.o=3000 a3.o=3000 a4.o=2500"
                    "| OV3: g.o=5000 h.o=1200");
    PackOverlays(makefile);

    EXPECT_EQ(Layout(makefile), "CONF: conf.o | BASE: scb.o big.o mid.o s2.o t.o | "
                                "OV1: a2.o a3.o | OV3: g.o h.o | OV2: s1.o a1.o a4.o");
    EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)), 57344);
    EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("OV1", true)), 6016);
    EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("OV2", true)), 7488);
}

TEST(OverlayPackerTest, workedExampleEndsWhenBaseHoldsNothingMovable) {
    TMakefile makefile;
    Build(makefile, "CONF: conf.o=2800 | BASE: scb.o=3000 huge.o=40000 k.o=9000 "
                    "m.o=1000 | OV1: x.o=4096");

    EXPECT_EQ(MessageOf([&] { PackOverlays(makefile); }),
              "Can remove no more object files from overlay \"BASE\"?!");
    // What was done before the error stays; the group that k.o did not fit was never added.
    EXPECT_EQ(Layout(makefile), "CONF: conf.o | BASE: scb.o huge.o k.o | OV1: x.o m.o");
    EXPECT_FALSE(makefile.FindObjectFile("k.o", true)->Movable);
    EXPECT_FALSE(makefile.FindObjectFile("huge.o", true)->Movable);
    EXPECT_TRUE(makefile.FindObjectFile("m.o", true)->Movable);
}

TEST(OverlayPackerTest, packs) {
    struct Row {
        const char* name;
        const char* groups;
        int enlargement;
        const char* expected; // the layout after packing, or the error's message
    };
    const std::vector<Row> rows{
        // BASE: 3000 + 50144 + 200 conf + 4000 enlargement = 57344 exactly.
        {"base at its maximum stays", "CONF: c.o=200 | BASE: scb.o=3000 k.o=50144 | OV1:", 4000,
         "CONF: c.o | BASE: scb.o k.o | OV1:"},
        {"overlay at its maximum stays", "CONF: | BASE: scb.o=100 | OV1: a.o=8000 b.o=192", 0,
         "CONF: | BASE: scb.o | OV1: a.o b.o"},
        // OV1 is 64 over; b.o (64) must go. OV2 holds 8128: 8128 + 64 = 8192 is no fit.
        {"destination reaching its maximum exactly is passed over",
         "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=64 | OV2: c.o=8128", 0,
         "CONF: | BASE: scb.o | OV1: a.o | OV2: c.o | OV3: b.o"},
        // OV2 holds 8064 + 64 = 8128 < 8192: it fits.
        {"destination one block below its maximum takes it",
         "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=64 | OV2: c.o=8064", 0,
         "CONF: | BASE: scb.o | OV1: a.o | OV2: c.o b.o"},
        {"8191 bytes still fit into a new group", "CONF: | BASE: scb.o=100 | OV1: a.o=8191 b.o=100",
         0, "CONF: | BASE: scb.o | OV1: b.o | OV2: a.o"},
        // The larger a.o is chosen first, fits nowhere, and stays; then b.o goes.
        {"8192 bytes fit no overlay and stay", "CONF: | BASE: scb.o=100 | OV1: a.o=8192 b.o=4000",
         0, "CONF: | BASE: scb.o | OV1: a.o | OV2: b.o"},
        {"only an unmovable file left", "CONF: | BASE: scb.o=100 | OV1: a.o=9000", 0,
         "Can remove no more object files from overlay \"OV1\"?!"},
        {"scb.o never moves", "CONF: | BASE: scb.o=60000 | OV1:", 0,
         "Can remove no more object files from overlay \"BASE\"?!"},
        // BASE 57408 is 64 over; p.o (64) and q.o (64) qualify; the first wins.
        {"tie goes to the first file", "CONF: | BASE: scb.o=57280 p.o=64 q.o=64 | OV1:", 0,
         "CONF: | BASE: scb.o q.o | OV1: p.o"},
        // BASE 57408 is 64 over: big.o (960) and small.o (64) both qualify; small.o wins.
        {"smallest candidate wins", "CONF: | BASE: scb.o=56384 big.o=960 small.o=64 | OV1:", 0,
         "CONF: | BASE: scb.o big.o | OV1: small.o"},
        // 57408, 64 over: x.o leaves exactly the minimum of 49152 and goes to the second BASE;
        // y.o would leave 49151. Files this large fit only into a group with BASE's limits.
        {"base kept at exactly its minimum", "CONF: | BASE: scb.o=40895 y.o=8257 x.o=8256 | BASE:",
         0, "CONF: | BASE: scb.o y.o | BASE: x.o"},
        {"CONF and NCONF neither give nor take",
         "CONF: c.o=9000 | NCONF: n.o=9000 | OV1: scb.o=100 a.o=8000 b.o=300 | NCONF:", 0,
         "CONF: c.o | NCONF: n.o | OV1: scb.o a.o | NCONF: | OV2: b.o"},
        {"earlier groups are never destinations", "CONF: | OV1: | BASE: scb.o=100 a.o=57300", 0,
         "Can remove no more object files from overlay \"BASE\"?!"},
        {"new group fills the lowest free number and goes last",
         "CONF: | BASE: scb.o=100 | OV1: a.o=5000 b.o=4000 | OV3: c.o=6000", 0,
         "CONF: | BASE: scb.o | OV1: a.o | OV3: c.o | OV2: b.o"},
        {"file of size 0 is taken only when nothing is larger",
         "CONF: | BASE: scb.o=100 | OV1: z.o=0 a.o=9000", 0,
         "Can remove no more object files from overlay \"OV1\"?!"},
        {"without scb.o nothing moves", "CONF: | BASE: a.o=90000", 0,
         "Object file \"scb.o\" not found"},
        {"base needs CONF", "BASE: scb.o=100", 0, "Overlay \"CONF\" not found"},
        {"no name left for a file that no later group takes",
         "CONF: | BASE: scb.o=100 | OV1: a.o=8000 b.o=1000 | OV2: p.o=8000 | OV3: p.o=8000 "
         "| OV4: p.o=8000 | OV5: p.o=8000 | OV6: p.o=8000 | OV7: p.o=8000 | OV8: p.o=8000 "
         "| OV9: p.o=8000 | OV10: p.o=8000 | OV11: p.o=8000 | OV12: p.o=8000 "
         "| OV13: p.o=8000 | OV14: p.o=8000 | OV15: p.o=8000",
         0, "Could not create new overlay name"},
        {"name taken before the fit test",
         "CONF: | BASE: scb.o=100 | OV1: a.o=9000 | OV2: | OV3: | OV4: | OV5: | OV6: | OV7: "
         "| OV8: | OV9: | OV10: | OV11: | OV12: | OV13: | OV14: | OV15:",
         0, "Could not create new overlay name"},
        {"model without groups", "", 0, "Object file \"scb.o\" not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        if (!std::string_view(row.groups).empty())
            Build(makefile, row.groups, row.enlargement);
        const auto error = MessageOf([&] { PackOverlays(makefile); });
        if (std::string_view(row.expected).find(':') != std::string_view::npos) {
            EXPECT_EQ(error, "<no error>");
            EXPECT_EQ(Layout(makefile), row.expected);
        } else {
            EXPECT_EQ(error, row.expected);
        }
    }
}

TEST(OverlayPackerTest, sumsBeyond32BitsNeverWrap) {
    // In 32 bits these sums wrap to a small or negative number and the group looks empty.
    TMakefile makefile;
    Build(makefile, "CONF: | BASE: scb.o=100 | OV1: a.o=2147483647 b.o=2147483647");
    const TOverlay& overlay = *makefile.FindOverlay("OV1", true);
    EXPECT_EQ(overlay.SumOfSizes(), std::int64_t{4294967294});
    EXPECT_GT(makefile.EffectiveSize(overlay), overlay.MaxSize);
    EXPECT_EQ(MessageOf([&] { PackOverlays(makefile); }),
              "Can remove no more object files from overlay \"OV1\"?!");

    Build(makefile, "CONF: c.o=2147483647 | BASE: scb.o=2147483647", 2147483647);
    EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)),
              std::int64_t{6442450944});
}

TEST(OverlayPackerTest, packedModelKeepsItsInvariants) {
    TMakefile makefile;
    Build(makefile, "CONF: conf.o=2800 | BASE: scb.o=3000 a.o=20000 b.o=20000 "
                    "c.o=5000 d.o=3000 e.o=2000 f.o=1500 | OV1: g.o=7000 h.o=3000 "
                    "| OV2: i.o=100 | OV4: j.o=7900 k.o=500 l.o=10");
    std::vector<TObjectFile*> order;
    std::unordered_map<const TObjectFile*, std::size_t> startGroup;
    for (std::size_t g = 0; g < makefile.Overlays.size(); ++g)
        for (TObjectFile* objectFile : makefile.Overlays[g]->ObjectFiles)
            startGroup.emplace(objectFile, g);
    for (const auto& objectFile : makefile.ObjectFiles)
        order.push_back(objectFile.get());

    PackOverlays(makefile);

    std::unordered_map<const TObjectFile*, int> seen;
    for (std::size_t g = 0; g < makefile.Overlays.size(); ++g) {
        const TOverlay& overlay = *makefile.Overlays[g];
        if (overlay.Packable) {
            EXPECT_LE(makefile.EffectiveSize(overlay), overlay.MaxSize)
                << testing::PrintToString(overlay.Name);
        }
        for (const TObjectFile* objectFile : overlay.ObjectFiles) {
            ++seen[objectFile];
            EXPECT_GE(g, startGroup[objectFile]);
        }
    }
    EXPECT_EQ(seen.size(), order.size());
    for (const auto& entry : seen)
        EXPECT_EQ(entry.second, 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(makefile.ObjectFiles[i].get(), order[i]);
}

TEST(OverlayPackerTest, secondRunMovesNothing) {
    TMakefile makefile;
    Build(makefile, "CONF: conf.o=2800 | BASE: scb.o=3000 big.o=35660 mid.o=9000 "
                    "s1.o=1984 s2.o=1984 t.o=700 | OV1: a1.o=3000 a2.o=3000 "
                    "a3.o=3000 a4.o=2500 | OV3: g.o=5000 h.o=1200");
    PackOverlays(makefile);
    const auto packed = Layout(makefile);
    PackOverlays(makefile);
    EXPECT_EQ(Layout(makefile), packed);
}

TEST(OverlayPackerTest, packsLikeOneMoveAtATime) {
    // Random kernels near their limits, some of them impossible to pack: the packer's result,
    // flags and error are those of the plain way, every time.
    TTestRandom random(1969);
    const std::array<const char*, 9> names{"CONF", "BASE", "NCONF", "OV1", "OV2",
                                           "OV3",  "OV5",  "OV9",   "OV15"};
    for (int run = 0; run < 2000; ++run) {
        // Now and then without CONF up front, so that BASE may have none to be measured with.
        std::string groups = random.Bounded(4) == 0 ? "OV7" : "CONF";
        groups.append(": scb.o=").append(std::to_string(random.Bounded(4000)));
        const int count = random.Bounded(1, 9);
        for (int g = 0; g < count; ++g) {
            groups.append(" | ").append(names[std::size_t(random.Bounded(int(names.size())))]);
            groups += ':';
            const int files = random.Bounded(12);
            for (int f = 0; f < files; ++f) {
                // Mostly small files, some large, some empty or negative, some equal.
                const int kind = random.Bounded(10);
                const int size = kind == 0   ? 0
                                 : kind == 1 ? -random.Bounded(300)
                                 : kind == 2 ? 1024
                                 : kind < 5  ? random.Bounded(4000, 30000)
                                             : random.Bounded(1, 5000);
                groups.append(" f").append(std::to_string(random.Bounded(30)));
                groups.append(".o=").append(std::to_string(size));
            }
        }
        const int enlargement = random.Bounded(-500, 9000);
        SCOPED_TRACE(groups);
        TMakefile packed;
        TMakefile reference;
        Build(packed, AsText(groups), enlargement);
        Build(reference, AsText(groups), enlargement);
        const auto packedError = MessageOf([&] { PackOverlays(packed); });
        const auto referenceError = MessageOf([&] { ReferencePack(reference); });
        ASSERT_EQ(packedError, referenceError);
        ASSERT_EQ(PackedState(packed), PackedState(reference));
    }
}

/// `count` groups "NAME: <file>.o=<size> ...", each file named after its group's number.
std::string Groups(int count, const std::string& name, const std::vector<int>& sizes,
                   int first = 0) {
    std::string groups;
    for (int g = first; g < first + count; ++g) {
        groups.append(" | ").append(name).append(":");
        for (std::size_t f = 0; f < sizes.size(); ++f)
            groups.append(" g")
                .append(std::to_string(g))
                .append("f")
                .append(std::to_string(f))
                .append(".o=")
                .append(std::to_string(sizes[f]));
    }
    return groups;
}

/// The least n with 2^n >= value.
std::int64_t Log2(std::int64_t value) {
    std::int64_t bits = 0;
    while ((std::int64_t(1) << bits) < value)
        ++bits;
    return bits;
}

TEST(OverlayPackerTest, workGrowsWithTheInputNotItsSquare) {
    // Scanning the later groups one by one, or looking every name up again for every file
    // that fits nowhere, costs the number of groups for every file; the packer does neither.
    const std::string head = "CONF: conf.o=100 | BASE: scb.o=1000";
    struct Row {
        const char* name;
        std::string groups;
        const char* error;
    };
    const std::vector<Row> rows{
        // Each over-full group sends its 4000-byte file past all the others to an empty group.
        {"spill far behind", head + Groups(1500, "OV1", {5000, 4000}) + Groups(750, "OV2", {}),
         "<no error>"},
        // BASE groups with too little room for the files stand in the way.
        {"spill past BASE groups",
         head + Groups(500, "OV1", {5000, 4000}) + Groups(500, "BASE", {50000}, 500) +
             Groups(500, "OV1", {5000, 4000}, 1000) + Groups(750, "OV2", {}, 1500),
         "<no error>"},
        // The scan that would reach a BASE group without a CONF group to measure it raises
        // there, after the moves that found room before it.
        {"BASE far behind, no CONF",
         "OV9: scb.o=0" + Groups(500, "OV1", {5000, 4000}) + Groups(100, "OV2", {}, 500) +
             Groups(500, "OV1", {5000, 4000}, 600) + Groups(1, "BASE", {100}, 1100) +
             Groups(500, "OV2", {}, 1101),
         "Overlay \"CONF\" not found"},
        // Files too large for any overlay, chosen one after the other, each asking for a new
        // name.
        {"files that fit nowhere",
         "CONF: conf.o=100 scb.o=0" + Groups(1, "BASE", std::vector<int>(400, 8192)) +
             Groups(1000, "OV8", {8000}),
         "Can remove no more object files from overlay \"BASE\"?!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile packed;
        TMakefile reference;
        Build(packed, AsText(row.groups));
        Build(reference, AsText(row.groups));
        const std::int64_t groupCount = std::ssize(packed.Overlays);
        const std::int64_t fileCount = std::ssize(packed.ObjectFiles);
        std::int64_t destinationSteps = 0;
        std::int64_t overlaysCompared = 0;
        {
            const TWorkCounter work(packed);
            EXPECT_EQ(MessageOf([&] { PackOverlays(packed); }), row.error);
            destinationSteps = work[TWork::DestinationSteps];
            overlaysCompared = work[TWork::OverlaysCompared];
        }
        EXPECT_EQ(MessageOf([&] { ReferencePack(reference); }), row.error);
        EXPECT_EQ(PackedState(packed), PackedState(reference));

        // Every file is chosen at most once; each search climbs and descends a tree of the
        // groups.
        const std::int64_t appended = std::ssize(packed.Overlays) - groupCount;
        EXPECT_GT(destinationSteps, 0);
        EXPECT_LE(destinationSteps, fileCount * 2 * (Log2(groupCount + 16) + 2));
        // One lookup of CONF, and the fifteen names once per appended group and once more.
        EXPECT_LE(overlaysCompared, (appended + 2) * kMaxOverlayNumber * groupCount);
    }
}

TEST(OverlayPackerTest, chooseObjectToMovePrefersSmallestThenLargest) {
    struct Row {
        const char* name;
        const char* groups;
        const char* chosen; // of the last group
    };
    const std::vector<Row> rows{
        // The first three rows: OV1 effective 8512, 320 over; the third 12544, 4352 over.
        {"pass 1: smallest reaching the excess", "OV1: a.o=3000 b.o=320 c.o=400 d.o=4792", "b.o"},
        {"pass 1: equal to the excess is enough", "OV1: a.o=8192 b.o=320", "b.o"},
        {"pass 2: largest, first of equal ones", "OV1: a.o=3000 b.o=3500 c.o=3500 d.o=2500", "b.o"},
        {"pass 2 ignores unmovable files", "OV1: scb.o=9000 b.o=10", "b.o"},
        {"nothing movable", "OV1: scb.o=9000", ""},
        // BASE 57408, 64 over: x.o leaves exactly the minimum of 49152, y.o one byte less.
        {"base kept at exactly its minimum", "CONF: | BASE: scb.o=40895 y.o=8257 x.o=8256", "x.o"},
        // BASE 57472, 128 over: big.o would leave 48064, below the minimum; pass 2 takes it.
        {"pass 2 when every large enough file would cut below the minimum",
         "CONF: | BASE: scb.o=48000 big.o=9408 t.o=10", "big.o"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile, row.groups);
        for (const auto& objectFile : makefile.ObjectFiles)
            objectFile->Movable = objectFile->Name != "scb.o";
        const TObjectFile* choice = ReferenceChoice(makefile, *makefile.Overlays.back());
        EXPECT_EQ(choice ? choice->Name : Text(), row.chosen);
    }
}

TEST(OverlayPackerTest, newOverlayNameTakesLowestFreeNumber) {
    TMakefile makefile;
    Build(makefile, "CONF: | OV1: | OV3: | OV10:");
    EXPECT_EQ(NewOverlayName(makefile), "OV2");
    // Names are compared exactly: "OV02" does not take the place of "OV2".
    Build(makefile, "OV1: | OV02:");
    EXPECT_EQ(NewOverlayName(makefile), "OV2");
}

TEST(OverlayPackerTest, moveObjectFileRefusesInconsistentCalls) {
    TMakefile makefile;
    Build(makefile, "OV1: a.o=1 a.o=2 | OV2: b.o=3");
    TOverlay& ov1 = *makefile.Overlays[0];
    TOverlay& ov2 = *makefile.Overlays[1];
    TObjectFile* b = ov2.ObjectFiles.front();

    EXPECT_EQ(MessageOf([&] { MoveObjectFile(b, ov1, ov2); }),
              "objectfile \"b.o\" not in overlay \"OV1\"");
    EXPECT_EQ(MessageOf([&] { MoveObjectFile(b, ov2, ov2); }),
              "objectfile \"b.o\" already in overlay \"OV2\"");
    EXPECT_EQ(Layout(makefile), "OV1: a.o a.o | OV2: b.o");

    // Membership is by identity: of two files named a.o only the one given moves.
    TObjectFile* second = ov1.ObjectFiles[1];
    MoveObjectFile(second, ov1, ov2);
    EXPECT_EQ(Layout(makefile), "OV1: a.o | OV2: b.o a.o");
    EXPECT_EQ(ov2.ObjectFiles.back(), second);
}

} // namespace
