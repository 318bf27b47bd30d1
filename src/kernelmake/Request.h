#pragma once

#include "Exception.h"
#include "PackSummary.h"
#include "PackedKernel.h"
#include "SizeListing.h"

#include <chrono>
#include <optional>

/// The inputs of a request as read: the size listing, read against the Makefile's object
/// files, and how the base is measured.
struct TRequestInputs {
    TSizeListing Listing;
    TBaseModel Base;
};

/// Steps 1 to 3 of a "Generate" request on `makefile`: reads `makefileLines`, then the size
/// listing `listingLines` against its object files, and measures the base (ApplyRequestInputs).
/// Raises TInputError at the first step that fails; the model stays as far as it got.
TRequestInputs ReadRequestInputs(TMakefile& makefile, const TextLines& makefileLines,
                                 const TextLines& listingLines, std::string_view enlargementText);

/// Steps 4 and 5 of a "Generate" request on `makefile`, which holds `inputs` as read: packs as
/// `pack` says and writes the new Makefile. Raises when the packing fails; the search raises as
/// well when it proves that no valid packing exists or finds none in its time, with its message.
TGenerateResult GenerateMakefile(TMakefile& makefile, TRequestInputs inputs,
                                 const TPackRequest& pack = {});

/// How long the search runs that looks for a hint, when the rules failed or gave a kernel that
/// the kernel refuses.
inline constexpr std::chrono::milliseconds kHintTimeLimit{200};

/// The moves of a valid packing that the search for the fewest moves finds within `timeLimit`
/// on a fresh model of the request's inputs; none when it finds none or cannot take the inputs,
/// and none for a `request` that packed with the search already. For a hint where the rules
/// failed or broke a limit of the kernel; raises nothing but for want of memory.
std::optional<int> FewestMovesHint(const TPackRequest& request, const TMakefile& asRead,
                                   std::chrono::milliseconds timeLimit = kHintTimeLimit);
/// The inputs of one "Generate" request, as the window's areas and edit box or the batch
/// command's operands and options give them.
struct TRequest {
    TextLines MakefileLines;
    TextLines ListingLines;
    std::string EnlargementText;
    TPackRequest Pack;
    /// Files pinned for this request beside the pin lines of the Makefile.
    std::vector<std::string> Pins;
    /// Where the split of the capture that gave the two texts is in doubt (TCapture::Doubts):
    /// each becomes a capture-split warning of the result.
    std::vector<std::string> CaptureDoubts;
    /// How long the search for a hint may run where the rules fail or give a kernel that the
    /// kernel refuses.
    std::chrono::milliseconds HintTimeLimit = kHintTimeLimit;
};

/// A request whose packing failed: the packer's or the search's message, and where the rules
/// failed, the moves of a packing that the search for the fewest moves finds instead.
class TPackingFailure : public Exception {
public:
    TPackingFailure(const Exception& error, std::optional<int> hintMoves,
                    std::vector<std::string> pinsInTheWay = {},
                    std::optional<TPackingRun> search = std::nullopt)
        : Exception(error.Message()), HintMoves(hintMoves), PinsInTheWay(std::move(pinsInTheWay)),
          Search(std::move(search)) {}

    std::optional<int> HintMoves;
    /// Where the rules failed and pack without the pins: the pinned files that they then move.
    std::vector<std::string> PinsInTheWay;
    /// Where the search found no packing in time: how far it got (its lower bound, its time and
    /// the gap), for the reports.
    std::optional<TPackingRun> Search;
};

/// The pinned files that stand in the way of the rules on `asRead`, a model as read whose
/// packing by the rules failed: those that the rules move when nothing is pinned; none when the
/// rules fail then too, or when nothing is pinned.
std::vector<std::string> PinsInTheWay(const TMakefile& asRead);

/// The hint for PinsInTheWay: "the pins on <names> are in the way: without them the rules pack".
std::string PinsInTheWayText(const std::vector<std::string>& names);

/// What a successful request gives besides the packed model.
struct TRequestResult {
    TGenerateResult Generate;
    /// What every view shows of the packed kernel; its `HintMoves` is set where the rules gave
    /// a kernel that the kernel refuses and the search finds one that it accepts.
    TPackSummary Summary;
};

/// The whole "Generate" request on `makefile`, as the window and the batch command run it: reads
/// the size listing once, then GenerateMakefile, then the summary with its checks, and the hint
/// where the kernel refuses the rules' result; the request's Pins join those of the Makefile
/// before the packing. Raises TInputError for an input that cannot be
/// read, TPackingFailure when the packing fails; the model stays as far as it got.
TRequestResult RunRequest(TMakefile& makefile, const TRequest& request);

/// The information line without the linker's figures: the number of result lines and the size
/// of BASE and CONF without the enlargement. Inherited, misspellings ("CONV", "enlaregment")
/// and all: users and scripts read it as it stands, so it is not mended.
inline constexpr char kPlainResultInformation[] = "%d lines. BASE+CONV without enlaregment=%d";

/// The information line under a result shown as `resultLines` lines (with the paste command,
/// in the form shown): their number and the size of BASE and CONF without the enlargement.
/// Raises "Overlay \"BASE\" not found" when the packed `makefile` has no group BASE.
std::string ResultInformation(const TMakefile& makefile, const TRequestResult& result,
                              std::ptrdiff_t resultLines);
