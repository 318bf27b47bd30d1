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
QString ExecutableName(const TUnixLine& line) {
    return line.Data.Name.isEmpty() ? QStringLiteral("one that size did not name") : line.Data.Name;
}

/// The `unix` line of `listing`: the one line of an overlaid executable, or the one named
/// "unix" among several, whose others `setAside` then names; lines with the same figures count
/// once. None when there is none. Raises where executables of different figures leave no
/// choice.
const TUnixLine* ChooseUnixLine(const TSizeListing& listing, QStringList& setAside) {
    const std::vector<TUnixLine>& lines = listing.UnixLines;
    if (lines.empty())
        return nullptr;
    QStringList others;
    const TUnixLine* unixLine = nullptr;
    bool allAgree = true;
    for (const TUnixLine& line : lines) {
        allAgree = allAgree && SameFigures(line, lines.front());
        if (line.Data.Name == u"unix" && !unixLine)
            unixLine = &line;
    }
    if (allAgree)
        return unixLine ? unixLine : &lines.front();
    if (!unixLine) {
        QStringList names;
        for (const TUnixLine& line : lines)
            if (!names.contains(ExecutableName(line)))
                names.append(ExecutableName(line));
        throw TInputError(
            Exception(FormatMessage(u"the size listing gives overlaid executables of different "
                                    u"figures (%s) and none of them is unix: give the size line "
                                    u"of the kernel just linked only",
                                    {names.join(QStringLiteral(", "))})),
            TInput::SizeListing, lines.back().Data.Text.Line);
    }
    for (const TUnixLine& line : lines)
        if (!SameFigures(line, *unixLine) && !others.contains(ExecutableName(line)))
            others.append(ExecutableName(line));
    setAside.append(FormatMessage(u"the size listing gives other overlaid executables besides "
                                  u"unix (%s): their figures are not used",
                                  {others.join(QStringLiteral(", "))}));
    return unixLine;
}

/// The `_etext` that goes with the executable `unixLine` (or with "unix" when there is none):
/// the nm lines of that name, or those that name no file. None when there is none, or when they
/// disagree, which `setAside` then says.
std::optional<qint64> EtextOf(const TSizeListing& listing, const TUnixLine* unixLine,
                              QStringList& setAside) {
    const QString name = unixLine ? unixLine->Data.Name : QStringLiteral("unix");
    std::optional<qint64> etext;
    for (const TEtextLine& line : listing.Etexts) {
        if (!name.isEmpty() && !line.File.isEmpty() && line.File != name)
            continue;
        if (etext && *etext != line.Value) {
            setAside.append(FormatMessage(u"the nm lines give _etext twice, as %d and as %d: "
                                          u"neither is used",
                                          {*etext, line.Value}));
            return std::nullopt;
        }
        etext = line.Value;
    }
    return etext;
}

qint64 SumOf(const TMakefile& makefile, TGroupKind kind) {
    const TOverlay* overlay = makefile.FindGroup(kind, false);
    return overlay ? overlay->SumOfSizes() : 0;
}

/// The first overlay whose size in the overlays line of `unixLine` differs from its text in the
/// layout of `makefile`, rounded as the linker rounds it.
std::optional<TOverlayMismatch> FirstMismatch(const TUnixLine& unixLine,
                                              const TMakefile& makefile) {
    std::vector<qint64> asRead(kMaxOverlayNumber + 1, 0);
    for (const auto& overlay : makefile.Overlays)
        asRead[overlay->Number] += overlay->SumOfSizes();
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        const qsizetype index = number - 1;
        // `size` leaves out the empty overlays after the last used one.
        const qint64 listed = index < qsizetype(unixLine.Overlays.size())
                                  ? unixLine.Overlays[std::size_t(index)].Get(
                                        FormatMessage(u"the size of OV%d", {qint64(number)}))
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
QString UnixLineProblem(const TUnixLine& unixLine, qint64 text, qint64 asRead) {
    QString problem;
    if (text < 0 || text > 65535)
        problem =
            FormatMessage(u"its base text %d is not a 16-bit figure that size prints", {text});
    else if (text % 64 != 0)
        problem =
            FormatMessage(u"its base text %d is not a multiple of 64, as ld writes it", {text});
    else if (text < asRead)
        problem = FormatMessage(u"its base text %d is less than CONF, BASE and the thunks as "
                                u"read (%d)",
                                {text, asRead});
    if (problem.isEmpty() && unixLine.Total) {
        qint64 overlays = 0;
        for (const TListingNumber& size : unixLine.Overlays)
            overlays += size.Get(u"an overlay size");
        const qint64 total = unixLine.Total->Get(u"the total text of unix");
        if (total != text + overlays)
            problem = FormatMessage(u"its total text %d is not the base %d plus the overlays %d",
                                    {total, text, overlays});
    }
    if (problem.isEmpty())
        return problem;
    return FormatMessage(u"the unix line cannot be of this link: %s; the enlargement typed is "
                         u"used instead",
                         {problem});
}

} // namespace

TBaseModel MeasureBase(TMakefile& makefile, const TSizeListing& listing) {
    TBaseModel base;
    base.TypedEnlargement = makefile.Enlargement;
    base.SymbolsKnown = listing.HasSymbolLines;
    const qint64 asRead = SumOf(makefile, TGroupKind::Base) + SumOf(makefile, TGroupKind::Conf);
    const qint64 thunks = makefile.ThunkBytesAsRead;

    const TUnixLine* unixLine = ChooseUnixLine(listing, base.SetAside);
    if (unixLine) {
        const qint64 text = unixLine->Data.Text.Get(u"the base text of unix");
        if (const QString problem = UnixLineProblem(*unixLine, text, asRead + thunks);
            !problem.isEmpty()) {
            base.SetAside.append(problem);
        } else {
            base.UnixText = text;
            if (unixLine->HasOverlays)
                base.Mismatch = FirstMismatch(*unixLine, makefile);
        }
    }
    // Without the nm lines the thunks are unknown, and `_etext` alone says nothing of them.
    const std::optional<qint64> etext =
        base.SymbolsKnown ? EtextOf(listing, unixLine, base.SetAside) : std::nullopt;
    if (etext) {
        if (*etext < asRead) {
            base.SetAside.append(FormatMessage(
                u"_etext (%d) is less than CONF and BASE as read (%d), so it is not of this link",
                {*etext, asRead}));
        } else if (base.UnixText && RoundedSize(*etext + thunks) != *base.UnixText) {
            base.SetAside.append(FormatMessage(
                u"_etext (%d) and the thunks as read (%d bytes) give a base of %d, but the unix "
                u"line says %d, so they are not of one link: neither is used",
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
        makefile.Enlargement = qint32(*base.Etext - asRead + thunks);
    else if (base.UnixText)
        makefile.Enlargement = qint32(*base.UnixText - asRead);
    base.Linker = base.SymbolsKnown || base.UnixText.has_value();
    return base;
}
