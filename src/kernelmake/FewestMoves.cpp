// The fewest-moves packing on the model: what may move, the proofs that nothing fits, the
// search, and the packing written back into the groups.

#include "FewestMoves.h"

#include "Exception.h"
#include "FewestMovesSearch.h"

#include "StringSet.h"

#include <unordered_map>
#include <unordered_set>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

/// What the end of a run takes per object file after the search, in nanoseconds: the packing
/// applied, the Makefile and the reports written, the model freed.
constexpr std::int64_t kFinishingNanosecondsPerFile = 4000;

/// Stands for CONF and NCONF, which neither give nor take object files.
constexpr int kUnpacked = -1;

/// The packing group of `overlay`: 0 for BASE, n for OVn, kUnpacked for CONF and NCONF.
/// Raises for an overlay without a number.
int GroupOf(const TOverlay& overlay) {
    switch (overlay.Kind) {
    case TGroupKind::Conf:
    case TGroupKind::NConf:
        return kUnpacked;
    case TGroupKind::Base:
        return 0;
    case TGroupKind::Overlay:
        break;
    }
    if (overlay.Number == 0)
        RaiseError("Overlay \"%s\" cannot be packed with the fewest moves: only CONF, NCONF, "
                   "BASE and OV1 to OV15 can",
                   {overlay.Name});
    return overlay.Number;
}

/// One movable object file with its place in the problem.
struct MovableFile {
    TObjectFile* ObjectFile;
    std::size_t Index; // in TMakefile::ObjectFiles
    int Home;
    std::int64_t Size; // the text size, at hand for sorting
    std::int64_t ThunkBytes;
};

/// The model's groups by packing group, with the checks that the search needs of them.
std::array<TOverlay*, kPackingGroups> GroupsOf(const TMakefile& makefile) {
    std::array<TOverlay*, kPackingGroups> groups{};
    TStringSet names;
    for (const auto& overlay : makefile.Overlays) {
        if (names.count(overlay->Name))
            RaiseError("Overlay \"%s\" is defined twice: the fewest-moves packing needs one "
                       "group of each name",
                       {overlay->Name});
        names.insert(overlay->Name);
        if (const int group = GroupOf(*overlay); group != kUnpacked)
            groups[group] = overlay.get();
    }
    for (const auto& objectFile : makefile.ObjectFiles)
        if (objectFile->TextSize < 0)
            RaiseError("Object file \"%s\" has a negative text size (%d): the fewest-moves "
                       "packing cannot take it",
                       {objectFile->Name, int(objectFile->TextSize)});
    makefile.FindGroup(TGroupKind::Base, true);
    return groups;
}

/// Moves the files as `solution` says: every group keeps its stayers in order and gets its
/// arrivals in Makefile order; groups for new numbers are appended by number.
void Apply(TMakefile& makefile, std::array<TOverlay*, kPackingGroups>& groups,
           const std::vector<MovableFile>& files, const TPackingSolution& solution) {
    std::array<std::vector<const MovableFile*>, kPackingGroups> arrivals;
    std::unordered_set<const TObjectFile*> leaving;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (const int to = solution.Destination[i]; to != kStays) {
            arrivals[to].push_back(&files[i]);
            leaving.insert(files[i].ObjectFile);
        }
    // The new groups are made first, so that nothing changes when that fails.
    std::vector<std::unique_ptr<TOverlay>> added;
    for (int group = 1; group < kPackingGroups; ++group)
        if (!groups[group] && !arrivals[group].empty()) {
            added.push_back(std::make_unique<TOverlay>(OverlayName(group)));
            groups[group] = added.back().get();
        }
    for (auto& overlay : added)
        makefile.Overlays.push_back(std::move(overlay));

    for (int group = 0; group < kPackingGroups; ++group) {
        if (!groups[group])
            continue;
        std::vector<TObjectFile*>& list = groups[group]->ObjectFiles;
        std::erase_if(list, [&](TObjectFile* objectFile) { return leaving.count(objectFile) > 0; });
        std::sort(arrivals[group].begin(), arrivals[group].end(),
                  [](const MovableFile* a, const MovableFile* b) { return a->Index < b->Index; });
        for (const MovableFile* file : arrivals[group])
            list.push_back(file->ObjectFile);
    }
}

/// What writing the result of a kernel of `objectFiles` object files takes at most after the
/// search, from the packing written back into the groups to the end of the run.
Clock::duration FinishingTime(std::ptrdiff_t objectFiles) {
    return std::chrono::microseconds(5000 + kFinishingNanosecondsPerFile * objectFiles / 1000);
}

/// Why no packing was found when reading the inputs and setting up the search, which began at
/// `begun`, used up the whole `timeLimit`.
std::string TooLargeForTheLimit(Clock::time_point begun, std::chrono::milliseconds timeLimit,
                                std::size_t objectFiles) {
    const std::int64_t taken = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - begun)
                                   .count();
    return FormatMessage("No packing found in %d ms: reading the %d object files and setting up "
                         "the search took %d ms, and writing the result needs the rest; the "
                         "input is too large for this time limit",
                         {std::int64_t(timeLimit.count()), std::int64_t(objectFiles), taken});
}

/// The text that says no packing exists when no sum names the reason.
std::string NoPackingExistsText() {
    return FormatMessage("No packing exists: no way of moving the object files keeps BASE above "
                         "%d bytes and within %d, every overlay within %d and the used overlays "
                         "numbered from OV1 without gaps",
                         {kBaseMinSize, kBaseMaxSize, kOverlayMaxSize});
}

/// `proof` ready to show, for a problem in which pins fix files when `pinsFixFiles`; empty when
/// there is no proof.
std::string ProofText(const TNoPackingProof& proof, bool pinsFixFiles) {
    const auto size = std::int64_t(proof.Size);
    switch (proof.Reason) {
    case TNoPacking::None:
        return std::string();
    case TNoPacking::BaseTooSmall:
        return FormatMessage("No packing exists: BASE comes to at most %d bytes with every "
                             "object file that may move in it, and it must be above %d",
                             {size, kBaseMinSize});
    case TNoPacking::BaseTooLarge:
        return FormatMessage("No packing exists: CONF, the enlargement and the object files "
                             "too big for any overlay (above %d bytes) make BASE %d bytes, "
                             "above %d",
                             {kOverlayMaxSize, size, kBaseMaxSize});
    case TNoPacking::OverlayTooLarge:
        if (pinsFixFiles)
            return FormatMessage("No packing exists: the object files that cannot leave OV%d "
                                 "make it %d bytes, above %d",
                                 {proof.Overlay, size, kOverlayMaxSize});
        return FormatMessage("No packing exists: scb.o cannot leave OV%d and makes it %d "
                             "bytes, above %d",
                             {proof.Overlay, size, kOverlayMaxSize});
    case TNoPacking::TooMuchText:
        return FormatMessage("No packing exists: BASE and the overlays must hold %d bytes, "
                             "CONF and the enlargement counted, and together they hold at "
                             "most %d",
                             {size, std::int64_t(proof.Room)});
    case TNoPacking::TooManyItems:
        return FormatMessage("No packing exists: %s may move, and BASE has room for at most %d "
                             "of them and OV1 to OV15 together for at most %d",
                             {CountText(size, "object file", "object files"),
                              std::int64_t(proof.Room), std::int64_t(proof.OverlayRoom)});
    case TNoPacking::NoHighestOverlay:
        break;
    }
    return NoPackingExistsText();
}

} // namespace

std::string GapText(std::optional<int> moves, int lowerBound) {
    const std::string needed = lowerBound == 1 ? std::string("is") : std::string("are");
    if (!moves)
        return FormatMessage("no packing found; at least %s %s needed",
                             {CountText(lowerBound, "move", "moves"), needed});
    return FormatMessage("%s; at least %d %s needed",
                         {CountText(*moves, "move", "moves"), std::int64_t(lowerBound), needed});
}

namespace {

/// `result` with its outcome and message.
TSearchResult Ended(TSearchResult result, TSearchOutcome outcome, std::string message) {
    result.Outcome = outcome;
    result.Message = std::move(message);
    return result;
}

/// The problem of numbers that the search solves for `makefile`, with the files behind its
/// items, in the items' order.
struct TModelProblem {
    TPackingProblem Problem;
    std::vector<MovableFile> Files;
    /// Whether pins hold files of text in place that could move otherwise.
    bool PinsFixFiles = false;
};

/// The files of the packing groups `groups` of `makefile` as a problem: the movable ones as
/// items in the order of the tie-break, the fixed ones (`scb`, the files that `pins` names,
/// 0-byte files) as fixed parts.
TModelProblem BuildProblem(const TMakefile& makefile,
                           const std::array<TOverlay*, kPackingGroups>& groups,
                           const TObjectFile* scb, const TStringSet& pins) {
    // The files of the packing groups, taken in Makefile order.
    std::unordered_map<const TObjectFile*, int> groupOf;
    groupOf.reserve(makefile.ObjectFiles.size());
    for (int group = 0; group < kPackingGroups; ++group)
        if (groups[group])
            for (const TObjectFile* objectFile : groups[group]->ObjectFiles)
                groupOf.emplace(objectFile, group);
    TModelProblem built;
    TPackingProblem& problem = built.Problem;
    problem.Fixed[0] = TEffectiveSizes(makefile).BaseFixedPart();
    std::vector<MovableFile>& files = built.Files;
    for (std::size_t i = 0; i < makefile.ObjectFiles.size(); ++i) {
        TObjectFile* objectFile = makefile.ObjectFiles[i].get();
        const auto found = groupOf.find(objectFile);
        if (found == groupOf.end())
            continue;
        const int group = found->second;
        const std::int64_t thunks = ThunkBytesOf(*objectFile);
        const bool pinned = objectFile->TextSize > 0 && pins.count(objectFile->Name) > 0;
        built.PinsFixFiles = built.PinsFixFiles || (pinned && objectFile != scb);
        if (objectFile == scb || pinned || objectFile->TextSize == 0) {
            problem.Fixed[group] += objectFile->TextSize;
            problem.FixedUsed[group] = problem.FixedUsed[group] || objectFile->TextSize > 0;
            // A fixed file of an overlay keeps its thunks in BASE.
            if (group != 0)
                problem.Fixed[0] += thunks;
        } else {
            files.push_back({objectFile, i, group, objectFile->TextSize, thunks});
        }
    }
    // The order of the tie-break: largest first, equal sizes in Makefile order.
    const auto larger = [](const MovableFile& a, const MovableFile& b) { return a.Size > b.Size; };
    if (!std::is_sorted(files.begin(), files.end(), larger))
        std::stable_sort(files.begin(), files.end(), larger);
    for (const MovableFile& file : files)
        problem.Items.push_back({file.Size, file.Home, file.ThunkBytes});
    return built;
}

/// What the search's `answer` means for the model: the outcome with its message, the packing
/// applied to `makefile` when there is one.
TSearchResult Finish(TMakefile& makefile, std::array<TOverlay*, kPackingGroups>& groups,
                     const std::vector<MovableFile>& files, const TPackingAnswer& answer,
                     TSearchResult result, std::chrono::milliseconds timeLimit) {
    result.LowerBound = answer.LowerBound;
    if (!answer.Found) {
        if (answer.Complete)
            return Ended(std::move(result), TSearchOutcome::Impossible, NoPackingExistsText());
        result.Gap = GapText(std::nullopt, answer.LowerBound);
        return Ended(std::move(result), TSearchOutcome::NoneFound,
                     FormatMessage("No packing found in %d ms; at least %s would have to move",
                                   {std::int64_t(timeLimit.count()),
                                    CountText(answer.LowerBound, "object file", "object files")}));
    }

    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = false;
    for (const MovableFile& file : files)
        file.ObjectFile->Movable = true;
    Apply(makefile, groups, files, answer.Best);
    result.Moves = answer.Best.Moves;
    result.BaseAfter = makefile.EffectiveSize(*groups[0]);
    if (answer.Complete) {
        result.LowerBound = result.Moves;
        return Ended(std::move(result), TSearchOutcome::Proven, std::string());
    }
    const std::int64_t limit = timeLimit.count();
    const int moves = result.Moves;
    result.Gap = GapText(moves, answer.LowerBound);
    if (moves > answer.LowerBound)
        return Ended(std::move(result), TSearchOutcome::BestFound,
                     FormatMessage("Time ran out after %d ms: this packing moves %s and is "
                                   "not proven best; at least %d have to move",
                                   {limit, CountText(moves, "object file", "object files"),
                                    answer.LowerBound}));
    if (result.BaseAfter < answer.MostBase)
        return Ended(std::move(result), TSearchOutcome::BestFound,
                     FormatMessage("Time ran out after %d ms: no packing moves fewer than "
                                   "these %s, but one of them may leave BASE larger",
                                   {limit, CountText(moves, "object file", "object files")}));
    return Ended(std::move(result), TSearchOutcome::BestFound,
                 FormatMessage("Time ran out after %d ms: no packing moves fewer than these %s "
                               "or leaves BASE larger, but another one may come first in the "
                               "order that settles ties",
                               {limit, CountText(moves, "object file", "object files")}));
}

} // namespace

TSearchResult PackFewestMoves(TMakefile& makefile, std::chrono::milliseconds timeLimit,
                              std::optional<std::chrono::steady_clock::time_point> started) {
    const auto start = std::chrono::steady_clock::now();
    const auto begun = started.value_or(start);
    std::array<TOverlay*, kPackingGroups> groups = GroupsOf(makefile);
    const TObjectFile* scb = makefile.FindObjectFile("scb.o", true);

    TSearchResult result;
    result.BaseBefore = result.BaseAfter = makefile.EffectiveSize(*groups[0]);
    const TModelProblem built = BuildProblem(makefile, groups, scb, PinSet(makefile));
    const TCountingBounds bounds = CountBounds(built.Problem);
    // A limit for the whole run leaves the time that writing the result takes.
    const auto deadline =
        begun + timeLimit -
        (started ? FinishingTime(std::ptrdiff_t(makefile.ObjectFiles.size())) : Clock::duration());
    // With pins, a packing that is impossible or not found may exist without them.
    const std::string pinsClause = built.PinsFixFiles
                                       ? std::string(", the pinned object files staying in their "
                                                     "groups")
                                       : std::string();
    if (const TNoPackingProof proof = ProofOfNoPacking(built.Problem, bounds);
        proof.Reason != TNoPacking::None) {
        result = Ended(std::move(result), TSearchOutcome::Impossible,
                       ProofText(proof, built.PinsFixFiles) + pinsClause);
    } else if (started && Clock::now() >= deadline) {
        result = Ended(std::move(result), TSearchOutcome::NoneFound,
                       TooLargeForTheLimit(begun, timeLimit, makefile.ObjectFiles.size()));
        result.LowerBound = std::max(FewestMovesByCount(bounds), 0);
        result.Gap = GapText(std::nullopt, result.LowerBound);
    } else {
        const TPackingAnswer answer = SearchFewestMoves(built.Problem, bounds, deadline);
        result = Finish(makefile, groups, built.Files, answer, std::move(result), timeLimit);
        if (result.Outcome == TSearchOutcome::Impossible ||
            result.Outcome == TSearchOutcome::NoneFound)
            result.Message += pinsClause;
    }
    result.Milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    return result;
}
