// Finding the Makefile and the size listing in one text copied from the PDP-11's terminal.

#include "Capture.h"

#include "SizeListing.h"
#include "WordUtils.h"

#include <QRegularExpression>

namespace {

/// The command after a prompt: the prompt is a word ending in "#", "$" or "%" (root's "#",
/// a user's "$", csh's "%", "host#"), then blanks; the command begins with one of the
/// programs that print the two inputs, or with `make` or `cd` before them.
const QRegularExpression& PromptPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\A[ \\t]*\\S*[#$%][ \\t]*((?:cat|size|nm|make|cd)(?:[ \\t;|].*)?)\\z"));
    return pattern;
}

/// Whether `line` is the prompt line of the command that printed the Makefile: `cat` of a file
/// whose name ends in "akefile".
bool IsCatMakefilePrompt(QStringView line) {
    static const QRegularExpression cat(
        QStringLiteral("(\\A|[;&|][ \\t]*)cat[ \\t]+\\S*akefile([ \\t;&|]|\\z)"));
    const QRegularExpressionMatch prompt = PromptPattern().match(line);
    return prompt.hasMatch() && cat.match(prompt.capturedView(1)).hasMatch();
}

bool IsHeaderOfNm(QStringView line) {
    const QStringView trimmed = TrimmedBlanks(line);
    return trimmed.size() > 1 && trimmed.endsWith(u':') && !trimmed.contains(u' ') &&
           !trimmed.contains(u'\t');
}

} // namespace

bool IsPromptLine(QStringView line) {
    return PromptPattern().match(line).hasMatch();
}

std::optional<TCapture> SplitCapture(const TextLines& lines) {
    qsizetype groups = 0;
    while (groups < lines.size() && !ContainsText(lines[groups], u"CONF="))
        ++groups;
    qsizetype listing = groups + 1;
    while (listing < lines.size() && !IsSizeListingHeader(lines[listing]) &&
           !IsSymbolLine(lines[listing]))
        ++listing;
    if (listing >= lines.size())
        return std::nullopt;
    // `nm -g` over several files begins a file's block with a blank line and "file:".
    if (!IsSizeListingHeader(lines[listing]) && listing - 1 > groups &&
        IsHeaderOfNm(lines[listing - 1])) {
        --listing;
        if (listing - 1 > groups && TrimmedBlanks(lines[listing - 1]).isEmpty())
            --listing;
    }

    TCapture capture;
    qsizetype end = listing;
    while (end - 1 > groups && IsPromptLine(lines[end - 1]))
        --end;
    for (qsizetype i = groups - 1; i >= 0; --i)
        if (IsCatMakefilePrompt(lines[i])) {
            capture.MakefileFirstLine = i + 1;
            break;
        }
    capture.MakefileLines = lines.mid(capture.MakefileFirstLine, end - capture.MakefileFirstLine);
    capture.ListingFirstLine = listing;
    capture.ListingLines = lines.mid(listing);
    for (QString& line : capture.ListingLines)
        if (IsPromptLine(line))
            line.clear();
    return capture;
}
