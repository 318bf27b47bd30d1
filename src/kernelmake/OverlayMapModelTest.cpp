/*
 * Checks the words and numbers shown for a packed kernel, from its overlay map to its state badge
 * and error box text. The tests on the map's layout send makefile and listing text through a whole
 * "Generate" by way of MapOf and then read the rows with Row, Segments and Last. The tests on the
 * state line and on warning texts fill a TPackSummary by hand, which lets them pick a combination
 * of warnings, moves and proof without finding a kernel that has it. Exact sizes and file names
 * expected in the first group come from the example texts, so a change to those texts changes the
 * expectations too.
 */
#include "OverlayMapModel.h"

#include "Examples.h"
#include "Request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The map of the "Generate" request on `makefile` and `listing`, as the front ends show it.
TOverlayMap MapOf(const std::string& makefile, const std::string& listing) {
    TRequest request;
    request.MakefileLines = SplitLines(makefile);
    request.ListingLines = SplitLines(listing);
    // Given as text, like typed input; it comes back as the segment "enlargement 4200" of BASE in
    // MapOfTheExample.
    request.EnlargementText = "4200";
    // WarningsEndWithTheHint needs the hint's search to finish within this time.
    request.HintTimeLimit = std::chrono::seconds(10);
    // The model ends with this call. The map may outlive it because its rows, segments and lines
    // hold their own strings and numbers.
    TMakefile model;
    return BuildOverlayMap(RunRequest(model, request).Summary);
}

// The result refers into `map`, so the caller keeps the map in a variable for as long as it uses
// the row.
const TMapRow& Row(const TOverlayMap& map, const std::string& name) {
    for (const TMapRow& row : map.Rows)
        if (row.Name == name)
            return row;
    // ADD_FAILURE only records the failure, so a row must still be returned; the static one
    // outlives the call and has no segments.
    ADD_FAILURE() << "no row " << name;
    static const TMapRow none;
    return none;
}

/// The segments of `row` as "name size" with a "*" for a moved one, a "!" for a pinned one.
std::vector<std::string> Segments(const TMapRow& row) {
    std::vector<std::string> segments;
    for (const TMapSegment& segment : row.Segments)
        segments.push_back(segment.Name + ' ' + std::to_string(segment.Size) +
                           (segment.Moved ? "*" : "") + (segment.Pinned ? "!" : ""));
    return segments;
}

/// The last `count` of `texts`.
std::vector<std::string> Last(const std::vector<std::string>& texts, std::size_t count) {
    // Capping `count` at the size keeps the start from falling before begin(): asking for 3 of 2
    // texts gives both.
    return {texts.end() - std::ptrdiff_t(std::min(count, texts.size())), texts.end()};
}

} // namespace

TEST(OverlayMapModelTest, MapOfTheExample) {
    const TOverlayMap map = MapOf(ExampleText("Makefile"), ExampleText("size.txt"));

    std::vector<std::string> names;
    for (const TMapRow& row : map.Rows)
        names.push_back(row.Name);
    // Rows keep list order, not number order. A new group takes the lowest free name but is
    // appended at the end, so OV6 comes after OV9.
    EXPECT_EQ(names, (std::vector<std::string>{"CONF", "BASE", "OV1", "OV2", "OV3", "OV4", "OV5",
                                               "OV7", "OV8", "OV9", "OV6"}));

    const TMapRow& base = Row(map, "BASE");
    EXPECT_EQ(base.Limit, 57344);
    EXPECT_EQ(base.Minimum, 49152);
    // Effective sizes go in steps of 64 bytes, so 57280 is the last step below the limit of 57344.
    EXPECT_EQ(base.Effective, 57280);
    EXPECT_EQ(Last(Segments(base), 2), (std::vector<std::string>{"CONF 5208", "enlargement 4200"}));
    // 29 object files, plus the CONF and enlargement segments checked above.
    EXPECT_EQ(std::ssize(base.Segments), 29 + 2);
    EXPECT_EQ(Row(map, "CONF").Limit, 0);
    const std::vector<std::string> ov4 = Segments(Row(map, "OV4"));
    EXPECT_NE(std::find(ov4.begin(), ov4.end(), "ufs_fio.o 1104*"), ov4.end());
    // Comparing the whole list shows that the new group holds nothing but the file it was made
    // for.
    EXPECT_EQ(Segments(Row(map, "OV6")), std::vector<std::string>{"subr_log.o 512*"});
    EXPECT_EQ(Row(map, "OV6").Segments.front().From, "OV8");
    // Groups are packed in list order, so the move out of BASE comes before the one out of OV8.
    EXPECT_EQ(map.Moves, (std::vector<std::string>{"ufs_fio.o (1104 bytes): BASE \u2192 OV4",
                                                   "subr_log.o (512 bytes): OV8 \u2192 OV6"}));
    EXPECT_TRUE(map.Warnings.empty());
    EXPECT_EQ(SegmentToolTip(Row(map, "OV6").Segments.front()),
              "subr_log.o: 512 bytes (moved from OV8)");
    EXPECT_EQ(RowToolTip(base), "BASE: 57280 bytes in all");
}

TEST(OverlayMapModelTest, PinnedFilesAreMarked) {
    // The pin line of the Makefile reaches the map through the engine: ufs_fio.o stays in BASE,
    // and another file leaves in its place.
    const TOverlayMap map = MapOf("# ovlpack: keep tty.o ufs_fio.o\n" + ExampleText("Makefile"),
                                  ExampleText("size.txt"));
    // Collected over all groups, so the comparison also fails if an unpinned file gets the mark.
    // The packer never moves scb.o either, yet it is not expected here, since it is not pinned.
    std::vector<std::string> pinned;
    for (const TMapRow& row : map.Rows)
        for (const std::string& segment : Segments(row))
            if (segment.ends_with('!'))
                pinned.push_back(row.Name + ' ' + segment);
    // A file both moved and pinned would read "*!"; the plain "!" shows that both stayed where
    // they were.
    EXPECT_EQ(pinned, (std::vector<std::string>{"BASE tty.o 4228!", "BASE ufs_fio.o 1104!"}));
    for (const TMapSegment& segment : Row(map, "BASE").Segments) {
        if (segment.Name == "tty.o") {
            EXPECT_EQ(SegmentToolTip(segment), "tty.o: 4228 bytes (pinned)");
        }
    }
}

TEST(OverlayMapModelTest, BaseAddsUpToItsEffectiveSize) {
    const struct {
        const char* Name;
        const char* Listing;
        std::vector<std::string> Tail; // the names of BASE's last segments
    } cases[] = {
        {"the enlargement", "size.txt", {"CONF", "enlargement"}},
        {"nm lines: the constant part and the thunks",
         "size-nm.txt",
         {"CONF", "constant", "thunks"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TOverlayMap map = MapOf(ExampleText("Makefile"), ExampleText(row.Listing));
        const TMapRow& base = Row(map, "BASE");
        std::vector<std::string> names;
        std::int64_t sum = 0;
        for (const TMapSegment& segment : base.Segments) {
            names.push_back(segment.Name);
            sum += segment.Size;
        }
        // The tails differ in length, two names or three, so each case compares only as many
        // segments as it lists.
        EXPECT_EQ(Last(names, row.Tail.size()), row.Tail);
        // The effective size is the sum rounded up to the next 64 bytes.
        EXPECT_TRUE(sum <= base.Effective && base.Effective - sum < 64)
            << sum << " of " << base.Effective;
    }
}

// With 2800 bytes of CONF and the enlargement of 4200, BASE comes to 3000 + 34000 + 7000 = 44000
// bytes, below the minimum. Adding the 6000 of a.o gives 50000, above 49152 and still under 57344.
TEST(OverlayMapModelTest, WarningsEndWithTheHint) {
    // BASE stays at or below 49152 bytes, which the kernel refuses; the rules move nothing,
    // the search moves a.o into BASE.
    const TOverlayMap map = MapOf("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\n",
                                  "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n"
                                  "34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n");
    // Stops the test before front() and back() touch an empty list; two entries also make the
    // first warning and the hint different ones.
    ASSERT_GE(map.Warnings.size(), 2U);
    EXPECT_TRUE(map.Warnings.front().starts_with("BASE is ")) << map.Warnings.front();
    EXPECT_EQ(map.Warnings.back(),
              "Ticking \"Fewest moves\" finds a packing the kernel accepts (1 move).");
    // The hint only tells of the other packing; the map still shows the one by the rules, without
    // moves.
    EXPECT_TRUE(map.Moves.empty());
}

TEST(OverlayMapModelTest, StateSaysWarningsRefusalAndProof) {
    const TWarningKind unsized = TWarningKind::UnsizedObject;
    const TWarningKind unlisted = TWarningKind::UnlistedObject;
    const TWarningKind belowMinimum = TWarningKind::BaseBelowMinimum;
    const TWarningKind multiplyDefined = TWarningKind::MultiplyDefined;
    // The refused cases pair a harmless or lesser warning with BaseBelowMinimum or
    // MultiplyDefined, so both the count and the refusal show in one line.
    const struct {
        const char* Name;
        const char* State;
        std::vector<TWarningKind> Warnings;
        int Moves;
        // -1 stands with the rules, which give no bound. For fewest moves, 3 moves against a bound
        // of 3 are minimal even where Proven is false, while 5 against 3 reads "5 moves, at least
        // 3 needed".
        int LowerBound;
        TResultLevel Level;
        bool FewestMoves;
        bool Proven;
    } cases[] = {
        {"rules, nothing to say", "No warnings", {}, 2, -1, TResultLevel::Fine, false, false},
        {"one warning the kernel does not mind",
         "1 warning",
         {unsized},
         0,
         -1,
         TResultLevel::Warnings,
         false,
         false},
        {"a kernel that the kernel refuses",
         "2 warnings; refused",
         {unlisted, belowMinimum},
         0,
         -1,
         TResultLevel::Refused,
         false,
         false},
        {"a function defined twice, which stops the linker whatever the packing",
         "2 warnings; refused",
         {unsized, multiplyDefined},
         0,
         -1,
         TResultLevel::Refused,
         false,
         false},
        {"fewest moves, proven",
         "No warnings; fewest moves proven optimal",
         {},
         3,
         3,
         TResultLevel::Fine,
         true,
         true},
        {"fewest moves, the moves proven but not the fill of BASE",
         "No warnings; moves proven minimal",
         {},
         3,
         3,
         TResultLevel::Fine,
         true,
         false},
        {"fewest moves, not proven",
         "1 warning; 5 moves, at least 3 needed",
         {unsized},
         5,
         3,
         TResultLevel::Warnings,
         true,
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TPackSummary summary;
        for (const TWarningKind kind : row.Warnings)
            summary.Warnings.push_back({kind, "something"});
        summary.Packing.Strategy =
            row.FewestMoves ? TPackStrategy::FewestMoves : TPackStrategy::Rules;
        summary.Packing.Proven = row.Proven;
        summary.Packing.LowerBound = row.LowerBound;
        // Only the number of moves matters here; the null entries mean that the functions under
        // test must not follow a move's pointers.
        summary.Moves.resize(std::size_t(row.Moves), TMove{nullptr, nullptr, nullptr});
        EXPECT_EQ(ResultStateText(summary), row.State);
        EXPECT_EQ(ResultLevel(summary), row.Level);
    }
}

TEST(OverlayMapModelTest, WarningsKeepFileNamesAsWritten) {
    TPackSummary summary;
    summary.Warnings.push_back(
        {TWarningKind::MultiplyDefined,
         "ufs_syscalls.o and ufs_syscalls2.o both define the global function _chown: the linker "
         "stops with \"_chown: multiply defined\" whatever the packing"});
    summary.Warnings.push_back({TWarningKind::NoSymbols, "the size listing has the unix line"});
    const TOverlayMap map = BuildOverlayMap(summary);
    ASSERT_EQ(map.Warnings.size(), 2U);
    // A warning that starts with a file name keeps its small letter, since a capital would name
    // another file; the second warning starts with an ordinary word and gets one.
    EXPECT_TRUE(map.Warnings[0].starts_with("ufs_syscalls.o and ufs_sysc"));
    EXPECT_EQ(map.Warnings[1], "The size listing has the unix line");
    EXPECT_NE(ResultStateToolTip(summary).find(
                  "The linker stops whatever the packing.\n\u2022 ufs_syscalls.o and"),
              std::string::npos);
}

// The rule compares the last character with the full stop: "?" comes after it and gains one, "!"
// and a quote come before it and do not. "Größe ü" ends in a byte above 127 in UTF-8, which must
// count as after the full stop even where char is signed. The empty message has no last character
// and stays empty.
TEST(OverlayMapModelTest, ErrorBoxEndsAMessageWithAFullStopWhereItHasNone) {
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {
        {"Object file \"scb.o\" not found", "Object file \"scb.o\" not found."},
        {"no overlays in phase 2?", "no overlays in phase 2?."},
        {"Can remove no more object files from overlay \"OV3\"?!",
         "Can remove no more object files from overlay \"OV3\"?!"},
        {"''4200.0'' ist kein gültiger Integer-Wert", "''4200.0'' ist kein gültiger Integer-Wert."},
        {"ends in a quote'", "ends in a quote'"},
        {"über", "über."},
        {"Größe ü", "Größe ü."},
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(ErrorBoxText(row.Message), row.Shown);
    }
}
