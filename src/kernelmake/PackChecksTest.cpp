/*
 * Builds small makefiles from one-line group texts, runs CheckPackedMakefile over them and
 * compares every warning, word for word, with the expected text. The first test varies the groups
 * and the enlargement against a listing made from the makefile itself; the second keeps one
 * makefile and gives it a listing that disagrees with the groups. Both go through Warnings, which
 * flattens each warning into one line so that a failure prints readable text.
 */
#include "PackChecks.h"
#include "ModelFixture.h"
#include "Request.h"
#include "RequestSteps.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fixture;

namespace {

/// A text as the engine holds it.
using Text = TextLines::value_type;

/// The warnings as "kind: message" lines.
std::vector<Text> Warnings(const TMakefile& makefile, const TextLines& listing) {
    std::vector<Text> lines;
    // The order of the check is kept, so an expected list pins the order of the warnings as well
    // as their wording.
    for (const TWarning& warning : CheckPackedMakefile(makefile, listing))
        lines.push_back(Text(WarningKindName(warning.Kind)) + ": " + warning.Message);
    return lines;
}

TEST(PackChecksTest, warns) {
    // The groups are written as "NAME: file=bytes" parts split by bars, and the enlargement is the
    // figure that counts into BASE besides the text of CONF and BASE.
    struct Row {
        const char* name;
        const char* groups;
        int enlargement;
        std::vector<Text> warnings;
    };
    // Most rows use 1000 + 46000 + 4200 = 51200 bytes, well above the minimum of BASE, so that
    // only the overlays or names can raise a warning. With 44001 in place of 44000 the total is
    // 49153, which rounds up to 49216 and passes. In the last row tty.o comes before k.o, although
    // BASE lists k.o first, because the repeat of tty.o is met first in OV1.
    const std::vector<Row> rows{
        {"nothing to say",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: b.o=10",
         4200,
         {}},
        // 1000 + 44000 + 4152 = 49152 exactly: refused by the kernel.
        {"base at its minimum",
         "CONF: scb.o=1000 | BASE: k.o=44000",
         4152,
         {"base-below-minimum: BASE is 49152 bytes, at or below the 49152 minimum: the "
          "kernel refuses a base segment of 48 KiB or less"}},
        {"base one block above its minimum", "CONF: scb.o=1000 | BASE: k.o=44001", 4152, {}},
        {"empty overlay between used ones",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: | OV3: c.o=10 | OV4:",
         4200,
         {"empty-overlay: OV2 has no object files, but overlays before and after it do: "
          "the kernel does not boot with an empty overlay between used ones"}},
        {"missing overlay between used ones, by number not by place",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV3: c.o=10 | OV1: a.o=10",
         4200,
         {"empty-overlay: OV2 is not defined, but overlays before and after it do: "
          "the kernel does not boot with an empty overlay between used ones"}},
        // The linked overlay of 0-byte files is empty, whatever the group line names.
        {"overlay of 0-byte files between used ones",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: z.o=0 | OV3: c.o=10",
         4200,
         {"empty-overlay: OV2 has no text (only 0-byte object files), but overlays "
          "before and after it do: the kernel does not boot with an empty overlay "
          "between used ones"}},
        {"used overlays that do not begin at OV1",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV2: z.o=0 | OV3: c.o=10",
         4200,
         {"empty-overlay: OV1 is not defined, but later overlays have text: the "
          "kernel does not boot with an empty overlay before used ones",
          "empty-overlay: OV2 has no text (only 0-byte object files), but later "
          "overlays have text: the kernel does not boot with an empty overlay before "
          "used ones"}},
        {"overlay of 0-byte files after the used ones is fine",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV3: z.o=0",
         4200,
         {}},
        {"only OV1 to OV15 are numbered overlays",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: c.o=10 | OV+3: a.o=10 | OV03: b.o=1",
         4200,
         {}},
        {"empty overlays at the end are fine",
         "CONF: scb.o=1000 | BASE: k.o=46000 | OV1: a.o=10 | OV2: | OV15:",
         4200,
         {}},
        {"a name repeated",
         "CONF: scb.o=1000 | BASE: k.o=46000 tty.o=1 | OV1: tty.o=1 k.o=2",
         4200,
         {"repeated-object: the groups list tty.o, k.o more than once"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMakefile makefile;
        // A new makefile for each row keeps groups and sizes of one row out of the next.
        Build(makefile, row.groups, row.enlargement);
        // Whole lists are compared, so an extra warning fails a row just as a missing one does; an
        // empty list asserts silence.
        EXPECT_EQ(Warnings(makefile, fixture::FullListing(makefile)), row.warnings);
    }
}

TEST(PackChecksTest, listingChecks) {
    TMakefile makefile;
    Build(makefile, "CONF: scb.o=1000 | BASE: k.o=46000 a.o b.o | OV1: c.o");
    // The first line has the name before the numbers and does not count as a size row, so a.o
    // stays unsized like b.o, which is absent altogether. The heading row raises nothing. Neither
    // vers.o nor param.o is in a group, yet neither is reported, while lost.o is, and only once
    // despite its two rows.
    const Text listing("a.o 1 2 3 4 5\n"
                       "text data bss dec hex\n"
                       "1000 0 0 0 0 scb.o\n"
                       "46000 0 0 0 0 k.o\n"
                       "5 0 0 0 0 c.o\n"
                       "1 0 0 0 0 vers.o\n"
                       "1 0 0 0 0 param.o\n"
                       "1 0 0 0 0 lost.o\n"
                       "1 0 0 0 0 lost.o\n");
    EXPECT_EQ(Warnings(makefile, SplitLines(listing)),
              (std::vector<Text>{"unsized-object: the size listing does not name a.o, b.o "
                                 "(counted as 0 bytes; was the listing pasted whole?)",
                                 "unlisted-object: no group lists lost.o of the size listing"}));
}

} // namespace
