// The packing with the fewest moves on kernels made from the bytes: every packing it returns
// is valid, and on kernels of at most five object files that may move it finds what trying
// every assignment finds (outcome, moves, size of BASE and layout).
//
// Bytes: enlargement (2, signed), size of CONF's c.o (2), a mask of the overlay numbers that
// are defined without files (2), then 3 bytes per object file: its group (BASE, OV1 ... OV15,
// or CONF) and its size (2). The first file of a group whose first byte is odd is scb.o. The
// rest of the group's byte, divided by 17, gives the file's global functions (0 to 14), whose
// thunks BASE holds while the file is in an overlay.

#include "Exception.h"
#include "ExhaustivePacker.h"
#include "FewestMoves.h"
#include "FuzzInput.h"
#include "ModelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// At most this many object files may move for the comparison with every assignment.
constexpr int kExhaustiveFiles = 5;

int Word(const uint8_t* data) {
    return data[0] << 8 | data[1];
}

/// The kernel in the fixture's compact form; `files` counts the object files of BASE and the
/// overlays but scb.o.
std::string Kernel(const uint8_t* data, size_t size, int& enlargement, int& files) {
    files = 0;
    if (size < 6)
        return {};
    enlargement = std::int16_t(Word(data));
    const int conf = Word(data + 2);
    const int defined = Word(data + 4);
    // Group 0 is BASE, n is OVn, 16 is CONF; groups are listed in the order of first mention.
    std::vector<std::string> group(17);
    std::vector<int> order{16, 0};
    const auto ordered = [&order](int which) {
        return std::find(order.begin(), order.end(), which) != order.end();
    };
    bool pinned = false;
    group[16] = "c.o=" + std::to_string(conf);
    for (size_t at = 6; at + 3 <= size && at < 6 + 3 * 40; at += 3) {
        const int which = data[at] % 17;
        if (!ordered(which))
            order.push_back(which);
        const bool isScb = !pinned && data[at] % 2 == 1;
        pinned = pinned || isScb;
        const std::string name = isScb ? "scb.o" : "f" + std::to_string(at) + ".o";
        const int size = Word(data + at + 1);
        const int symbols = size == 0 ? 0 : data[at] / 17;
        group[which] += " " + name + "=" + std::to_string(size) + ":" + std::to_string(symbols);
        files += which != 16 && !isScb;
    }
    for (int number = 1; number <= 15; ++number)
        if (defined & (1 << number) && !ordered(number))
            order.push_back(number);
    std::vector<std::string> groups;
    for (const int which : order)
        groups.push_back((which == 16  ? std::string("CONF")
                          : which == 0 ? std::string("BASE")
                                       : "OV" + std::to_string(which)) +
                         ": " + group[which]);
    return Joined(groups, " | ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int enlargement = 0;
    int files = 0;
    const std::string groups = Kernel(data, size, enlargement, files);
    if (groups.empty())
        return 0;
    const bool small = files <= kExhaustiveFiles;
    TMakefile makefile;
    fixture::Build(makefile, groups, enlargement);
    const fixture::TStartLayout start = fixture::StartLayout(makefile);
    const std::string before = fixture::Layout(makefile);
    TSearchResult result;
    const std::string error = MessageOf(
        [&] { result = PackFewestMoves(makefile, std::chrono::milliseconds(small ? 2000 : 50)); });
    CheckOwnership(makefile);
    if (error != "<no error>") {
        Check(error == "Object file \"scb.o\" not found", "an unexpected error");
        Check(fixture::Layout(makefile) == before, "a refused model changed");
        return 0;
    }
    const bool packed =
        result.Outcome == TSearchOutcome::Proven || result.Outcome == TSearchOutcome::BestFound;
    if (packed) {
        Check(fixture::FewestMovesFault(makefile, start).empty(), "an invalid packing");
        Check(fixture::MovesFrom(makefile, start) == result.Moves, "the moves are miscounted");
        Check(result.LowerBound <= result.Moves, "the lower bound is above the moves");
        Check(result.BaseAfter == makefile.EffectiveSize(*makefile.FindOverlay("BASE", true)),
              "BASE after is wrong");
    } else {
        Check(fixture::Layout(makefile) == before, "a model without a packing changed");
        Check(!result.Message.empty(), "no reason given");
    }
    if (!small)
        return 0;

    TMakefile reference;
    fixture::Build(reference, groups, enlargement);
    const fixture::TExhaustiveAnswer expected = fixture::ExhaustivePack(reference);
    Check(result.Outcome == (expected.Found ? TSearchOutcome::Proven : TSearchOutcome::Impossible),
          "the outcome differs from trying every assignment");
    Check(fixture::Layout(makefile) == fixture::Layout(reference),
          "the packing differs from trying every assignment");
    if (expected.Found)
        Check(result.Moves == expected.Moves && result.BaseAfter == expected.BaseEffective,
              "moves or BASE differ from trying every assignment");
    return 0;
}
