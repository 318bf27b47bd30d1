// The size listing reader on any text, over a Makefile with repeated object file names.

#include "Capture.h"
#include "Exception.h"
#include "FuzzInput.h"
#include "MakefileReader.h"
#include "RequestSteps.h"
#include "SizeListing.h"

namespace {

const TextLines kMakefile = SplitLines("CONF=\tscb.o conf.o\n"
                                       "BASE=\ta.o b.o tty.o a.o\n"
                                       "OV1=\tc.o d.o\n"
                                       "KERNOBJ=${CONF}\n");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMakefile makefile;
    ParseMakefile(makefile, kMakefile);
    std::vector<const TObjectFile*> before;
    for (const auto& objectFile : makefile.ObjectFiles)
        before.push_back(objectFile.get());
    const TObjectFile* firstA = makefile.ObjectFiles[2].get();

    const TextLines lines = SplitLines(Bytes(data, size));
    // The same text as one capture: its parts stand in order and the listing runs to the end.
    if (const std::optional<TCapture> capture = SplitCapture(lines)) {
        Check(capture->MakefileFirstLine + std::ssize(capture->MakefileLines) <=
                  capture->ListingFirstLine,
              "the Makefile of a capture runs into its listing");
        Check(capture->ListingFirstLine + std::ssize(capture->ListingLines) == std::ssize(lines),
              "the listing of a capture stops before the end");
    }
    try {
        ParseSizeListing(makefile, lines);
    } catch (const Exception& error) {
        // Only a size that is no whole number raises, and the message says where.
        Check(error.Message().starts_with("line ") &&
                  error.Message().ends_with(" was expected, a whole number"),
              "the listing raised another message");
    }
    Check(makefile.ObjectFiles.size() == before.size(), "object files came or went");
    for (std::size_t i = 0; i < before.size(); ++i)
        Check(makefile.ObjectFiles[i].get() == before[i], "object files changed order");
    CheckOwnership(makefile);
    // The size of a repeated name goes to the last object file of that name only.
    Check(firstA->TextSize == 0, "the first of two a.o got a size");
    return 0;
}
