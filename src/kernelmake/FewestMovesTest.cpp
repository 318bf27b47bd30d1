#include "FewestMoves.h"
#include "Examples.h"
#include "ExhaustivePacker.h"
#include "FewestMovesCheck.h"
#include "MakefileReader.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "PackChecks.h"
#include "Request.h"
#include "RequestSteps.h"
#include "SizeListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace fixture;

namespace {

/// The words of `text`, split at single spaces, empty words left out.
TextLines Words(const std::string& text) {
    TextLines words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return words;
}

/// The warnings about the packing itself: BASE too small or an empty overlay.
TextLines PackingWarnings(const TMakefile& makefile) {
    TextLines kinds;
    for (const TWarning& warning : CheckPackedMakefile(makefile, FullListing(makefile)))
        if (WarningKindName(warning.Kind) == "base-below-minimum" ||
            WarningKindName(warning.Kind) == "empty-overlay")
            kinds.emplace_back(WarningKindName(warning.Kind));
    return kinds;
}

/// The draws of the random kernels: what QRandomGenerator seeded with the same number draws,
/// its draws of a list's index (from 64 bits, for a count of the list's size type) included, so
/// that the kernels stay those drawn before.
class TKernelRandom {
public:
    explicit TKernelRandom(std::uint32_t seed) {
        std::seed_seq sequence{seed};
        engine_.seed(sequence);
    }

    /// A number from 0 up to `highest`, which it never reaches; `highest` above 0.
    int Bounded(int highest) {
        return int((std::uint64_t(engine_()) * std::uint32_t(highest)) >> 32);
    }

    /// A number from `lowest` up to `highest`, which it never reaches.
    int Bounded(int lowest, int highest) { return lowest + Bounded(highest - lowest); }

    /// An index into a list of `count` entries, `count` above 0: a 64-bit draw masked to the
    /// bits that `count` needs, drawn again while it is too large.
    std::ptrdiff_t Index(std::ptrdiff_t count) {
        const auto highest = std::uint64_t(count);
        const std::uint64_t mask = std::bit_ceil(highest) - 1;
        std::uint64_t value = 0;
        do {
            const std::uint64_t low = engine_();
            value = (low | (std::uint64_t(engine_()) << 32)) & mask;
        } while (value >= highest);
        return std::ptrdiff_t(value);
    }

private:
    std::mt19937 engine_;
};

/// A small random kernel near the limits: CONF, BASE and a few overlays, at most five object
/// files that may move, some of 0 bytes, some of one size, scb.o anywhere.
std::string RandomKernel(TKernelRandom& random, int& enlargement) {
    enlargement = random.Bounded(3000, 6000);
    std::vector<std::string> groups{"CONF: c.o=" + std::to_string(random.Bounded(4000))};
    std::string base = "BASE: k.o=" + std::to_string(random.Bounded(38000, 50000));
    std::vector<int> numbers{1, 2, 3, 4};
    std::vector<std::string> overlays;
    for (int count = random.Bounded(4); count > 0; --count) {
        const auto taken = numbers.begin() + random.Index(std::ssize(numbers));
        overlays.push_back("OV" + std::to_string(*taken) + ":");
        numbers.erase(taken);
    }
    const int files = random.Bounded(5);
    // Files of one size and as many functions, interchangeable in every group.
    const int common = random.Bounded(1000, 6000);
    const int commonSymbols = random.Bounded(3);
    for (int i = 0; i < files; ++i) {
        const int kind = random.Bounded(10);
        const int size = kind == 0   ? 0
                         : kind == 1 ? 64 * random.Bounded(1, 129)
                         : kind == 2 ? random.Bounded(8100, 9500)
                         : kind <= 4 ? common
                                     : random.Bounded(1, 8192);
        // Global functions that the linker gives thunks in BASE when the file is in an
        // overlay; at times more thunk bytes than text. A file without text has none.
        const int symbols = size == 0                ? 0
                            : kind == 3              ? commonSymbols
                            : random.Bounded(8) == 0 ? 40
                                                     : random.Bounded(6);
        const std::string file =
            " f" + std::to_string(i) + ".o=" + std::to_string(size) + ":" + std::to_string(symbols);
        const std::ptrdiff_t where = random.Index(std::ssize(overlays) + 1);
        if (where == std::ssize(overlays))
            base += file;
        else
            overlays[where] += file;
    }
    const int pinnedSize = random.Bounded(3) * 500;
    const int pinnedSymbols = pinnedSize > 0 ? random.Bounded(3) : 0;
    const std::string pinned =
        " scb.o=" + std::to_string(pinnedSize) + ":" + std::to_string(pinnedSymbols);
    const std::ptrdiff_t pinnedWhere = random.Index(std::ssize(overlays) + 2);
    if (pinnedWhere == 0)
        groups[0] += pinned;
    else if (pinnedWhere == 1)
        base += pinned;
    else
        overlays[pinnedWhere - 2] += pinned;
    groups.push_back(base);
    groups.insert(groups.end(), overlays.begin(), overlays.end());
    std::string kernel;
    for (const std::string& group : groups)
        kernel += (kernel.empty() ? "" : " | ") + group;
    return kernel;
}

} // namespace

TEST(FewestMovesTest, packs) {
    struct Row {
        const char* name;
        const char* groups;
        int enlargement;
        const char* expected; // the layout after packing
        int moves;
    };
    const std::vector<Row> rows{
        // BASE: 1000 + 40000 + 4200 = 45200 before; big.o fits into no overlay.
        {"file too big for an overlay goes to BASE",
         "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100", 4200,
         "CONF: scb.o | BASE: k.o big.o | OV1: a.o", 1},
        {"valid kernel stays as it is",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=8192 | OV2: b.o=1", 4200,
         "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o", 0},
        // OV2 is not defined: the one file of OV3 moves down and the new group follows the
        // others.
        {"empty overlay number filled",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=100 | OV3: b.o=8000 c.o=8000", 4200,
         "CONF: scb.o | BASE: k.o | OV1: a.o | OV3: b.o | OV2: c.o", 1},
        {"lone overlay file goes to BASE to close a gap",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: | OV2: a.o=100", 4200,
         "CONF: scb.o | BASE: k.o a.o | OV1: | OV2:", 1},
        {"defined empty overlay filled from above",
         "CONF: scb.o=1000 | BASE: k.o=52000 | OV1: | OV2: a.o=200", 4200,
         "CONF: scb.o | BASE: k.o | OV1: a.o | OV2:", 1},
        // BASE (57200) takes nothing more here. An overlay of 0-byte files counts as empty, and
        // 0-byte files never move.
        {"overlay of 0-byte files is empty",
         "CONF: scb.o=1000 | BASE: k.o=52000 | OV1: z.o=0 | OV2: a.o=200 z2.o=0", 4200,
         "CONF: scb.o | BASE: k.o | OV1: z.o a.o | OV2: z2.o", 1},
        {"only 0-byte overlays need nothing",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: z.o=0 | OV3: z2.o=0", 4200,
         "CONF: scb.o | BASE: k.o | OV1: z.o | OV3: z2.o", 0},
        // BASE is full (57344): both of OV1's files end its excess of 100; the larger one stays.
        {"tie: the smaller of two files that end the excess moves",
         "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=5092 b.o=200 c.o=3000", 4200,
         "CONF: scb.o | BASE: k.o | OV1: a.o c.o | OV2: b.o", 1},
        {"tie: of equal files the later one moves",
         "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=4100 b.o=4100", 4200,
         "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o", 1},
        {"tie: of equal destinations the lower number",
         "CONF: scb.o=1000 | BASE: k.o=52144 | OV1: a.o=8000 b.o=300 | OV3: c.o=7000 | "
         "OV2: d.o=7000",
         4200, "CONF: scb.o | BASE: k.o | OV1: a.o | OV3: c.o | OV2: d.o b.o", 1},
        // Two files must leave BASE (excess 3000); of the pairs that do it, the one that leaves
        // BASE largest wins (57280 with 2000 + 1100 against 57152 with 2000 + 1200).
        {"largest BASE among the fewest moves",
         "CONF: scb.o=1000 | BASE: k.o=49944 s.o=2000 t.o=1200 u.o=1100 v.o=900 | OV1:", 4200,
         "CONF: scb.o | BASE: k.o t.o v.o | OV1: s.o u.o", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile, row.groups, row.enlargement);
        const TStartLayout start = StartLayout(makefile);
        const TSearchResult result = PackFewestMoves(makefile);

        EXPECT_EQ(result.Outcome, TSearchOutcome::Proven);
        EXPECT_EQ(Layout(makefile), row.expected);
        EXPECT_EQ(result.Moves, row.moves);
        EXPECT_EQ(result.LowerBound, row.moves);
        EXPECT_EQ(MovesFrom(makefile, start), row.moves);
        EXPECT_EQ(FewestMovesFault(makefile, start), "");
        EXPECT_EQ(result.BaseAfter, makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)));
        EXPECT_EQ(PackingWarnings(makefile), TextLines{});
    }
}

TEST(FewestMovesTest, packsWhereTheRulesFallShort) {
    struct Row {
        const char* name;
        const char* groups;
        const char* byTheRules; // the rules' error, or the warning they leave
        const char* expected;
    };
    const std::vector<Row> rows{
        {"the rules stop with an error",
         "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100",
         "Can remove no more object files from overlay \"OV1\"?!",
         "CONF: scb.o | BASE: k.o big.o | OV1: a.o"},
        {"the rules leave BASE too small",
         "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: a.o=4000 b.o=3000", "base-below-minimum",
         "CONF: scb.o | BASE: k.o a.o | OV1: b.o"},
        {"the rules leave an empty overlay",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=100 | OV3: b.o=100", "empty-overlay",
         "CONF: scb.o | BASE: k.o b.o | OV1: a.o | OV3:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile rules;
        Build(rules, row.groups);
        const auto error = MessageOf([&] { PackOverlays(rules); });
        EXPECT_EQ(error == "<no error>" ? Joined(PackingWarnings(rules), " ") : std::string(error),
                  row.byTheRules);

        TMakefile makefile;
        Build(makefile, row.groups);
        const TStartLayout start = StartLayout(makefile);
        EXPECT_EQ(PackFewestMoves(makefile).Outcome, TSearchOutcome::Proven);
        EXPECT_EQ(Layout(makefile), row.expected);
        EXPECT_EQ(FewestMovesFault(makefile, start), "");
        EXPECT_EQ(PackingWarnings(makefile), TextLines{});
    }
}

TEST(FewestMovesTest, failsWithoutChangingTheModel) {
    struct Row {
        std::string name;
        std::string groups;
        std::string message; // of the error raised, or of the result Impossible
    };
    std::vector<Row> rows{
        // Proofs that no packing exists.
        {"BASE can never be large enough",
         "CONF: scb.o=1000 | BASE: k.o=30000 | OV1: a.o=8000 | OV2: b.o=5000",
         "No packing exists: BASE comes to at most 48256 bytes with every object file that may "
         "move in it, and it must be above 49152"},
        {"files too big for any overlay overflow BASE",
         "CONF: scb.o=1000 | BASE: k.o=45000 | OV1: big.o=8193 a.o=100",
         "No packing exists: CONF, the enlargement and the object files too big for any overlay "
         "(above 8192 bytes) make BASE 58432 bytes, above 57344"},
        {"scb.o overflows its overlay", "CONF: | BASE: k.o=46000 | OV1: scb.o=8200",
         "No packing exists: scb.o cannot leave OV1 and makes it 8256 bytes, above 8192"},
    };
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += " a" + std::to_string(i) + ".o=8000";
    rows.push_back({"the total does not fit",
                    "CONF: scb.o=1000 | BASE: k.o=50000 | OV1:" + sixteen + " b.o=5000",
                    "No packing exists: BASE and the overlays must hold 188200 bytes, CONF and "
                    "the enlargement counted, and together they hold at most 180224"});
    // 146 files of about 1000 bytes: an overlay holds 8 of them, BASE 24 beside CONF and the
    // enlargement, so 144 places for 146 files.
    std::string many = "CONF: scb.o=28644 | BASE:";
    for (int group = 0; group < 16; ++group) {
        if (group > 0)
            many += " | OV" + std::to_string(group) + ":";
        for (int i = group; i < 146; i += 16)
            many += " f" + std::to_string(i) + ".o=" + std::to_string(1000 + 2 * (i % 3 == 0));
    }
    rows.push_back({"too many files", many,
                    "No packing exists: 146 object files may move, and BASE has room for at most "
                    "24 of them and OV1 to OV15 together for at most 120"});
    // Every sum allows it, but OV1 must be used below scb.o's OV2 and only k.o could go.
    rows.push_back({"no way fits", "CONF: c.o=1000 | BASE: k.o=45000 | OV2: scb.o=100",
                    "No packing exists: no way of moving the object files keeps BASE above 49152 "
                    "bytes and within 57344, every overlay within 8192 and the used overlays "
                    "numbered from OV1 without gaps"});

    // Models that the search cannot take.
    for (const std::string name : {"OV16", "OV01", "OVX", "OV", "OV0"})
        rows.push_back({name, "CONF: scb.o=1 | BASE: k.o=50000 | " + name + ": a.o=1",
                        "Overlay \"" + name +
                            "\" cannot be packed with the fewest moves: only CONF, NCONF, BASE "
                            "and OV1 to OV15 can"});
    rows.push_back({"group named twice",
                    "CONF: scb.o=1 | BASE: k.o=50000 | OV1: a.o=1 | OV1: b.o=1",
                    "Overlay \"OV1\" is defined twice: the fewest-moves packing needs one group "
                    "of each name"});
    rows.push_back({"negative size", "CONF: scb.o=1 | BASE: k.o=50000 | OV1: a.o=-64",
                    "Object file \"a.o\" has a negative text size (-64): the fewest-moves packing "
                    "cannot take it"});
    rows.push_back(
        {"no scb.o", "CONF: c.o=1 | BASE: k.o=50000", "Object file \"scb.o\" not found"});
    rows.push_back({"no CONF", "BASE: scb.o=1 k.o=50000", "Overlay \"CONF\" not found"});
    rows.push_back({"no BASE", "CONF: scb.o=1 | OV1: k.o=5000", "Overlay \"BASE\" not found"});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile, std::string(row.groups));
        const auto before = Layout(makefile);
        TSearchResult result;
        const auto raised = MessageOf([&] { result = PackFewestMoves(makefile); });
        if (raised == "<no error>") {
            EXPECT_EQ(result.Outcome, TSearchOutcome::Impossible);
            EXPECT_EQ(result.Message, std::string(row.message));
            EXPECT_EQ(result.BaseAfter, result.BaseBefore);
        } else {
            EXPECT_EQ(raised, std::string(row.message));
        }
        EXPECT_EQ(Layout(makefile), before);
    }
}

TEST(FewestMovesTest, timeLimitGivesAValidUnprovenPacking) {
    // BASE is 20 KiB over its maximum with forty files of distinct sizes: many packings with
    // the fewest moves to look through. With no time at all the search stops at its first
    // node, the greedy packing stands in, and the first lower bound is all that is proven.
    std::string groups = "CONF: scb.o=1000 | BASE:";
    for (int i = 0; i < 40; ++i)
        groups += " b" + std::to_string(i) + ".o=" + std::to_string(1201 + 37 * i);
    for (int i = 1; i <= 6; ++i)
        groups += " | OV" + std::to_string(i) + ": o" + std::to_string(i) +
                  ".o=" + std::to_string(4000 + 311 * i);
    TMakefile makefile;
    Build(makefile, std::string(groups), 0);
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile, std::chrono::milliseconds(0));

    EXPECT_EQ(result.Outcome, TSearchOutcome::BestFound);
    EXPECT_EQ(FewestMovesFault(makefile, start), "");
    EXPECT_EQ(result.Moves, MovesFrom(makefile, start));
    EXPECT_GT(result.LowerBound, 0);
    EXPECT_LE(result.LowerBound, result.Moves);
    EXPECT_TRUE(std::string(result.Message).starts_with("Time ran out"))
        << std::string(result.Message);
    EXPECT_EQ(result.Gap, GapText(result.Moves, result.LowerBound));
}

TEST(FewestMovesTest, keptFilesStay) {
    struct Row {
        const char* name;
        const char* kept;
        const char* expected; // the layout after packing; empty: no packing exists
    };
    // BASE is 57700 bytes, 356 over: c.o leaves, or where it stays b.o, which leaves BASE
    // larger than a.o would.
    const std::vector<Row> rows{
        {"none kept", "", "CONF: scb.o | BASE: k.o a.o b.o | OV1: d.o c.o"},
        {"the best leaver kept", "c.o", "CONF: scb.o | BASE: k.o a.o c.o | OV1: d.o b.o"},
        {"every leaver kept", "a.o b.o c.o", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile,
              "CONF: scb.o=1000 | BASE: k.o=44000 a.o=4000 b.o=3500 c.o=1000 | OV1: d.o=100", 4200);
        const TextLines names = Words(row.kept);
        AddPins(makefile, names);
        const TSearchResult result = PackFewestMoves(makefile);

        if (std::string_view(row.expected).empty()) {
            EXPECT_EQ(result.Outcome, TSearchOutcome::Impossible);
            continue;
        }
        EXPECT_EQ(result.Outcome, TSearchOutcome::Proven);
        EXPECT_EQ(Layout(makefile), row.expected);
        for (const auto& name : names)
            EXPECT_FALSE(makefile.FindObjectFile(name, true)->Movable) << std::string(name);
    }
}

TEST(FewestMovesTest, gapText) {
    struct Row {
        const char* name;
        int moves; // -1: no packing found
        int lowerBound;
        const char* text;
    };
    const std::vector<Row> rows{
        {"a gap", 15, 11, "15 moves; at least 11 are needed"},
        {"one move", 1, 1, "1 move; at least 1 is needed"},
        {"no packing", -1, 11, "no packing found; at least 11 moves are needed"},
        {"no packing, one move", -1, 1, "no packing found; at least 1 move is needed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            GapText(row.moves < 0 ? std::nullopt : std::optional<int>(row.moves), row.lowerBound),
            row.text);
    }
}

TEST(FewestMovesTest, limitOfTheWholeRunSpentBeforeTheSearch) {
    // The run began long before the search: reading the inputs used up its limit, which the
    // message says, and the model stays as it was.
    TMakefile makefile;
    Build(makefile, "CONF: scb.o=1000 | BASE: a.o=50000 b.o=7000 | OV1: c.o=100", 0);
    const auto before = Layout(makefile);
    const auto started = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    const TSearchResult result =
        PackFewestMoves(makefile, std::chrono::milliseconds(1000), started);

    EXPECT_EQ(result.Outcome, TSearchOutcome::NoneFound);
    const std::string message = std::string(result.Message);
    EXPECT_TRUE(message.starts_with("No packing found in 1000 ms: reading the 4 object files "
                                    "and setting up the search took "))
        << message;
    EXPECT_TRUE(message.ends_with("the input is too large for this time limit")) << message;
    EXPECT_EQ(result.Gap, GapText(std::nullopt, result.LowerBound));
    EXPECT_EQ(Layout(makefile), before);
}

TEST(FewestMovesTest, hardShapes) {
    struct Row {
        const char* name;
        std::string groups;
        TSearchOutcome outcome;
        int moves; // for Proven
    };
    std::vector<Row> rows;

    // Only OV13 and OV14 are used and BASE is 3000 bytes over: OV1 ... OV12 must each get a
    // file, which a bound that waits for the files above to be decided does not see.
    std::string high = "CONF: c.o=3000 | BASE: scb.o=1000 k.o=9359";
    for (int i = 0; i < 10; ++i)
        high += " b" + std::to_string(i) + ".o=" + std::to_string(3500 + 173 * i);
    high += " | OV13:";
    for (int i = 0; i < 6; ++i)
        high += " p" + std::to_string(i) + ".o=" + std::to_string(600 + 97 * i);
    high += " | OV14:";
    for (int i = 0; i < 5; ++i)
        high += " q" + std::to_string(i) + ".o=" + std::to_string(700 + 89 * i);
    rows.push_back({"only high overlays used", high, TSearchOutcome::Proven, 12});

    // All fifteen overlays within 60 to 158 bytes of full and BASE 1200 bytes over: room must
    // be made by moves between the overlays, and the search stops with a packing in time.
    std::string full = "CONF: c.o=3000 | BASE: scb.o=1000 k.o=9844";
    for (int i = 0; i < 12; ++i)
        full += " b" + std::to_string(i) + ".o=" + std::to_string(2000 + 250 * i);
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        full += " | OV" + std::to_string(number) + ":";
        std::int64_t left = kOverlayMaxSize - 60 - (number * 37) % 99;
        for (int i = 0; left > 0; ++i) {
            const std::int64_t size =
                std::min<std::int64_t>(left, 300 + (number * 131 + i * 577) % 1500);
            full += " o" + std::to_string(number) + "_" + std::to_string(i) +
                    ".o=" + std::to_string(size);
            left -= size;
        }
    }
    rows.push_back({"every overlay nearly full", full, TSearchOutcome::BestFound, 0});

    // scb.o keeps OV12 in use, so OV1 ... OV11 need a file each, and BASE is then too small.
    std::string pinned = "CONF: c.o=3000 | BASE:";
    for (int i = 0; i < 12; ++i)
        pinned += " b" + std::to_string(i) + ".o=" + std::to_string(3000 + 127 * i);
    pinned += " | OV12: scb.o=1000";
    rows.push_back({"scb.o pinned high", pinned, TSearchOutcome::Impossible, 0});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        Build(makefile, std::string(row.groups));
        const TStartLayout start = StartLayout(makefile);
        // A proof ends the search as soon as it stands; the limit only keeps a slow machine (or
        // a sanitizer build) from turning a proof into a time-out. `make bench` times the shapes.
        const bool proof = row.outcome != TSearchOutcome::BestFound;
        const TSearchResult result =
            PackFewestMoves(makefile, proof ? std::chrono::seconds(60) : kDefaultSearchTime);

        switch (row.outcome) {
        case TSearchOutcome::Proven:
            EXPECT_EQ(result.Outcome, TSearchOutcome::Proven);
            EXPECT_EQ(result.Moves, row.moves);
            break;
        case TSearchOutcome::BestFound:
            // Proven would be welcome too; what matters is a packing.
            EXPECT_TRUE(result.Outcome == TSearchOutcome::BestFound ||
                        result.Outcome == TSearchOutcome::Proven);
            EXPECT_LE(result.LowerBound, result.Moves);
            break;
        default:
            EXPECT_EQ(result.Outcome, row.outcome);
            continue;
        }
        EXPECT_EQ(FewestMovesFault(makefile, start), "");
        EXPECT_EQ(MovesFrom(makefile, start), result.Moves);
    }
}

TEST(FewestMovesTest, hundredThousandMovableFiles) {
    constexpr int kFiles = 100000;
    std::string ones;
    ones.reserve(std::size_t(kFiles) * 12);
    for (int i = 0; i < kFiles; ++i)
        ones += " f" + std::to_string(i) + ".o=1";
    struct Row {
        const char* name;
        std::string base; // BASE and what stands beside it
        int lowerBound;
    };
    const std::vector<Row> rows{
        // Half the files must leave BASE, one byte each.
        {"half of BASE leaves",
         "CONF: c.o=" + std::to_string(kBaseMaxSize - 4200 - kFiles / 2) +
             " scb.o=0 | BASE:" + ones,
         kFiles / 2},
        // The rules fail on drv.o; only BASE can take it, and 9000 more files must leave for it.
        {"a driver too large for any overlay",
         "CONF: c.o=3000 | BASE: scb.o=1000" + ones.substr(0, ones.size() * 4 / 10) +
             " | OV1: drv.o=9000",
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The search keeps its own stack: no depth of files overflows the machine's.
        TMakefile makefile;
        Build(makefile, std::string(row.base));
        const TStartLayout start = StartLayout(makefile);
        const TSearchResult result = PackFewestMoves(makefile);

        EXPECT_TRUE(result.Outcome == TSearchOutcome::Proven ||
                    result.Outcome == TSearchOutcome::BestFound);
        EXPECT_EQ(FewestMovesFault(makefile, start), "");
        EXPECT_EQ(MovesFrom(makefile, start), result.Moves);
        EXPECT_GE(result.LowerBound, row.lowerBound);
        EXPECT_LE(result.LowerBound, result.Moves);
    }
}

TEST(FewestMovesTest, exampleKernel) {
    TMakefile makefile;
    ParseMakefile(makefile, SplitLines(ExampleText("Makefile")));
    ParseSizeListing(makefile, SplitLines(ExampleText("size.txt")));
    makefile.Enlargement = 4200;
    const TStartLayout start = StartLayout(makefile);
    const TSearchResult result = PackFewestMoves(makefile);

    EXPECT_EQ(result.Outcome, TSearchOutcome::Proven);
    EXPECT_EQ(result.BaseBefore, 58368);
    EXPECT_EQ(FewestMovesFault(makefile, start), "");
    EXPECT_EQ(PackingWarnings(makefile), TextLines{});
    // Two moves, as by the rules, but BASE ends full and the free OV6 is used: kern_descrip.o
    // goes there and kern_sig2.o of the over-full OV8 takes its place in BASE.
    EXPECT_EQ(result.Moves, 2);
    EXPECT_EQ(result.BaseAfter, 57344);
    EXPECT_EQ(makefile.FindOverlay("BASE", true)->ObjectFiles.back()->Name, "kern_sig2.o");
    const std::string layout = std::string(Layout(makefile));
    EXPECT_EQ(layout.substr(layout.rfind(" | ") + 3), "OV6: kern_descrip.o");
}

TEST(FewestMovesTest, agreesWithTryingEveryAssignment) {
    TKernelRandom random(2011);
    // Pins of their own, so that the kernels stay those of the rounds without them.
    TKernelRandom pinning(35);
    int packed = 0;
    for (int round = 0; round < 600; ++round) {
        int enlargement = 0;
        const std::string groups = RandomKernel(random, enlargement);
        // Every other round pins some of the files, scb.o and names of no group at times:
        // the optimum is then the one under the pins.
        TextLines pins;
        for (const char* name : {"f0.o", "f1.o", "f2.o", "f3.o", "f4.o", "scb.o"})
            if (round % 2 == 1 && pinning.Bounded(3) == 0)
                pins.push_back(name);
        TMakefile makefile;
        Build(makefile, std::string(groups), enlargement);
        makefile.Pins = pins;
        const TStartLayout start = StartLayout(makefile);
        const TSearchResult result = PackFewestMoves(makefile);
        TMakefile reference;
        Build(reference, std::string(groups), enlargement);
        reference.Pins = pins;
        const TExhaustiveAnswer expected = ExhaustivePack(reference);

        const std::string what = groups + " pins: " + Joined(pins, " ");
        ASSERT_EQ(result.Outcome,
                  expected.Found ? TSearchOutcome::Proven : TSearchOutcome::Impossible)
            << what;
        ASSERT_EQ(Layout(makefile), Layout(reference)) << what;
        if (!expected.Found)
            continue;
        ++packed;
        ASSERT_EQ(result.Moves, expected.Moves) << what;
        ASSERT_EQ(result.BaseAfter, expected.BaseEffective) << what;
        ASSERT_EQ(FewestMovesFault(makefile, start), "") << what;
        ASSERT_EQ(PackingWarnings(makefile), TextLines{}) << what;
    }
    // The kernels are near their limits: both outcomes come up often.
    EXPECT_GT(packed, 100);
    EXPECT_LT(packed, 550);
}

TEST(FewestMovesTest, pinnedFilesStayUnderBothStrategies) {
    struct Row {
        const char* name;
        std::string groups;
        const char* pins;
        const char* byTheRules; // the layout after packing, or the error
        std::string bySearch;   // the same; an error with a pinned file fixed ends with what the
                                // pins did
        const char* inTheWay;   // PinsInTheWay, where the rules fail
    };
    // BASE 57920, over by 576: a.o (the smallest that ends it, and the one that leaves BASE
    // largest) is pinned, so b.o leaves instead.
    const std::string base = "CONF: scb.o=1000 | BASE: k.o=50000 a.o=1200 b.o=1500 | OV1: x.o=100";
    // OV1 9024, over by 832. The rules take the smallest that ends it, the search the one
    // that fills BASE most.
    const std::string overlay = "CONF: scb.o=1000 | BASE: k.o=44000 | OV1: a.o=5000 b.o=4000";
    const std::vector<Row> rows{
        {"pinned in BASE: the next file leaves", base, "a.o",
         "CONF: scb.o | BASE: k.o a.o | OV1: x.o b.o", "CONF: scb.o | BASE: k.o a.o | OV1: x.o b.o",
         ""},
        {"a pin on an unknown file changes nothing", base, "nosuch.o",
         "CONF: scb.o | BASE: k.o b.o | OV1: x.o a.o", "CONF: scb.o | BASE: k.o b.o | OV1: x.o a.o",
         ""},
        {"pinned in an overlay, rules", overlay, "b.o",
         "CONF: scb.o | BASE: k.o | OV1: b.o | OV2: a.o", "CONF: scb.o | BASE: k.o a.o | OV1: b.o",
         ""},
        {"pinned in an overlay, search", overlay, "a.o",
         "CONF: scb.o | BASE: k.o | OV1: a.o | OV2: b.o", "CONF: scb.o | BASE: k.o b.o | OV1: a.o",
         ""},
        {"every file of the over-full overlay pinned", overlay, "a.o b.o",
         "Can remove no more object files from overlay \"OV1\"?!",
         "No packing exists: the object files that cannot leave OV1 make it 9024 bytes, above "
         "8192",
         "b.o"},
        // Without the pin the rules fail as well (big.o fits nowhere): no pin is in the way.
        // With it BASE cannot take big.o, and the search says what BASE then lacks.
        {"a file too big for any overlay pinned in one",
         "CONF: scb.o=1000 | BASE: k.o=40000 | OV1: big.o=9000 a.o=100", "big.o",
         "Can remove no more object files from overlay \"OV1\"?!",
         "No packing exists: BASE comes to at most 45312 bytes with every object file that may "
         "move in it, and it must be above 49152",
         ""},
        // BASE 57408: k.o fits into no overlay, and a.o, which would do, is pinned.
        {"the one file that could leave BASE pinned",
         "CONF: scb.o=1000 | BASE: k.o=51000 a.o=1200 | OV1: x.o=100", "a.o",
         "Can remove no more object files from overlay \"BASE\"?!",
         "No packing exists: CONF, the enlargement and the object files too big for any overlay "
         "(above 8192 bytes) make BASE 57408 bytes, above 57344",
         "a.o"},
    };
    const std::string pinnedSuffix = ", the pinned object files staying in their groups";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TextLines pinned = Words(row.pins);

        TMakefile rules;
        Build(rules, std::string(row.groups));
        rules.Pins = pinned;
        TMakefile asRead;
        CopyModel(rules, asRead);
        const auto error = MessageOf([&] { PackOverlays(rules); });
        EXPECT_EQ(error == "<no error>" ? std::string(Layout(rules)) : std::string(error),
                  row.byTheRules);
        if (error != "<no error>") {
            EXPECT_EQ(Joined(PinsInTheWay(asRead), " "), row.inTheWay);
        }

        TMakefile search;
        Build(search, std::string(row.groups));
        search.Pins = pinned;
        const TStartLayout start = StartLayout(search);
        const TSearchResult result = PackFewestMoves(search);
        if (result.Outcome == TSearchOutcome::Proven) {
            EXPECT_EQ(Layout(search), std::string(row.bySearch));
            EXPECT_EQ(FewestMovesFault(search, start), "");
        } else {
            EXPECT_EQ(result.Outcome, TSearchOutcome::Impossible);
            EXPECT_EQ(result.Message, std::string(row.bySearch + pinnedSuffix));
        }

        // A pin names every file of that name, and one of no group is a warning.
        for (const auto& name : pinned) {
            SCOPED_TRACE(std::string(name));
            const bool known = search.FindObjectFile(name, false) != nullptr;
            const std::vector<TWarning> warnings = CheckPackedMakefile(search, FullListing(search));
            const bool warned =
                std::any_of(warnings.begin(), warnings.end(), [&](const TWarning& warning) {
                    return warning.Kind == TWarningKind::UnknownPin &&
                           std::string(warning.Message).find(std::string(name)) !=
                               std::string::npos;
                });
            EXPECT_EQ(warned, !known);
        }
    }
}
