// Measuring the base from the linker's figures of the size listing: the unix line, `_etext`
// and the nm lines, each checked against the layout as read.

#include "BaseModel.h"

#include "Exception.h"
#include "InputError.h"

#include <algorithm>

namespace {

/// Whether two lines of overlaid executables give the same figures: the same words.
bool SameFigures(const TUnixLine& a, const TUnixLine& b) {
    const auto sameWord = [](const TListingNumber& x, const TListingNumber& y) {
        return x.Word == y.Word;
    };
    return sameWord(a.Data.Text, b.Data.Text) && a.Total.has_value() == b.Total.has_value() &&
           (!a.Total || sameWord(*a.Total, *b.Total)) &&
           std::equal(a.Overlays.begin(), a.Overlays.end(), b.Overlays.begin(), b.Overlays.end(),
                      sameWord);
}

/// How messages name the executable of `line`.
std::string ExecutableName(const TUnixLine& line) {
    return line.Data.Name.empty() ? std::string("one that size did not name") : line.Data.Name;
}

/// The `unix` line of `listing`: the one line of an overlaid executable, or the one named
/// "unix" among several, whose others `setAside` then names; lines with the same figures count
/// once. None when there is none. Raises where executables of different figures leave no
/// choice.
const TUnixLine* ChooseUnixLine(const TSizeListing& listing, std::vector<std::string>& setAside) {
    const std::vector<TUnixLine>& lines = listing.UnixLines;
    if (lines.empty())
        return nullptr;
    std::vector<std::string> others;
    const TUnixLine* unixLine = nullptr;
    bool allAgree = true;
    for (const TUnixLine& line : lines) {
        allAgree = allAgree && SameFigures(line, lines.front());
        if (line.Data.Name == "unix" && !unixLine)
            unixLine = &line;
    }
    if (allAgree)
        return unixLine ? unixLine : &lines.front();
    if (!unixLine) {
        std::vector<std::string> names;
        for (const TUnixLine& line : lines)
            if (!Holds(names, ExecutableName(line)))
                names.push_back(ExecutableName(line));
        throw TInputError(
            Exception(FormatMessage("the size listing gives overlaid executables of different "
                                    "figures (%s) and none of them is unix: give the size line "
                                    "of the kernel just linked only",
                                    {Joined(names, ", ")})),
            TInput::SizeListing, lines.back().Data.Text.Line);
    }
    for (const TUnixLine& line : lines)
        if (!SameFigures(line, *unixLine) && !Holds(others, ExecutableName(line)))
            others.push_back(ExecutableName(line));
    setAside.push_back(FormatMessage("the size listing gives other overlaid executables besides "
                                     "unix (%s): their figures are not used",
                                     {Joined(others, ", ")}));
    return unixLine;
}

/// The `_etext` that goes with the executable `unixLine` (or with "unix" when there is none):
/// the nm lines of that name, or those that name no file. None when there is none, or when they
/// disagree, which `setAside` then says.
std::optional<std::int64_t> EtextOf(const TSizeListing& listing, const TUnixLine* unixLine,
                                    std::vector<std::string>& setAside) {
    const std::string name = unixLine ? unixLine->Data.Name : std::string("unix");
    std::optional<std::int64_t> etext;
    for (const TEtextLine& line : listing.Etexts) {
        if (!name.empty() && !line.File.empty() && line.File != name)
            continue;
        if (etext && *etext != line.Value) {
            setAside.push_back(FormatMessage("the nm lines give _etext twice, as %d and as %d: "
                                             "neither is used",
                                             {*etext, line.Value}));
            return std::nullopt;
        }
        etext = line.Value;
    }
    return etext;
}

std::int64_t SumOf(const TMakefile& makefile, TGroupKind kind) {
    const TOverlay* overlay = makefile.FindGroup(kind, false);
    return overlay ? overlay->SumOfSizes() : 0;
}

/// The first overlay whose size in the overlays line of `unixLine` differs from its text in the
/// layout of `makefile`, rounded as the linker rounds it.
std::optional<TOverlayMismatch> FirstMismatch(const TUnixLine& unixLine,
                                              const TMakefile& makefile) {
    std::vector<std::int64_t> asRead(kMaxOverlayNumber + 1, 0);
    for (const auto& overlay : makefile.Overlays)
        asRead[overlay->Number] += overlay->SumOfSizes();
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        const std::ptrdiff_t index = number - 1;
        // `size` leaves out the empty overlays after the last used one.
        const std::int64_t listed = index < std::ptrdiff_t(unixLine.Overlays.size())
                                        ? unixLine.Overlays[std::size_t(index)].Get(FormatMessage(
                                              "the size of OV%d", {std::int64_t(number)}))
                                        : 0;
        if (listed != RoundedSize(asRead[number]))
            return TOverlayMismatch{number, listed, RoundedSize(asRead[number])};
    }
    return std::nullopt;
}

/// Why the figures of `unixLine`, whose base text is `text`, cannot be of a link of the
/// Makefile whose base as read (CONF, BASE and the thunks) is `asRead`; empty when they can.
/// `ld -i` rounds the base to 64 and `size` prints it as a 16-bit number; the constant part
/// of the base is never negative.
std::string UnixLineProblem(const TUnixLine& unixLine, std::int64_t text, std::int64_t asRead) {
    std::string problem;
    if (text < 0 || text > 65535)
        problem = FormatMessage("its base text %d is not a 16-bit figure that size prints", {text});
    else if (text % 64 != 0)
        problem =
            FormatMessage("its base text %d is not a multiple of 64, as ld writes it", {text});
    else if (text < asRead)
        problem = FormatMessage("its base text %d is less than CONF, BASE and the thunks as "
                                "read (%d)",
                                {text, asRead});
    if (problem.empty() && unixLine.Total) {
        std::int64_t overlays = 0;
        for (const TListingNumber& size : unixLine.Overlays)
            overlays += size.Get("an overlay size");
        const std::int64_t total = unixLine.Total->Get("the total text of unix");
        if (total != text + overlays)
            problem = FormatMessage("its total text %d is not the base %d plus the overlays %d",
                                    {total, text, overlays});
    }
    if (problem.empty())
        return problem;
    return FormatMessage("the unix line cannot be of this link: %s; the enlargement typed is "
                         "used instead",
                         {problem});
}

} // namespace

TBaseModel MeasureBase(TMakefile& makefile, const TSizeListing& listing) {
    TBaseModel base;
    base.TypedEnlargement = makefile.Enlargement;
    base.SymbolsKnown = listing.HasSymbolLines;
    const std::int64_t asRead =
        SumOf(makefile, TGroupKind::Base) + SumOf(makefile, TGroupKind::Conf);
    const std::int64_t thunks = makefile.ThunkBytesAsRead;

    const TUnixLine* unixLine = ChooseUnixLine(listing, base.SetAside);
    if (unixLine) {
        const std::int64_t text = unixLine->Data.Text.Get("the base text of unix");
        if (const std::string problem = UnixLineProblem(*unixLine, text, asRead + thunks);
            !problem.empty()) {
            base.SetAside.push_back(problem);
        } else {
            base.UnixText = text;
            if (unixLine->HasOverlays)
                base.Mismatch = FirstMismatch(*unixLine, makefile);
        }
    }
    // Without the nm lines the thunks are unknown, and `_etext` alone says nothing of them.
    const std::optional<std::int64_t> etext =
        base.SymbolsKnown ? EtextOf(listing, unixLine, base.SetAside) : std::nullopt;
    if (etext) {
        if (*etext < asRead) {
            base.SetAside.push_back(FormatMessage(
                "_etext (%d) is less than CONF and BASE as read (%d), so it is not of this link",
                {*etext, asRead}));
        } else if (base.UnixText && RoundedSize(*etext + thunks) != *base.UnixText) {
            base.SetAside.push_back(FormatMessage(
                "_etext (%d) and the thunks as read (%d bytes) give a base of %d, but the unix "
                "line says %d, so they are not of one link: neither is used",
                {*etext, thunks, RoundedSize(*etext + thunks), *base.UnixText}));
            base.UnixText.reset();
            base.Mismatch.reset();
        } else {
            base.Etext = etext;
        }
    }
    // The enlargement is the constant part and the thunks of the layout as read: with
    // `_etext` exact, with the unix line up to 63 bytes high, as that is rounded to 64.
    if (base.Etext)
        makefile.Enlargement = std::int32_t(*base.Etext - asRead + thunks);
    else if (base.UnixText)
        makefile.Enlargement = std::int32_t(*base.UnixText - asRead);
    base.Linker = base.SymbolsKnown || base.UnixText.has_value();
    return base;
}
