/*
 * Runs a whole request on a small makefile and checks that MovesOf, given the start groups from
 * the result, lists the moved object files by the group they left.
 */
#include "Moves.h"
#include "Request.h"
#include "RequestSteps.h"

#include <gtest/gtest.h>

#include <string>

TEST(MovesTest, movesInTheOrderTheyWereMade) {
    TMakefile makefile;
    const auto result = GenerateMakefile(
        makefile,
        TextLines{"CONF=\tconf.o", "BASE=\tscb.o big.o mid.o s1.o s2.o t.o",
                  "OV1=\ta1.o a2.o a3.o a4.o", "OV3=\tg.o h.o"},
        TextLines{"text data bss", "2800 0 0 0 0 conf.o", "3000 0 0 0 0 scb.o",
                  "35660 0 0 0 0 big.o", "9000 0 0 0 0 mid.o", "1984 0 0 0 0 s1.o",
                  "1984 0 0 0 0 s2.o", "700 0 0 0 0 t.o", "3000 0 0 0 0 a1.o", "3000 0 0 0 0 a2.o",
                  "3000 0 0 0 0 a3.o", "2500 0 0 0 0 a4.o", "5000 0 0 0 0 g.o", "1200 0 0 0 0 h.o"},
        "4200");
    TextLines moves;
    for (const TMove& move : MovesOf(makefile, result.StartGroups))
        moves.push_back(move.ObjectFile->Name + " " + std::to_string(move.ObjectFile->TextSize) +
                        " " + move.From->Name + ">" + move.To->Name);
    // BASE counts 52328 + 2800 + 4200 = 59328 bytes, and s1.o takes it down to 57344; s2.o,
    // equally large, stays. OV2 exists only after packing.
    EXPECT_EQ(moves, (TextLines{"s1.o 1984 BASE>OV2", "a1.o 3000 OV1>OV2", "a4.o 2500 OV1>OV2"}));
}
