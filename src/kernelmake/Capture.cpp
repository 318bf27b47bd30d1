// Finding the Makefile and the size listing in one text copied from the PDP-11's terminal.

#include "Capture.h"

#include "Exception.h"
#include "SizeListing.h"
#include "WordUtils.h"

#include <QRegularExpression>

#include <vector>

namespace {

/// The command after a prompt: the prompt is a word ending in "#", "$" or "%" (root's "#",
/// a user's "$", csh's "%", "host#"), perhaps after one word and a blank ("pdp11 #"), then
/// blanks; the command begins with one of the programs that print the two inputs, with `make`
/// or `cd` before them, or with another command that a user types in the configuration
/// directory and no comment of a kernel Makefile begins with.
const QRegularExpression& PromptPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        "\\A *(?:[^ \\t]+ +)?[^ \\t]*[#$%][ \\t]*((?:cat|size|nm|make|cd|ls|vi|grep|config|cp|mv|"
        "rm|ln|tee|stty|mkdir|sync|script|pwd)(?:[ \\t;|&].*)?)\\z"));
    return pattern;
}

/// The command of the prompt line `line` (erases applied); empty for no prompt line.
QString PromptCommand(QStringView line) {
    const QRegularExpressionMatch prompt = PromptPattern().match(line);
    return prompt.hasMatch() ? prompt.captured(1) : QString();
}

/// Whether the prompt's `command` prints the Makefile: `cat`, with or without options, of a
/// file whose name ends in "akefile".
bool PrintsMakefile(QStringView command) {
    static const QRegularExpression cat(
        QStringLiteral("(\\A|[;&|][ \\t]*)cat(?:[ \\t]+-\\S*)*[ \\t]+\\S*akefile([ \\t;&|]|\\z)"));
    return cat.match(command).hasMatch();
}

/// Whether the prompt's `command` prints a listing: `size` or `nm` first.
bool PrintsListing(QStringView command) {
    static const QRegularExpression listing(QStringLiteral("\\A(?:size|nm)(?:[ \\t;|&]|\\z)"));
    return listing.match(command).hasMatch();
}

bool IsHeaderOfNm(QStringView line) {
    const QStringView trimmed = TrimmedBlanks(line);
    return trimmed.size() > 1 && trimmed.endsWith(u':') && !trimmed.contains(u' ') &&
           !trimmed.contains(u'\t');
}

/// Whether `line` is a line of the simulator's console, such as "sim> boot rq0".
bool IsSimulatorLine(QStringView line) {
    return TrimmedBlanks(line).startsWith(u"sim>");
}

/// Whether `line` may stand in a Makefile's head: blank, a comment, or an assignment.
bool IsHeadLine(QStringView line) {
    static const QRegularExpression assignment(
        QStringLiteral("\\A[ \\t]*[A-Za-z_.][A-Za-z0-9_.]*[ \\t]*[:?+]?="));
    const QStringView trimmed = TrimmedBlanks(line);
    return trimmed.isEmpty() || line.startsWith(u'#') || assignment.match(line).hasMatch();
}

/// Whether `line` has a form that a Makefile may hold beyond its head: a rule, a command of a
/// rule, or an include.
bool IsOtherMakefileLine(QStringView line) {
    static const QRegularExpression rule(
        QStringLiteral("\\A(?:[^ \\t#:=]+[ \\t]*)+::?(?:[ \\t]|\\z)|\\A\\t|\\Ainclude[ \\t]"));
    return rule.match(line).hasMatch();
}

/// What the split needs to know of every line of the capture.
struct TLineForm {
    /// The command of a prompt line; empty for every other line.
    QString Command;
    bool Prompt = false;
    bool Simulator = false;
    /// A line with which a listing begins: the header of `size` or an nm symbol line.
    bool ListingStart = false;
    bool SizeHeader = false;
};

/// One Makefile of the capture, and the listing after it.
struct TCopy {
    /// Its first line, its group section's first line, and the line after its last.
    qsizetype First = 0;
    qsizetype Groups = 0;
    qsizetype End = 0;
    /// Where the lines that belong to this round and not to the next end.
    qsizetype RoundEnd = 0;
    /// Its listing's first line and the line after its last; -1 without one.
    qsizetype ListingFirst = -1;
    qsizetype ListingEnd = -1;
};

QString LineRange(qsizetype first, qsizetype end) {
    return end - first == 1 ? FormatMessage(u"line %d", {qint64(first + 1)})
                            : FormatMessage(u"lines %d to %d", {qint64(first + 1), qint64(end)});
}

class CaptureSplitter {
public:
    explicit CaptureSplitter(const TextLines& lines) : lines_(lines) {
        forms_.reserve(std::size_t(lines.size()));
        for (const QString& line : lines) {
            TLineForm form;
            form.Command = PromptCommand(line.contains(u'\b') ? WithErasesApplied(line) : line);
            form.Prompt = !form.Command.isEmpty();
            form.Simulator = !form.Prompt && IsSimulatorLine(line);
            if (!form.Prompt && !form.Simulator) {
                form.SizeHeader = IsSizeListingHeader(line);
                form.ListingStart = form.SizeHeader || IsSymbolLine(line);
            }
            forms_.push_back(std::move(form));
        }
    }

    std::optional<TCapture> Split() {
        FindCopies();
        for (std::size_t k = 0; k < copies_.size(); ++k) {
            const qsizetype limit =
                k + 1 < copies_.size() ? copies_[k + 1].RoundStart : lines_.size();
            copies_[k].RoundEnd = limit;
            FindListing(copies_[k], limit);
        }
        qsizetype chosen = qsizetype(copies_.size()) - 1;
        while (chosen >= 0 && copies_[std::size_t(chosen)].ListingFirst < 0)
            --chosen;
        if (chosen < 0)
            return std::nullopt;
        const TCopy& copy = copies_[std::size_t(chosen)];

        TCapture capture;
        capture.Doubts = doubts_[std::size_t(chosen)];
        for (std::size_t k = std::size_t(chosen) + 1; k < copies_.size(); ++k)
            capture.Doubts.append(FormatMessage(
                u"%s of the capture hold a later Makefile that no size listing follows; the "
                u"Makefile of %s, which the listing of %s follows, is read",
                {LineRange(copies_[k].First, copies_[k].End), LineRange(copy.First, copy.End),
                 LineRange(copy.ListingFirst, copy.ListingEnd)}));
        capture.MakefileFirstLine = copy.First;
        capture.MakefileLines = lines_.mid(copy.First, copy.End - copy.First);
        capture.ListingFirstLine = copy.ListingFirst;
        capture.ListingLines = lines_.mid(copy.ListingFirst, copy.ListingEnd - copy.ListingFirst);
        for (qsizetype i = 0; i < capture.ListingLines.size(); ++i) {
            const TLineForm& form = forms_[std::size_t(copy.ListingFirst + i)];
            if (form.Prompt || form.Simulator)
                capture.ListingLines[i].clear();
        }
        return capture;
    }

private:
    struct TFoundCopy : TCopy {
        /// The first line of this round: the prompt line of the command that printed the
        /// Makefile, or the Makefile's first line.
        qsizetype RoundStart = 0;
    };

    /// Every group section with the Makefile around it, in capture order.
    void FindCopies() {
        qsizetype from = 0;
        const qsizetype count = lines_.size();
        while (from < count) {
            qsizetype groups = from;
            while (groups < count &&
                   (forms_[std::size_t(groups)].Prompt || !ContainsText(lines_[groups], u"CONF=")))
                ++groups;
            if (groups >= count)
                return;
            TFoundCopy copy;
            copy.Groups = groups;
            copy.End = MakefileEnd(groups);
            FindBeginning(copy, from);
            copies_.push_back(copy);
            from = copy.End;
        }
    }

    /// The line after the Makefile whose group section begins at `groups`: the first prompt,
    /// `sim>` or listing line after it, with the "file:" line and the blank line that `nm -g`
    /// prints before its first symbol line.
    qsizetype MakefileEnd(qsizetype groups) const {
        qsizetype end = groups + 1;
        while (end < lines_.size() && !forms_[std::size_t(end)].Prompt &&
               !forms_[std::size_t(end)].Simulator && !forms_[std::size_t(end)].ListingStart)
            ++end;
        if (end < lines_.size() && forms_[std::size_t(end)].ListingStart)
            end = WithNmHeader(end, groups + 1);
        return end;
    }

    /// The first line of the listing whose first size or symbol line is `listing`, not before
    /// `lowest`.
    qsizetype WithNmHeader(qsizetype listing, qsizetype lowest) const {
        if (forms_[std::size_t(listing)].SizeHeader || listing - 1 < lowest ||
            !IsHeaderOfNm(lines_[listing - 1]))
            return listing;
        --listing;
        if (listing - 1 >= lowest && TrimmedBlanks(lines_[listing - 1]).isEmpty())
            --listing;
        return listing;
    }

    /// Where the Makefile of `copy` begins, not before `lowest`: after the `cat` command that
    /// printed it, or else at the first of the head lines above its group section, up to
    /// another prompt. Lines between such a prompt and the head belong to neither part, and
    /// the split is in doubt there.
    void FindBeginning(TFoundCopy& copy, qsizetype lowest) {
        qsizetype hard = copy.Groups - 1;
        while (hard >= lowest && !forms_[std::size_t(hard)].Prompt &&
               !forms_[std::size_t(hard)].Simulator)
            --hard;
        QStringList doubts;
        if (hard >= lowest && PrintsMakefile(forms_[std::size_t(hard)].Command)) {
            copy.First = hard + 1;
            copy.RoundStart = hard;
            doubts_.push_back(doubts);
            return;
        }
        qsizetype first = copy.Groups;
        const auto continues = [this](qsizetype i) {
            return i > 0 && lines_[i - 1].endsWith(u'\\');
        };
        while (first - 1 > hard && (IsHeadLine(lines_[first - 1]) || continues(first - 1)))
            --first;
        // With no prompt above at all, the text may be a Makefile alone whose head holds a rule
        // too: what has a Makefile's form up to the capture's first line is taken whole.
        if (hard < lowest && lowest == 0) {
            qsizetype top = first;
            while (top > 0 && (IsHeadLine(lines_[top - 1]) || continues(top - 1) ||
                               IsOtherMakefileLine(lines_[top - 1])))
                --top;
            if (top == 0)
                first = 0;
        }
        // Blank lines above the head belong to what stands above it.
        while (first < copy.Groups && first - 1 > hard && TrimmedBlanks(lines_[first]).isEmpty())
            ++first;
        copy.First = first;
        copy.RoundStart = hard >= lowest ? std::min(hard, first) : first;
        const qsizetype neitherFirst = std::max(hard + 1, lowest);
        if (first > neitherFirst)
            doubts.append(FormatMessage(
                u"no cat command line shows where the Makefile begins: %s of the capture, "
                u"before its first line \"%s\", %s taken for no part of it",
                {LineRange(neitherFirst, first), lines_[first].left(40),
                 first - neitherFirst == 1 ? QStringLiteral("is") : QStringLiteral("are")}));
        doubts_.push_back(doubts);
    }

    /// The listing of `copy`: the last run of size and nm lines after the Makefile and before
    /// `limit`. A run ends at a prompt of another command, such as `make`, or at a second
    /// `size` command.
    void FindListing(TCopy& copy, qsizetype limit) {
        qsizetype runFirst = -1;
        bool runHasSize = false;
        const auto close = [&](qsizetype end) {
            if (runFirst >= 0) {
                copy.ListingFirst = runFirst;
                copy.ListingEnd = end;
            }
            runFirst = -1;
            runHasSize = false;
        };
        qsizetype afterPrompt = copy.End;
        for (qsizetype i = copy.End; i < limit; ++i) {
            const TLineForm& form = forms_[std::size_t(i)];
            if (form.Prompt || form.Simulator) {
                const bool size = form.Command.startsWith(u"size");
                if (!PrintsListing(form.Command) || (size && runHasSize))
                    close(i);
                afterPrompt = i + 1;
                continue;
            }
            if (runFirst < 0 && form.ListingStart)
                runFirst = WithNmHeader(i, afterPrompt);
            if (runFirst >= 0 && form.SizeHeader)
                runHasSize = true;
        }
        close(limit);
    }

    const TextLines& lines_;
    std::vector<TLineForm> forms_;
    std::vector<TFoundCopy> copies_;
    /// For every copy, what is in doubt about its beginning.
    std::vector<QStringList> doubts_;
};

} // namespace

QString WithErasesApplied(QStringView line) {
    QString shown;
    qsizetype column = 0;
    for (QChar c : line) {
        if (c == u'\b') {
            column = std::max<qsizetype>(0, column - 1);
            continue;
        }
        if (column < shown.size())
            shown[column] = c;
        else
            shown.append(c);
        ++column;
    }
    // An erase at the end leaves blanks where the characters were.
    while (shown.size() > column && shown.back() == u' ')
        shown.chop(1);
    return shown;
}

bool IsPromptLine(QStringView line) {
    return PromptPattern().match(line.contains(u'\b') ? WithErasesApplied(line) : line).hasMatch();
}

std::optional<TCapture> SplitCapture(const TextLines& lines) {
    return CaptureSplitter(lines).Split();
}
