#include "Request.h"

#include "Examples.h"
#include "FewestMoves.h"
#include "MakefileReader.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "ReferencePacker.h"
#include "RequestSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The engine's text type.
using Text = TextLines::value_type;

/// The lines of `text` as the engine splits them.
TextLines Lines(const std::string& text) {
    return SplitLines(text);
}

/// The published case (comp.bugs.2bsd, 1996): `size unix` gave a base of 58304; kern_subr.o
/// (820 bytes, 4 global functions) and ufs_dsort.o (272 bytes, 1) are to move into OV2.
constexpr const char* kPublishedMakefile = "CONF=\tscb.o conf.o\n"
                                           "BASE=\tbig.o kern_subr.o ufs_dsort.o\n"
                                           "OV1=\ta.o\n"
                                           "OV2=\tb.o\n"
                                           "KERNOBJ=\t${CONF} ${BASE} ${OV1} ${OV2}\n";

/// The unix line of PublishedListing.
constexpr std::string_view kPublishedUnixLine =
    "58304\t7000\t40000\t0\t0\tunix\ttotal text: 65344\n"
    "\toverlays: 4032,3008\n";

std::string PublishedListing(bool withSymbols) {
    std::string listing = "text\tdata\tbss\tdec\thex\n"
                          "1000\t0\t0\t0\t0\tscb.o\n"
                          "2000\t0\t0\t0\t0\tconf.o\n"
                          "50000\t0\t0\t0\t0\tbig.o\n"
                          "820\t0\t0\t0\t0\tkern_subr.o\n"
                          "272\t0\t0\t0\t0\tufs_dsort.o\n"
                          "4000\t0\t0\t0\t0\ta.o\n"
                          "3000\t0\t0\t0\t0\tb.o\n";
    listing += kPublishedUnixLine;
    if (withSymbols)
        listing += "kern_subr.o:000000 T _copystr\nkern_subr.o:000040 T _uiomove\n"
                   "kern_subr.o:000200 T _ureadc\nkern_subr.o:000300 T _uwritec\n"
                   "kern_subr.o:       U _copyin\nufs_dsort.o:000000 T _disksort\n"
                   "a.o:000000 T _a1\na.o:000010 T _a2\nb.o:000000 T _b1\n";
    return listing;
}

/// The request of the published case with `unixLines` in place of its unix line.
TRequest PublishedRequest(bool withSymbols, const std::string& unixLines) {
    std::string listing = PublishedListing(withSymbols);
    listing.replace(listing.find(kPublishedUnixLine), kPublishedUnixLine.size(), unixLines);
    TRequest request;
    request.MakefileLines = Lines(kPublishedMakefile);
    request.ListingLines = Lines(listing);
    request.EnlargementText = "4200";
    return request;
}

/// The messages of the listing-mismatch warnings of `summary`.
TextLines Mismatches(const TPackSummary& summary) {
    TextLines messages;
    for (const TWarning& warning : summary.Warnings)
        if (warning.Kind == TWarningKind::ListingMismatch)
            messages.push_back(warning.Message);
    return messages;
}

/// The lines of the example file `name`.
TextLines ExampleLines(const char* name) {
    return SplitLines(ExampleText(name));
}

TRequest ExampleRequest(TPackStrategy strategy) {
    TRequest request;
    request.MakefileLines = ExampleLines("Makefile");
    request.ListingLines = ExampleLines("size-nm.txt");
    request.EnlargementText = "4200";
    request.Pack.Strategy = strategy;
    return request;
}

// Small kernels where the rules and the search part ways. In the first, OV1 holds a file too big
// for any overlay and BASE has room for it; in the second, BASE stays at or below 49152 bytes,
// which the kernel refuses, and the rules move nothing; in the third, k.o (9000 bytes) fits no
// overlay and overflows BASE, so no packing exists.
const std::string kHintSizes = "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n";
const std::string kTooBigMakefile = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\n";
const std::string kTooBigSizes = kHintSizes + "34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n";
const std::string kSmallBaseMakefile = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\n";
const std::string kSmallBaseSizes = kHintSizes + "34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n";
const std::string kStuckMakefile = "CONF=\tconf.o\nBASE=\tscb.o huge.o k.o m.o\nOV1=\tx.o\n";
const std::string kStuckSizes = kHintSizes + "40000 0 0 0 0 huge.o\n9000 0 0 0 0 k.o\n"
                                             "1000 0 0 0 0 m.o\n4096 0 0 0 0 x.o\n";

TextLines WarningKinds(const TPackSummary& summary) {
    TextLines kinds;
    for (const TWarning& warning : summary.Warnings)
        kinds.emplace_back(WarningKindName(warning.Kind));
    return kinds;
}

/// Moves kern_subr.o and ufs_dsort.o from BASE into OV2, as the published case did.
void MovePublishedFiles(TMakefile& makefile) {
    TOverlay& base = *makefile.FindOverlay("BASE", true);
    TOverlay& ov2 = *makefile.FindOverlay("OV2", true);
    for (const char* name : {"kern_subr.o", "ufs_dsort.o"})
        MoveObjectFile(makefile.FindObjectFile(name, true), base, ov2);
}

} // namespace

TEST(RequestTest, publishedCase) {
    struct Row {
        const char* name;
        bool withSymbols;
        std::int64_t after;
    };
    // 58304 - 1092 = 57212 by the text sizes alone, rounded 57216; with the five thunks
    // (40 bytes) 57252, which the linker rounds to 57280.
    const std::vector<Row> rows{
        {"unix line and nm lines: the linker's figure", true, 57280},
        {"unix line alone: the text-only figure", false, 57216},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        const auto model = ReadRequestInputs(makefile, Lines(kPublishedMakefile),
                                             Lines(PublishedListing(row.withSymbols)), "4200")
                               .Base;
        EXPECT_EQ(model.UnixText, std::optional<std::int64_t>(58304));
        EXPECT_EQ(model.SymbolsKnown, row.withSymbols);
        EXPECT_FALSE(model.Mismatch);
        // The typed 4200 gives way to what the unix line measures: 58304 - 54092.
        EXPECT_EQ(makefile.Enlargement, 58304 - 54092);
        // The layout as read comes out at exactly the unix line's text.
        EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)), 58304);

        MovePublishedFiles(makefile);
        EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)), row.after);
    }
}

TEST(RequestTest, enlargementKeepsItsMeaningWithoutTheUnixLine) {
    // Without the unix line the typed enlargement is what unix is larger than BASE+CONF for the
    // Makefile as it is: K is the enlargement less the thunks as read (a.o and b.o: 24 bytes).
    std::string listing = PublishedListing(true);
    listing.erase(listing.find(kPublishedUnixLine), kPublishedUnixLine.size());
    TMakefile makefile;
    const auto model =
        ReadRequestInputs(makefile, Lines(kPublishedMakefile), Lines(listing), "4200").Base;
    EXPECT_FALSE(model.UnixText);
    EXPECT_TRUE(model.Linker);
    EXPECT_EQ(makefile.Enlargement, 4200);
    EXPECT_EQ(makefile.ThunkBytesAsRead, 24);
    EXPECT_EQ(makefile.BaseConstant(), 4176);
    // 54092 + 4200 = 58292, rounded 58304.
    EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)), 58304);
}

TEST(RequestTest, etextMakesTheBaseExact) {
    struct Row {
        const char* name;
        bool withUnixLine;
        std::string etextLine;
        // The enlargement that the request measures, and BASE once kern_subr.o and ufs_dsort.o
        // are in OV2: the text moves out (1092 bytes), five thunks come in (40 bytes).
        int enlargement;
        std::int64_t after;
        int setAside;
    };
    const std::vector<Row> rows{
        // _etext 58250: 58250 + 24 thunks = 58274, linked 58304 as the unix line says. The
        // constant is 58250 - 54092 = 4158, so the packed base is 58250 - 1092 + 64 = 57222,
        // linked 57280.
        {"unix line and _etext: exact", true, "157200 T _main\n161612 T _etext\n", 4182, 57280, 0},
        {"_etext without the unix line: exact too", false, "161612 T _etext\n", 4182, 57280, 0},
        // _etext 58220 also links to 58304, but the packed base is 57192: linked 57216, where
        // the unix line alone must assume the 64 bytes above.
        {"a lower _etext of the same unix line: 64 bytes less", true, "161554 T _etext\n", 4152,
         57216, 0},
        {"the unix line alone: the safe figure", true, "", 4212, 57280, 0},
        // 58400 + 24 gives 58432, not the unix line's 58304: not of one link.
        {"_etext of another link: neither is used", true, "162040 T _etext\n", 4200, 57280, 1},
        {"_etext of the unix block named otherwise: not this kernel's", true,
         "\nnetnix:\n161554 T _etext\n", 4212, 57280, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TRequest request = PublishedRequest(
            true, (row.withUnixLine ? std::string(kPublishedUnixLine) : "") + row.etextLine);
        TMakefile makefile;
        const auto model = ReadRequestInputs(makefile, request.MakefileLines, request.ListingLines,
                                             request.EnlargementText)
                               .Base;
        EXPECT_EQ(std::ssize(model.SetAside), row.setAside);
        EXPECT_EQ(makefile.Enlargement, row.enlargement);
        MovePublishedFiles(makefile);
        EXPECT_EQ(makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)), row.after);
    }
}

TEST(RequestTest, impossibleUnixLinesAreSetAside) {
    struct Row {
        const char* name;
        const char* unixLine;
        // The reason given; empty where the line is of this link and replaces the enlargement.
        std::string reason;
    };
    const std::vector<Row> rows{
        {"of this link", "58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n", ""},
        {"below the object files' own sum",
         "50048 0 0 0 0 unix total text: 57088\n\toverlays: 4032,3008\n",
         "its base text 50048 is less than CONF, BASE and the thunks as read (54116)"},
        {"negative", "-64 0 0 0 0 unix total text: 6976\n\toverlays: 4032,3008\n",
         "its base text -64 is not a 16-bit figure that size prints"},
        {"above 65535", "65536 0 0 0 0 unix total text: 72576\n\toverlays: 4032,3008\n",
         "its base text 65536 is not a 16-bit figure that size prints"},
        {"not a multiple of 64", "58306 0 0 0 0 unix total text: 65346\n\toverlays: 4032,3008\n",
         "its base text 58306 is not a multiple of 64, as ld writes it"},
        {"total text not the base and the overlays",
         "58304 0 0 0 0 unix total text: 65000\n\toverlays: 4032,3008\n",
         "its total text 65000 is not the base 58304 plus the overlays 7040"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        const TRequestResult result = RunRequest(makefile, PublishedRequest(true, row.unixLine));
        const TextLines mismatches = Mismatches(result.Summary);
        if (row.reason.empty()) {
            EXPECT_EQ(mismatches, TextLines{});
            EXPECT_EQ(result.Generate.Base.UnixText, std::optional<std::int64_t>(58304));
            continue;
        }
        EXPECT_EQ(mismatches,
                  TextLines{std::string("the unix line cannot be of this link: " + row.reason +
                                        "; the enlargement typed is used instead")});
        EXPECT_FALSE(result.Generate.Base.UnixText);
        // The constant is never negative: the typed enlargement stands.
        EXPECT_EQ(result.Summary.Enlargement, 4200);
    }
}

namespace {

/// The message of a size listing's line `line` that has `word` where a number was expected.
std::string NotANumber(int line, const std::string& word, const std::string& what) {
    return "line " + std::to_string(line) + " of the size listing has \"" + word + "\" where " +
           what + " was expected, a whole number";
}

} // namespace

TEST(RequestTest, unreadableNumbersRaiseWhereTheyAreUsed) {
    struct Row {
        const char* name;
        const char* unixLine;
        const char* enlargement;
        std::string message;
    };
    const std::vector<Row> rows{
        {"base text", "58x04 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n", "4200",
         NotANumber(9, "58x04", "the base text of unix")},
        {"total text", "58304 0 0 0 0 unix total text: 65x44\n\toverlays: 4032,3008\n", "4200",
         NotANumber(9, "65x44", "the total text of unix")},
        // With the total, the sum of the overlays meets the word first; without it, the
        // comparison with the layout as read.
        {"overlay size with the total",
         "58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,30x8\n", "4200",
         NotANumber(10, "30x8", "an overlay size")},
        {"overlay size without the total",
         "58304 0 0 0 0 unix total text:\n\toverlays: 4032,30x8\n", "4200",
         NotANumber(10, "30x8", "the size of OV2")},
        {"an empty overlay size", "58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,,3008\n",
         "4200", NotANumber(10, "", "an overlay size")},
        // The enlargement is read before the base is measured.
        {"enlargement first", "58x04 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n",
         "42x", "''42x'' ist kein gültiger Integer-Wert"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRequest request = PublishedRequest(true, row.unixLine);
        request.EnlargementText = row.enlargement;
        TMakefile makefile;
        EXPECT_EQ(MessageOf([&] { RunRequest(makefile, request); }), std::string(row.message));
    }
}

TEST(RequestTest, severalExecutables) {
    const std::string unixLine = "58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n";
    const std::string oldLine = "58368 0 0 0 0 unix.old total text: 65408\n\toverlays: 4032,3008\n";
    struct Row {
        const char* name;
        std::string executables;
        std::int64_t unixText; // -1 where the request is refused
        // The listing-mismatch message; or, where the request is refused, the error's.
        std::string message;
    };
    const std::vector<Row> rows{
        {"figures that agree count once",
         unixLine + "text data bss dec hex\n58304 0 0 0 0 total text: 65344\n"
                    "\toverlays: 4032,3008\n",
         58304, ""},
        {"size *.o; size unix: the line without a name",
         "text data bss dec hex\n58304 0 0 0 0 total text: 65344\n\toverlays: 4032,3008\n", 58304,
         ""},
        {"unix wins over unix.old", oldLine + unixLine, 58304,
         "the size listing gives other overlaid executables besides unix (unix.old): their "
         "figures are not used"},
        {"none is unix: refused", oldLine + "58304 0 0 0 0 netnix total text: 65344\n", -1,
         "the size listing gives overlaid executables of different figures (unix.old, netnix) "
         "and none of them is unix: give the size line of the kernel just linked only"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TRequest request = PublishedRequest(false, row.executables);
        TMakefile makefile;
        if (row.unixText < 0) {
            EXPECT_EQ(MessageOf([&] { RunRequest(makefile, request); }), std::string(row.message));
            continue;
        }
        const TRequestResult result = RunRequest(makefile, request);
        EXPECT_EQ(result.Generate.Base.UnixText, std::optional<std::int64_t>(row.unixText));
        const TextLines kinds = WarningKinds(result.Summary);
        EXPECT_TRUE(std::find(kinds.begin(), kinds.end(), Text("unlisted-object")) == kinds.end())
            << testing::PrintToString(kinds);
        EXPECT_EQ(Mismatches(result.Summary),
                  row.message.empty() ? TextLines{} : TextLines{std::string(row.message)});
    }
}

TEST(RequestTest, linkerWarnings) {
    const std::string header = "text data bss dec hex\n2000 0 0 0 0 conf.o\n"
                               "50000 0 0 0 0 big.o\n3000 0 0 0 0 k.o\n"
                               "4000 0 0 0 0 a.o\n";
    struct Row {
        const char* name;
        std::string listing;
        TextLines messages;
    };
    const std::vector<Row> rows{
        {"unix line without nm lines",
         header + "59200 0 0 0 0 unix total text: 63232\n\toverlays: 4032\n",
         {"the size listing has the unix line but no nm lines: BASE is measured 4200 bytes "
          "larger than BASE+CONF as read, and moves out of BASE are counted without their "
          "thunks (add the output of nm -go *.o)"}},
        {"overlays line of another link",
         header + "59200 0 0 0 0 unix total text: 63360\n\toverlays: 4032,128\n"
                  "a.o:000000 T _a\nk.o:000000 T _k\n",
         {"the unix line and the Makefile are not from the same link: OV2 is 128 bytes in the "
          "overlays line and 0 in the Makefile"}},
        {"moved file without nm line, stale nm file",
         header + "a.o:000000 T _a\nold.o:000000 T _old\nvers.o:000000 D _v\n",
         {"the nm lines do not list k.o, which moved to OV1: its thunks are counted as 0",
          "the nm lines list old.o, which no group of the Makefile lists (a stale listing?)"}},
        // After grep ' T ' a file without global functions has no nm line: k.o has none.
        {"nm lines of type T only: a moved file without functions",
         header + "a.o:000000 T _a\n",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRequest request;
        request.MakefileLines = Lines("CONF=\tscb.o conf.o\nBASE=\tbig.o k.o\nOV1=\ta.o\n");
        request.ListingLines = Lines(row.listing);
        request.EnlargementText = "4200";
        TMakefile makefile;
        const TRequestResult result = RunRequest(makefile, request);
        TextLines linker;
        for (const TWarning& warning : result.Summary.Warnings)
            if (WarningKindName(warning.Kind) == "thunks-unknown" ||
                WarningKindName(warning.Kind) == "listing-mismatch" ||
                WarningKindName(warning.Kind) == "no-symbols" ||
                WarningKindName(warning.Kind) == "stale-symbols")
                linker.push_back(warning.Message);
        EXPECT_EQ(linker, row.messages);
    }
}

TEST(RequestTest, withoutLinkerLinesTheEnlargementModelRuns) {
    TRequest request = ExampleRequest(TPackStrategy::Rules);
    request.ListingLines = ExampleLines("size.txt");
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, request);
    EXPECT_FALSE(result.Generate.Base.Linker);
    EXPECT_EQ(makefile.BaseConstant(), 4200);
    EXPECT_EQ(makefile.ThunkBytes(), 0);
    EXPECT_EQ(BaseModelText(result.Summary), "");
    // The inherited text, spelt as it always was.
    EXPECT_EQ(ResultInformation(makefile, result),
              std::string(std::to_string(1 + std::ssize(result.Generate.Lines)) +
                          " lines. BASE+CONV without enlaregment=53080"));
    EXPECT_TRUE(std::none_of(
        result.Generate.Lines.begin(), result.Generate.Lines.end(),
        [](const auto& line) { return std::string(line).find("Thunks") != std::string::npos; }));
}

TEST(RequestTest, rulesStayWithinTheLimitUnderTheLinkerModel) {
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, ExampleRequest(TPackStrategy::Rules));
    EXPECT_TRUE(result.Generate.Base.Linker);
    EXPECT_EQ(result.Generate.Base.UnixText, std::optional<std::int64_t>(58368));
    EXPECT_FALSE(result.Generate.Base.Mismatch);
    EXPECT_EQ(result.Summary.ThunkBytesBefore, 1360);
    EXPECT_EQ(result.Summary.Base()->EffectiveBefore, 58368);
    EXPECT_LE(result.Summary.Base()->Effective, kBaseMaxSize);
    EXPECT_EQ(WarningKinds(result.Summary), TextLines{});
    const TextLines& lines = result.Generate.Lines;
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          Text("#        Thunks of overlay functions =   1376")) != lines.end());
}

TEST(RequestTest, fewestMovesStaysWithinTheLimitUnderLinkerModel) {
    // kern_descrip.o's 18 thunks (less those of kern_sig2.o, which moves into BASE) put a base
    // that the text sizes alone leave at 57344 over the limit: the search must count them.
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, ExampleRequest(TPackStrategy::FewestMoves));
    EXPECT_TRUE(result.Summary.Packing.Proven);
    EXPECT_LE(result.Summary.Base()->Effective, kBaseMaxSize);
    EXPECT_EQ(WarningKinds(result.Summary), TextLines{});
}

TEST(RequestTest, hintsAtTheSearchWhereTheRulesFallShort) {
    const TPackStrategy rules = TPackStrategy::Rules;
    const TPackStrategy search = TPackStrategy::FewestMoves;
    struct Row {
        const char* name;
        TPackStrategy strategy;
        std::string makefile;
        std::string listing;
        std::string failure; // the packing's message; empty when it succeeds
        int hint;            // the hint's moves; -1 for none
    };
    const std::vector<Row> rows{
        {"the rules fail, the search packs", rules, kTooBigMakefile, kTooBigSizes,
         "Can remove no more object files from overlay \"OV1\"?!", 1},
        {"the search itself packs: no hint", search, kTooBigMakefile, kTooBigSizes, "", -1},
        {"the kernel refuses the rules' BASE, the search fills it", rules, kSmallBaseMakefile,
         kSmallBaseSizes, "", 1},
        {"no hint where no packing exists", rules, kStuckMakefile, kStuckSizes,
         "Can remove no more object files from overlay \"BASE\"?!", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRequest request;
        request.MakefileLines = Lines(row.makefile);
        request.ListingLines = Lines(row.listing);
        request.EnlargementText = "4200";
        request.Pack.Strategy = row.strategy;
        // The hint's search may take its time: a slow machine must not lose the hint.
        request.HintTimeLimit = std::chrono::seconds(10);
        const std::optional<int> expected =
            row.hint < 0 ? std::nullopt : std::optional<int>(row.hint);
        TMakefile model;
        try {
            const TRequestResult result = RunRequest(model, request);
            EXPECT_EQ(row.failure, "");
            EXPECT_EQ(result.Summary.HintMoves, expected);
        } catch (const TPackingFailure& packingFailure) {
            EXPECT_EQ(packingFailure.Message(), std::string(row.failure));
            EXPECT_EQ(packingFailure.HintMoves, expected);
        }
    }
}

TEST(RequestTest, fewestMovesHint) {
    struct Row {
        const char* name;
        TPackStrategy strategy;
        std::string makefile;
        std::string listing;
        int hint; // -1 for none
    };
    const std::vector<Row> rows{
        {"a packing the search finds", TPackStrategy::Rules, kTooBigMakefile, kTooBigSizes, 1},
        {"a request that packed with the search already", TPackStrategy::FewestMoves,
         kTooBigMakefile, kTooBigSizes, -1},
        {"no packing exists", TPackStrategy::Rules, kStuckMakefile, kStuckSizes, -1},
        {"inputs that the search cannot take", TPackStrategy::Rules,
         "CONF=\tconf.o\nBASE=\tbig.o\n", kTooBigSizes, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile read;
        ReadRequestInputs(read, Lines(row.makefile), Lines(row.listing), "4200");
        const auto asRead = fixture::Layout(read);
        TPackRequest pack;
        pack.Strategy = row.strategy;
        const std::optional<int> moves = FewestMovesHint(pack, read, std::chrono::seconds(10));
        // The search packed a model of its own: the one as read is as it was.
        EXPECT_EQ(fixture::Layout(read), asRead);
        EXPECT_EQ(moves, row.hint < 0 ? std::nullopt : std::optional<int>(row.hint));
    }
}
