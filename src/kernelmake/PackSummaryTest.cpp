#include "PackSummary.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "WorkCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace fixture;

namespace {

/// A text as the engine holds it.
using Text = TextLines::value_type;

/// `number` in decimal, as the engine holds a text.
Text Number(std::int64_t number) {
    return Text(std::to_string(number));
}

TEST(PackSummaryTest, manyGroupsAreMeasuredInOnePass) {
    // Gathering every group's files of before packing by a walk over all object files, or
    // looking CONF up for every BASE group, costs the number of groups for every group.
    std::string groups = "CONF: conf.o=100 | BASE: scb.o=1000";
    const int overFull = 1000;
    for (int i = 0; i < overFull; ++i) {
        const std::string number = std::to_string(i);
        groups.append(" | OV1: a")
            .append(number)
            .append(".o=5000 b")
            .append(number)
            .append(".o=4000");
    }
    for (int i = 0; i < overFull / 2; ++i)
        groups += " | OV2:";
    for (int i = 0; i < 1000; ++i)
        groups.append(" | BASE: x").append(std::to_string(i)).append(".o=100");
    TMakefile makefile;
    Build(makefile, Text(groups), 4200);
    TGenerateResult result;
    for (const auto& overlay : makefile.Overlays)
        for (std::int64_t i = 0; i < std::ssize(overlay->ObjectFiles); ++i)
            result.StartGroups.push_back(overlay.get());
    PackOverlays(makefile);

    const TWorkCounter work(makefile);
    const TPackSummary summary = SummarizePackedKernel(makefile, result);
    EXPECT_EQ(work[TWork::StartGroupsRead], std::ssize(makefile.ObjectFiles));
    EXPECT_LE(work[TWork::OverlaysCompared], 20 * std::ssize(makefile.Overlays));

    // name, objects, sum, before, effective, limit, drawing limit, minimum
    const auto figures = [&summary](std::size_t position) {
        const TGroupFigures& group = summary.Groups[position];
        return group.Overlay->Name + " " + Number(std::ssize(group.Overlay->ObjectFiles)) + " " +
               Number(group.Sum) + " " + Number(group.EffectiveBefore) + " " +
               Number(group.Effective) + " " + Number(group.Limit) + " " +
               Number(group.DrawingLimit) + " " + Number(group.Minimum);
    };
    EXPECT_EQ(figures(0), "CONF 1 100 128 128 0 8192 0");
    EXPECT_EQ(figures(2), "OV1 1 5000 9024 5056 8192 8192 0");
    EXPECT_EQ(figures(2 + overFull), "OV2 2 8000 0 8000 8192 8192 0");
    // 100 + 100 + 4200 for a BASE group that kept its file.
    EXPECT_EQ(figures(2 + overFull + overFull / 2), "BASE 1 100 4416 4416 57344 57344 49152");
    EXPECT_EQ(summary.Groups.size(), makefile.Overlays.size());
    EXPECT_EQ(std::ssize(summary.Moves), overFull); // every b.o went to an OV2
    EXPECT_EQ(summary.ConfSum, 100);
    EXPECT_EQ(summary.Enlargement, 4200);
}

TEST(PackSummaryTest, packingTextSaysWhatIsProven) {
    struct Row {
        const char* name;
        bool search;
        bool proven;
        int lowerBound;
        int moves;
        const char* text;
    };
    const std::vector<Row> rows{
        {"rules", false, false, -1, 2, "Packed by the rules: 2 moves, in 5 ms."},
        {"search finished", true, true, 2, 2,
         "Packed with the fewest moves (proven optimal): 2 moves, in 5 ms."},
        {"time ran out above the bound", true, false, 8, 9,
         "Packed with the fewest moves (not proven optimal; at least 8 moves): 9 moves, in 5 ms."},
        // Not "not proven optimal; at least 9 moves: 9 moves".
        {"time ran out at the bound", true, false, 9, 9,
         "Packed with the fewest moves (the moves are proven minimal; only the fill of BASE is "
         "not proven best): 9 moves, in 5 ms."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPackSummary summary;
        summary.Packing = {row.search ? TPackStrategy::FewestMoves : TPackStrategy::Rules,
                           row.proven,
                           row.lowerBound,
                           5,
                           {},
                           {}};
        summary.Moves.resize(std::size_t(row.moves));
        EXPECT_EQ(PackingText(summary), row.text);
    }
}

} // namespace
