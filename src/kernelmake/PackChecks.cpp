/*
 * Turns the state of a packed makefile and its size listing into a list of warnings, without
 * changing either. Two entry points each run a fixed sequence of small checks, one about the
 * layout and the other about the linker's figures. The checks share nothing but the vector they
 * append to, so the order of the calls is the order in which the user reads the warnings. The
 * predicates at the end take such a finished list and judge it by kind alone, partly through the
 * table of kinds, which is indexed by the enum's value.
 */
#include "PackChecks.h"

#include "Exception.h"
#include "PackingProblem.h"
#include "SizeListing.h"

#include "StringSet.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

void CheckBaseMinimum(const TMakefile& makefile, std::vector<TWarning>& warnings) {
    const TOverlay* base = makefile.FindGroup(TGroupKind::Base, false);
    // BASE is measured together with CONF, so without a CONF group there is no figure to compare,
    // and asking for one would raise an error instead of giving a warning.
    if (!base || !makefile.FindGroup(TGroupKind::Conf, false))
        return;
    const std::int64_t effective = makefile.EffectiveSize(*base);
    // The bound itself counts as too small, although the packer may leave BASE at exactly its
    // minimum. With an empty CONF and no enlargement, files of 40895 and 8257 bytes make 49152, a
    // layout the packer accepts and this check still reports.
    if (effective <= kBaseMinSize)
        warnings.push_back(
            {TWarningKind::BaseBelowMinimum,
             FormatMessage("BASE is %d bytes, at or below the %d minimum: the kernel refuses a "
                           "base segment of 48 KiB or less",
                           {effective, kBaseMinSize})});
}

void CheckLimits(const TMakefile& makefile, std::vector<TWarning>& warnings) {
    // Gives up on all groups, not just BASE: the loop below may meet a BASE group, and its
    // effective size cannot be had without CONF.
    if (!makefile.FindGroup(TGroupKind::Conf, false))
        return;
    TEffectiveSizes sizes(makefile);
    // A group exactly at its maximum passes: 8000 + 192 = 8192 bytes in an overlay is no warning.
    // Packable is tested first, so other groups are never measured.
    for (const auto& overlay : makefile.Overlays)
        if (overlay->Packable && sizes.Of(*overlay) > overlay->MaxSize)
            warnings.push_back(
                {TWarningKind::OverLimit,
                 FormatMessage(
                     "%s is %d bytes, above its limit of %d: the linker refuses it",
                     {overlay->Name, sizes.Of(*overlay), std::int64_t(overlay->MaxSize)})});
}

void CheckEmptyOverlays(const TMakefile& makefile, std::vector<TWarning>& warnings) {
    // Several groups may bear one number; the overlay is used when any of them has text. One
    // of 0-byte object files only is linked as an empty overlay.
    std::array<bool, kPackingGroups> used{};
    // Groups without an overlay number are skipped by the test for a positive number. The flag is
    // only ever raised, so an empty second group of the same number cannot undo what an earlier
    // one with text has set.
    for (const auto& overlay : makefile.Overlays)
        if (const int number = overlay->Number; number > 0)
            for (const TObjectFile* objectFile : overlay->ObjectFiles)
                used[number] = used[number] || objectFile->TextSize > 0;
    // Finds the lowest overlay with text, which later decides the wording. If none has text the
    // loop ends one past the highest number, and the bound is tested first so that the array is
    // not read there.
    int firstUsed = 1;
    while (firstUsed <= kMaxOverlayNumber && !used[firstUsed])
        ++firstUsed;
    // One bit for each overlay number, bit n standing for overlay n.
    const std::uint32_t gaps = OverlayGaps(used);
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        // The shift binds tighter than the mask, so this reads bit `number` alone. With text in
        // overlays 2 and 4 only, firstUsed is 2: a gap at 1 gets the "before used ones" message,
        // and a gap at 3 the "between used ones" message.
        if ((gaps >> number & 1) == 0)
            continue;
        const std::string name = OverlayName(number);
        const TOverlay* overlay = makefile.FindOverlay(name, false);
        // The last case needs no look at the sizes: a number reported as a gap has no file with
        // text, so a group that does hold files can hold only 0-byte ones.
        const std::string state = !overlay ? std::string("is not defined")
                                  : overlay->ObjectFiles.empty()
                                      ? std::string("has no object files")
                                      : std::string("has no text (only 0-byte object files)");
        warnings.push_back(
            {TWarningKind::EmptyOverlay,
             number < firstUsed
                 ? FormatMessage("%s %s, but later overlays have text: the kernel does not boot "
                                 "with an empty overlay before used ones",
                                 {name, state})
                 : FormatMessage("%s %s, but overlays before and after it do: the kernel does "
                                 "not boot with an empty overlay between used ones",
                                 {name, state})});
    }
}

/// A pin on a name that no group lists keeps nothing in place: a misspelling, or a file that
/// the configuration no longer builds.
void CheckPins(const TMakefile& makefile, std::vector<TWarning>& warnings) {
    for (const std::string& name : UnknownPins(makefile))
        warnings.push_back(
            {TWarningKind::UnknownPin,
             FormatMessage("the pin on %s names no object file of any group: it keeps nothing "
                           "in place",
                           {name})});
}

/// The names of `sample`, with how many more there were.
std::string SampleText(const TNameSample& sample) {
    // Two names with three left over read "a.o, b.o and 3 more"; with nothing left over the names
    // stand alone.
    std::string text = Joined(sample.Names, ", ");
    if (sample.More > 0)
        text += FormatMessage(" and %d more", {sample.More});
    return text;
}

// Compares names in both directions, in one pass over the makefile's object files. The sets answer
// whether a name was met before, while the vectors keep the order of the makefile for the
// messages. For files a.o, b.o, a.o, a.o and a listing that names only b.o, a.o is reported once
// as unsized and once as repeated.
void CheckListing(const TMakefile& makefile, const TSizeListing& listing,
                  std::vector<TWarning>& warnings) {
    TStringSet listedSet;
    for (const TSizeLine& line : listing.DataLines)
        listedSet.insert(line.Name);
    TStringSet inGroups;
    TStringSet repeatedSet;
    std::vector<std::string> unsized;
    std::vector<std::string> repeated;
    for (const auto& objectFile : makefile.ObjectFiles) {
        if (inGroups.count(objectFile->Name)) {
            // Only the second occurrence adds the name; a third or later one finds it in
            // repeatedSet.
            if (!repeatedSet.count(objectFile->Name)) {
                repeatedSet.insert(objectFile->Name);
                repeated.push_back(objectFile->Name);
            }
            // The listing was already consulted at the first occurrence, so going on would name an
            // unsized file again for each repetition.
            continue;
        }
        inGroups.insert(objectFile->Name);
        if (!listedSet.count(objectFile->Name))
            unsized.push_back(objectFile->Name);
    }

    constexpr std::string_view separator = ", ";
    if (!unsized.empty())
        warnings.push_back({TWarningKind::UnsizedObject,
                            FormatMessage("the size listing does not name %s (counted as 0 "
                                          "bytes; was the listing pasted whole?)",
                                          {Joined(unsized, separator)})});
    if (!listing.Unlisted.IsEmpty())
        warnings.push_back(
            {TWarningKind::UnlistedObject, FormatMessage("no group lists %s of the size listing",
                                                         {SampleText(listing.Unlisted)})});
    if (!repeated.empty())
        warnings.push_back(
            {TWarningKind::RepeatedObject,
             FormatMessage("the groups list %s more than once", {Joined(repeated, separator)})});
}

/// The warnings about the nm lines themselves: lines that nm does not print, and symbols that
/// two object files define.
void CheckSymbolLines(const TSizeListing& listing, std::vector<TWarning>& warnings) {
    // Each kept line gets its own warning, with its reason. Line numbers are held from 0 and shown
    // from 1, hence the + 1 here and in the checks for a cut listing.
    for (const TBadNmLine& line : listing.BadNmLines)
        warnings.push_back({TWarningKind::BadNmLine,
                            FormatMessage("line %d of the size listing is not an nm line as nm "
                                          "prints it: %s; its symbol is not counted",
                                          {std::int64_t(line.Line + 1), line.Reason})});
    // The lines beyond those kept are known only by their number, so they share one warning.
    if (listing.MoreBadNmLines > 0)
        warnings.push_back({TWarningKind::BadNmLine,
                            FormatMessage("%d more lines of the size listing are not nm lines as "
                                          "nm prints them; their symbols are not counted",
                                          {listing.MoreBadNmLines})});
    // The symbol is passed twice because the message names it twice, the second time inside the
    // linker's own words.
    for (const TDuplicateSymbol& duplicate : listing.Duplicates)
        warnings.push_back(
            {TWarningKind::MultiplyDefined,
             FormatMessage(
                 "%s and %s both define the global function %s: the linker stops "
                 "with \"%s: multiply defined\" whatever the packing",
                 {duplicate.FirstFile, duplicate.SecondFile, duplicate.Symbol, duplicate.Symbol})});
}

/// The warnings about what the nm lines count: moved files that they do not list, and files
/// that they list and no group does.
void CheckSymbolCounts(const TSizeListing& listing, const std::vector<TMove>& moves,
                       std::vector<TWarning>& warnings) {
    // After `grep ' T '` a file without global functions has no nm line at all.
    if (!listing.OnlyTextSymbols) {
        TStringSet withSymbols;
        for (const TSymbolCount& count : listing.Symbols)
            withSymbols.insert(count.File);
        // One warning for each move, so the user sees which destination's figure may be too low.
        for (const TMove& move : moves)
            if (!withSymbols.count(move.ObjectFile->Name))
                warnings.push_back({TWarningKind::NoSymbols,
                                    FormatMessage("the nm lines do not list %s, which moved to "
                                                  "%s: its thunks are counted as 0",
                                                  {move.ObjectFile->Name, move.To->Name})});
    }
    if (!listing.Stale.IsEmpty())
        warnings.push_back(
            {TWarningKind::StaleSymbols,
             FormatMessage("the nm lines list %s, which no group of the Makefile lists (a "
                           "stale listing?)",
                           {SampleText(listing.Stale)})});
}

/// The warnings about a listing whose end seems to be missing.
void CheckCutShort(const TSizeListing& listing, std::vector<TWarning>& warnings) {
    const std::string consequence =
        std::string("the capture may be cut short, and the figures may be low");
    // A negative line number means that no such line was found. This check and the next are
    // independent, and one listing can raise both.
    if (listing.CutLine >= 0)
        warnings.push_back({TWarningKind::CutShort,
                            FormatMessage("line %d of the size listing stops inside a line of "
                                          "size or nm: %s",
                                          {std::int64_t(listing.CutLine + 1), consequence})});
    const bool etextAfter = std::any_of(
        listing.Etexts.begin(), listing.Etexts.end(),
        [&listing](const TEtextLine& etext) { return etext.Line > listing.LastSymbolLine; });
    // Only the recommended command's nm lines, all of type "T" after `grep ' T '`, are
    // followed by `_etext`; `nm -go *.o` alone ends with the last file's symbols.
    if (listing.LastSymbolLine >= 0 && listing.OnlyTextSymbols && !etextAfter)
        warnings.push_back(
            {TWarningKind::CutShort,
             FormatMessage("no _etext line (of nm -g unix | grep _etext) follows the nm lines, "
                           "which end at line %d of the size listing: %s",
                           {std::int64_t(listing.LastSymbolLine + 1), consequence})});
}

} // namespace

std::vector<TWarning> CheckPackedMakefile(const TMakefile& makefile, const TSizeListing& listing) {
    std::vector<TWarning> warnings;
    CheckBaseMinimum(makefile, warnings);
    CheckLimits(makefile, warnings);
    CheckEmptyOverlays(makefile, warnings);
    CheckListing(makefile, listing, warnings);
    CheckPins(makefile, warnings);
    return warnings;
}

std::vector<TWarning> CheckLinkerFigures(const TMakefile& makefile, const TBaseModel& base,
                                         const TSizeListing& listing,
                                         const std::vector<TMove>& moves) {
    std::vector<TWarning> warnings;
    // This warning and those of CheckSymbolCounts exclude each other, since that check runs only
    // when the symbols are known.
    if (base.UnixText && !base.SymbolsKnown)
        warnings.push_back(
            {TWarningKind::ThunksUnknown,
             FormatMessage("the size listing has the unix line but no nm lines: BASE is measured "
                           "%d bytes larger than BASE+CONF as read, and moves out of BASE are "
                           "counted without their thunks (add the output of nm -go *.o)",
                           {std::int64_t(makefile.Enlargement)})});
    if (base.Mismatch)
        warnings.push_back(
            {TWarningKind::ListingMismatch,
             FormatMessage("the unix line and the Makefile are not from the same link: "
                           "OV%d is %d bytes in the overlays line and %d in the Makefile",
                           {std::int64_t(base.Mismatch->Overlay), base.Mismatch->Listed,
                            base.Mismatch->AsRead})});
    for (const std::string& reason : base.SetAside)
        warnings.push_back({TWarningKind::ListingMismatch, reason});
    // Without known symbols nearly every moved file would be reported as missing from the nm
    // lines, burying the one cause that is already named above.
    if (base.SymbolsKnown)
        CheckSymbolCounts(listing, moves, warnings);
    CheckSymbolLines(listing, warnings);
    CheckCutShort(listing, warnings);
    return warnings;
}

/// Whether the table of kinds stands in the order of the enum, one row for each.
constexpr bool KindsInOrder() {
    for (std::size_t i = 0; i < std::size(kWarningKinds); ++i)
        if (std::size_t(kWarningKinds[i].Kind) != i)
            return false;
    // The loop alone would accept a table that lacks its last rows, as the remaining ones are
    // still in order; the count catches that. The last enumerator is named here, so a kind added
    // behind UnknownPin must take its place in this line.
    return std::size(kWarningKinds) == std::size_t(TWarningKind::UnknownPin) + 1;
}
// The functions below use a kind's value as an index into the table. A row out of place would give
// another kind's name or verdict, so the build stops instead.
static_assert(KindsInOrder());

std::string WarningKindName(TWarningKind kind) {
    return std::string(kWarningKinds[std::size_t(kind)].JsonName);
}

// The verdict comes from the table, so a new kind takes part by its row alone. An empty list gives
// false, and so does one with only MultiplyDefined, whose row says false; LinkerStopsAnyway
// answers for that kind.
bool KernelRefuses(const std::vector<TWarning>& warnings) {
    return std::any_of(warnings.begin(), warnings.end(), [](const TWarning& warning) {
        return kWarningKinds[std::size_t(warning.Kind)].KernelRefuses;
    });
}

bool LinkerStopsAnyway(const std::vector<TWarning>& warnings) {
    return std::any_of(warnings.begin(), warnings.end(), [](const TWarning& warning) {
        return warning.Kind == TWarningKind::MultiplyDefined;
    });
}
