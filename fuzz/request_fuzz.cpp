// The whole "Generate" request: Makefile text, size listing and enlargement from one input
// (parts separated by NUL bytes), then packing and writing. A run that succeeds leaves every
// group within its limits and every object file where the packer may put it.

#include "Exception.h"
#include "FuzzInput.h"
#include "MakefileReader.h"
#include "ReferencePacker.h"
#include "Request.h"
#include "RequestSteps.h"
#include "SizeListing.h"
#include "TextToInteger.h"

namespace {

/// The same request with the packing done the plain way: the packer must agree in every
/// detail, its error included.
void CheckAgainstPlainPacking(const TMakefile& packed, const std::string& error,
                              const TextLines& makefileLines, const TextLines& listingLines,
                              const std::string& enlargement) {
    TMakefile reference;
    std::string referenceError;
    try {
        ParseMakefile(reference, makefileLines);
        ParseSizeListing(reference, listingLines);
        reference.Enlargement = TextToInteger(enlargement);
        ReferencePack(reference);
    } catch (const Exception& failure) {
        referenceError = failure.Message();
    }
    Check(error == referenceError, "the packer raised what plain packing does not");
    Check(PackedState(packed) == PackedState(reference), "the packer differs from plain packing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = Parts(Bytes(data, size), 3);
    const TextLines makefileLines = SplitLines(parts[0]);
    const TextLines listingLines = SplitLines(parts[1]);
    const std::string& enlargement = parts[2];

    TMakefile makefile;
    TGenerateResult result;
    try {
        result = GenerateMakefile(makefile, makefileLines, listingLines, enlargement);
    } catch (const Exception& error) {
        CheckOwnership(makefile);
        CheckAgainstPlainPacking(makefile, error.Message(), makefileLines, listingLines,
                                 enlargement);
        return 0;
    }
    CheckAgainstPlainPacking(makefile, std::string(), makefileLines, listingLines, enlargement);

    CheckOwnership(makefile);
    Check(result.StartGroups.size() == makefile.ObjectFiles.size(), "start groups missing");
    std::unordered_map<const TOverlay*, std::size_t> position;
    for (std::size_t i = 0; i < makefile.Overlays.size(); ++i)
        position.emplace(makefile.Overlays[i].get(), i);
    for (const auto& overlay : makefile.Overlays) {
        if (overlay->Packable)
            Check(makefile.EffectiveSize(*overlay) <= overlay->MaxSize, "a group is over-full");
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            std::size_t index = 0;
            while (makefile.ObjectFiles[index].get() != objectFile)
                ++index;
            const TOverlay* start = result.StartGroups[index];
            Check(position.at(overlay.get()) >= position.at(start),
                  "an object file moved to an earlier group");
            if (objectFile->Name == "scb.o" &&
                objectFile == makefile.FindObjectFile("scb.o", false))
                Check(overlay.get() == start, "scb.o moved");
            if (!start->Packable)
                Check(overlay.get() == start, "an object file left CONF or NCONF");
        }
    }
    Check(result.Lines.size() >=
              makefile.HeadLines.size() + makefile.TailLines.size() + 4 * makefile.Overlays.size(),
          "the written Makefile is too short");
    return 0;
}
