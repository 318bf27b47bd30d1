// The Makefile reader on any text: it reads it or refuses it with one of its messages, and
// what it read is a consistent model that the writer can write.

#include "Exception.h"
#include "FuzzInput.h"
#include "MakefileReader.h"
#include "MakefileWriter.h"
#include "WordUtils.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextLines lines = SplitLines(Bytes(data, size));
    TMakefile makefile;
    // Stays true unless the reader throws; a refused text may leave a partly filled model, so the
    // writer is tried only on a text that was read, while the model checks below run either way.
    bool read = true;
    try {
        ParseMakefile(makefile, lines);
    } catch (const Exception& error) {
        read = false;
        Check(error.Message() == "no overlays in phase 2?" ||
                  error.Message().ends_with("\" is not a valid overlay name!"),
              "the reader raised another message");
        Check(makefile.TailLines.empty(), "a refused text has tail lines");
    }
    CheckOwnership(makefile);
    Check(makefile.Enlargement == 0, "the enlargement is not 0 after reading");
    for (const auto& objectFile : makefile.ObjectFiles) {
        Check(ContainsText(objectFile->Name, ".o"), "an object word without .o");
        Check(objectFile->TextSize == 0 && !objectFile->Movable, "a fresh object file is not");
    }
    // Lines of the group section are in neither list, so the sum may be below the number of lines;
    // a sum above it would mean that a line was kept twice.
    Check(makefile.HeadLines.size() + makefile.TailLines.size() <= lines.size(),
          "more lines than the text has");
    // A plain substring test on each line. Only its absence proves anything here: without `CONF=`
    // the whole text, even an empty one, must come back as head lines with no groups.
    const bool hasGroupSection =
        std::any_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return ContainsText(line, "CONF="); });
    if (!hasGroupSection)
        Check(read && makefile.HeadLines == lines && makefile.Overlays.empty(),
              "a text without a group section is not all head");

    if (read) {
        TextLines written;
        try {
            WriteMakefile(makefile, written);
        } catch (const Exception& error) {
            // A text can be read without defining a group `CONF`, which the writer needs, so this
            // one refusal is accepted.
            Check(error.Message() == "Overlay \"CONF\" not found",
                  "the writer raised another message");
        }
    }
    return 0;
}
