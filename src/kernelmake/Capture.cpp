// Finding the Makefile and the size listing in one text copied from the PDP-11's terminal.

#include "Capture.h"

#include "Exception.h"
#include "SizeListing.h"
#include "Utf8.h"
#include "WordUtils.h"

#include <algorithm>
#include <vector>

namespace {

// The forms of the lines are matched by hand, in one pass each. Their character classes are
// ASCII: a blank is a space or a tab, white space is that, a line end, a vertical tab, a form
// feed or a carriage return, and a letter or digit is one of ASCII. No other character is any
// of them, nor a byte of one in UTF-8, nor an invalid byte.

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsOneOf(char c, std::string_view set) {
    return c != '\0' && set.find(c) != std::string_view::npos;
}

/// The programs with which the command of a prompt line begins: those that print the two
/// inputs, `make` or `cd` before them, and other commands that a user types in the
/// configuration directory and no comment of a kernel Makefile begins with.
constexpr std::string_view kPromptCommands[] = {
    "cat", "size", "nm", "make", "cd",   "ls",    "vi",   "grep",   "config", "cp",
    "mv",  "rm",   "ln", "tee",  "stty", "mkdir", "sync", "script", "pwd"};

/// Whether one of kPromptCommands stands at `line[at]`, followed by the end, a blank, ";", "|"
/// or "&".
bool CommandAt(std::string_view line, std::size_t at) {
    const std::string_view rest = line.substr(at);
    for (const std::string_view name : kPromptCommands)
        if (rest.starts_with(name) &&
            (rest.size() == name.size() || IsOneOf(rest[name.size()], " \t;|&")))
            return true;
    return false;
}

/// Where the command of the prompt in the word `line[start, end)` begins: after the last "#",
/// "$" or "%" of the word that a command follows (after the blanks when it ends the word); the
/// command's place, or npos.
std::size_t CommandAfterPrompt(std::string_view line, std::size_t start, std::size_t end) {
    for (std::size_t i = end; i > start; --i) {
        if (!IsOneOf(line[i - 1], "#$%"))
            continue;
        std::size_t at = i;
        while (at < line.size() && IsBlankChar(line[at]))
            ++at;
        if (at < line.size() && CommandAt(line, at))
            return at;
    }
    return std::string_view::npos;
}

/// The command after a prompt: the prompt is a word ending in "#", "$" or "%" (root's "#",
/// a user's "$", csh's "%", "host#"), after spaces, perhaps after one word and spaces ("pdp11
/// #"), then blanks; the command (CommandAt) runs to the end of the line. The prompt after a
/// first word is preferred, and in a word the last of its "#", "$" and "%" that a command
/// follows.
std::string_view PromptCommand(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && line[first] == ' ')
        ++first;
    std::size_t firstEnd = first;
    while (firstEnd < line.size() && !IsBlankChar(line[firstEnd]))
        ++firstEnd;
    if (firstEnd == first)
        return {};
    // The command runs to the end of the line, which holds no line end after it.
    const std::size_t lineEnd = line.rfind('\n');
    const auto command = [&](std::size_t at) -> std::string_view {
        if (at == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd >= at))
            return {};
        return line.substr(at);
    };
    // A first word, spaces, and the prompt in the second word.
    std::size_t second = firstEnd;
    while (second < line.size() && line[second] == ' ')
        ++second;
    if (second > firstEnd) {
        std::size_t secondEnd = second;
        while (secondEnd < line.size() && !IsBlankChar(line[secondEnd]))
            ++secondEnd;
        if (const std::string_view found = command(CommandAfterPrompt(line, second, secondEnd));
            !found.empty())
            return found;
    }
    return command(CommandAfterPrompt(line, first, firstEnd));
}

/// The words of `text` between white space, as [start, end) places.
struct TWordPlace {
    std::size_t Start;
    std::size_t End;
};

/// Whether the word at `word` of `text` ends in a name of the Makefile: "akefile" ends a part
/// of it that a blank, ";", "&", "|" or the end follows.
bool NamesMakefile(std::string_view text, const TWordPlace& word) {
    constexpr std::string_view kEnding = "akefile";
    for (std::size_t k = word.Start + kEnding.size(); k <= word.End; ++k) {
        if (text.substr(k - kEnding.size(), kEnding.size()) != kEnding)
            continue;
        if (k < word.End ? IsOneOf(text[k], ";&|") : k == text.size() || IsBlankChar(text[k]))
            return true;
    }
    return false;
}

/// Whether only blanks stand between `text[from]` and `text[to]`, and at least one.
bool OnlyBlanks(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (!IsBlankChar(text[i]))
            return false;
    return to > from;
}

/// Whether the prompt's `command` prints the Makefile: `cat`, at its start or after ";", "&"
/// or "|" and blanks, then blanks and options ("-" first), each after blanks, and a file whose
/// name ends in "akefile" (NamesMakefile). One pass over the words, from the last to the first.
bool PrintsMakefile(std::string_view command) {
    std::vector<TWordPlace> words;
    for (std::size_t i = 0; i < command.size();) {
        if (IsWhiteSpace(command[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < command.size() && !IsWhiteSpace(command[i]))
            ++i;
        words.push_back({start, i});
    }
    // printsFrom[j]: whether the words from j on are options and then the Makefile, each after
    // blanks only.
    std::vector<bool> printsFrom(words.size() + 1, false);
    for (std::size_t j = words.size(); j-- > 0;) {
        const bool blanksAfter =
            j + 1 < words.size() && OnlyBlanks(command, words[j].End, words[j + 1].Start);
        printsFrom[j] = NamesMakefile(command, words[j]) ||
                        (command[words[j].Start] == '-' && blanksAfter && printsFrom[j + 1]);
    }
    for (std::size_t j = 0; j < words.size(); ++j) {
        const TWordPlace& word = words[j];
        if (word.End - word.Start < 3 || command.substr(word.End - 3, 3) != "cat" ||
            j + 1 == words.size() || !OnlyBlanks(command, word.End, words[j + 1].Start) ||
            !printsFrom[j + 1])
            continue;
        const std::size_t cat = word.End - 3;
        // "cat" first, or after ";", "&" or "|" in its word or before the blanks before it.
        if (cat == 0 || (cat > word.Start && IsOneOf(command[cat - 1], ";&|")))
            return true;
        if (cat == word.Start && j > 0 && OnlyBlanks(command, words[j - 1].End, word.Start) &&
            IsOneOf(command[words[j - 1].End - 1], ";&|"))
            return true;
    }
    return false;
}

/// Whether the prompt's `command` prints a listing: `size` or `nm` first.
bool PrintsListing(std::string_view command) {
    for (const std::string_view name : {std::string_view("size"), std::string_view("nm")})
        if (command.starts_with(name) &&
            (command.size() == name.size() || IsOneOf(command[name.size()], " \t;|&")))
            return true;
    return false;
}

bool IsHeaderOfNm(std::string_view line) {
    const std::string_view trimmed = TrimmedBlanks(line);
    return trimmed.size() > 1 && trimmed.ends_with(':') &&
           trimmed.find_first_of(" \t") == std::string_view::npos;
}

/// Whether `line` is a line of the simulator's console, such as "sim> boot rq0".
bool IsSimulatorLine(std::string_view line) {
    return TrimmedBlanks(line).starts_with("sim>");
}

/// Whether `line` is an assignment: blanks, a name (an ASCII letter, "_" or "." first, then
/// digits too), blanks, and "=", ":=", "?=" or "+=".
bool IsAssignment(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlankChar(line[i]))
        ++i;
    const auto nameChar = [&line](std::size_t at, bool first) {
        const char c = line[at];
        return IsAsciiLetter(c) || c == '_' || c == '.' || (!first && IsAsciiDigit(c));
    };
    if (i == line.size() || !nameChar(i, true))
        return false;
    while (i < line.size() && nameChar(i, false))
        ++i;
    while (i < line.size() && IsBlankChar(line[i]))
        ++i;
    if (i < line.size() && IsOneOf(line[i], ":?+"))
        ++i;
    return i < line.size() && line[i] == '=';
}

/// Whether `line` may stand in a Makefile's head: blank, a comment, or an assignment.
bool IsHeadLine(std::string_view line) {
    const std::string_view trimmed = TrimmedBlanks(line);
    return trimmed.empty() || line.starts_with('#') || IsAssignment(line);
}

/// Whether `line` has a form that a Makefile may hold beyond its head: a rule, a command of a
/// rule, or an include.
bool IsOtherMakefileLine(std::string_view line) {
    if (line.starts_with('\t') || line.starts_with("include ") || line.starts_with("include\t"))
        return true;
    // A rule: targets (no "#" or "=" in them, a character other than a blank first), ":" or
    // "::", then a blank or the end.
    if (line.empty() || IsBlankChar(line.front()) || IsOneOf(line.front(), "#:="))
        return false;
    std::size_t colon = line.find_first_of("#:=");
    if (colon == std::string_view::npos || line[colon] != ':')
        return false;
    const auto endsRule = [&line](std::size_t at) {
        return at == line.size() || IsBlankChar(line[at]);
    };
    return endsRule(colon + 1) || (line[colon + 1] == ':' && endsRule(colon + 2));
}

/// What the split needs to know of every line of the capture.
struct TLineForm {
    /// The command of a prompt line; empty for every other line.
    std::string Command;
    bool Prompt = false;
    bool Simulator = false;
    /// A line with which a listing begins: the header of `size` or an nm symbol line.
    bool ListingStart = false;
    bool SizeHeader = false;
};

/// One Makefile of the capture, and the listing after it.
struct TCopy {
    /// Its first line, its group section's first line, and the line after its last.
    std::ptrdiff_t First = 0;
    std::ptrdiff_t Groups = 0;
    std::ptrdiff_t End = 0;
    /// Where the lines that belong to this round and not to the next end.
    std::ptrdiff_t RoundEnd = 0;
    /// Its listing's first line and the line after its last; -1 without one.
    std::ptrdiff_t ListingFirst = -1;
    std::ptrdiff_t ListingEnd = -1;
};

/// The command of the prompt line `line` as the terminal shows it (WithErasesApplied); empty
/// for no prompt line.
std::string PromptCommandShown(std::string_view line) {
    if (line.find('\b') == std::string_view::npos)
        return std::string(PromptCommand(line));
    return std::string(PromptCommand(WithErasesApplied(line)));
}

std::string LineRange(std::ptrdiff_t first, std::ptrdiff_t end) {
    return end - first == 1
               ? FormatMessage("line %d", {std::int64_t(first + 1)})
               : FormatMessage("lines %d to %d", {std::int64_t(first + 1), std::int64_t(end)});
}

class CaptureSplitter {
public:
    explicit CaptureSplitter(const TextLines& lines) : lines_(lines) {
        forms_.reserve(std::size_t(lines.size()));
        for (const std::string& line : lines) {
            TLineForm form;
            form.Command = PromptCommandShown(line);
            form.Prompt = !form.Command.empty();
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
            const std::ptrdiff_t limit =
                k + 1 < copies_.size() ? copies_[k + 1].RoundStart : Count();
            copies_[k].RoundEnd = limit;
            FindListing(copies_[k], limit);
        }
        std::ptrdiff_t chosen = std::ptrdiff_t(copies_.size()) - 1;
        while (chosen >= 0 && copies_[std::size_t(chosen)].ListingFirst < 0)
            --chosen;
        if (chosen < 0)
            return std::nullopt;
        const TCopy& copy = copies_[std::size_t(chosen)];

        TCapture capture;
        capture.Doubts = doubts_[std::size_t(chosen)];
        for (std::size_t k = std::size_t(chosen) + 1; k < copies_.size(); ++k)
            capture.Doubts.push_back(FormatMessage(
                "%s of the capture hold a later Makefile that no size listing follows; the "
                "Makefile of %s, which the listing of %s follows, is read",
                {LineRange(copies_[k].First, copies_[k].End), LineRange(copy.First, copy.End),
                 LineRange(copy.ListingFirst, copy.ListingEnd)}));
        capture.MakefileFirstLine = copy.First;
        capture.MakefileLines = LinesFrom(lines_, copy.First, copy.End - copy.First);
        capture.ListingFirstLine = copy.ListingFirst;
        capture.ListingLines =
            LinesFrom(lines_, copy.ListingFirst, copy.ListingEnd - copy.ListingFirst);
        for (std::size_t i = 0; i < capture.ListingLines.size(); ++i) {
            const TLineForm& form = forms_[std::size_t(copy.ListingFirst) + i];
            if (form.Prompt || form.Simulator)
                capture.ListingLines[i].clear();
        }
        return capture;
    }

private:
    struct TFoundCopy : TCopy {
        /// The first line of this round: the prompt line of the command that printed the
        /// Makefile, or the Makefile's first line.
        std::ptrdiff_t RoundStart = 0;
    };

    /// Every group section with the Makefile around it, in capture order.
    void FindCopies() {
        std::ptrdiff_t from = 0;
        const std::ptrdiff_t count = Count();
        while (from < count) {
            std::ptrdiff_t groups = from;
            while (groups < count &&
                   (forms_[std::size_t(groups)].Prompt || !ContainsText(Line(groups), "CONF=")))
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
    std::ptrdiff_t MakefileEnd(std::ptrdiff_t groups) const {
        std::ptrdiff_t end = groups + 1;
        while (end < Count() && !forms_[std::size_t(end)].Prompt &&
               !forms_[std::size_t(end)].Simulator && !forms_[std::size_t(end)].ListingStart)
            ++end;
        if (end < Count() && forms_[std::size_t(end)].ListingStart)
            end = WithNmHeader(end, groups + 1);
        return end;
    }

    /// The first line of the listing whose first size or symbol line is `listing`, not before
    /// `lowest`.
    std::ptrdiff_t WithNmHeader(std::ptrdiff_t listing, std::ptrdiff_t lowest) const {
        if (forms_[std::size_t(listing)].SizeHeader || listing - 1 < lowest ||
            !IsHeaderOfNm(Line(listing - 1)))
            return listing;
        --listing;
        if (listing - 1 >= lowest && TrimmedBlanks(Line(listing - 1)).empty())
            --listing;
        return listing;
    }

    /// Where the Makefile of `copy` begins, not before `lowest`: after the `cat` command that
    /// printed it, or else at the first of the head lines above its group section, up to
    /// another prompt. Lines between such a prompt and the head belong to neither part, and
    /// the split is in doubt there.
    void FindBeginning(TFoundCopy& copy, std::ptrdiff_t lowest) {
        std::ptrdiff_t hard = copy.Groups - 1;
        while (hard >= lowest && !forms_[std::size_t(hard)].Prompt &&
               !forms_[std::size_t(hard)].Simulator)
            --hard;
        std::vector<std::string> doubts;
        if (hard >= lowest && PrintsMakefile(forms_[std::size_t(hard)].Command)) {
            copy.First = hard + 1;
            copy.RoundStart = hard;
            doubts_.push_back(doubts);
            return;
        }
        std::ptrdiff_t first = copy.Groups;
        const auto continues = [this](std::ptrdiff_t i) {
            return i > 0 && Line(i - 1).ends_with('\\');
        };
        while (first - 1 > hard && (IsHeadLine(Line(first - 1)) || continues(first - 1)))
            --first;
        // With no prompt above at all, the text may be a Makefile alone whose head holds a rule
        // too: what has a Makefile's form up to the capture's first line is taken whole.
        if (hard < lowest && lowest == 0) {
            std::ptrdiff_t top = first;
            while (top > 0 && (IsHeadLine(Line(top - 1)) || continues(top - 1) ||
                               IsOtherMakefileLine(Line(top - 1))))
                --top;
            if (top == 0)
                first = 0;
        }
        // Blank lines above the head belong to what stands above it.
        while (first < copy.Groups && first - 1 > hard && TrimmedBlanks(Line(first)).empty())
            ++first;
        copy.First = first;
        copy.RoundStart = hard >= lowest ? std::min(hard, first) : first;
        const std::ptrdiff_t neitherFirst = std::max(hard + 1, lowest);
        if (first > neitherFirst)
            doubts.push_back(FormatMessage(
                "no cat command line shows where the Makefile begins: %s of the capture, "
                "before its first line \"%s\", %s taken for no part of it",
                {LineRange(neitherFirst, first), FirstCharacters(Line(first), 40),
                 first - neitherFirst == 1 ? "is" : "are"}));
        doubts_.push_back(doubts);
    }

    /// The listing of `copy`: the last run of size and nm lines after the Makefile and before
    /// `limit`. A run ends at a prompt of another command, such as `make`, or at a second
    /// `size` command.
    void FindListing(TCopy& copy, std::ptrdiff_t limit) {
        std::ptrdiff_t runFirst = -1;
        bool runHasSize = false;
        const auto close = [&](std::ptrdiff_t end) {
            if (runFirst >= 0) {
                copy.ListingFirst = runFirst;
                copy.ListingEnd = end;
            }
            runFirst = -1;
            runHasSize = false;
        };
        std::ptrdiff_t afterPrompt = copy.End;
        for (std::ptrdiff_t i = copy.End; i < limit; ++i) {
            const TLineForm& form = forms_[std::size_t(i)];
            if (form.Prompt || form.Simulator) {
                const bool size = form.Command.starts_with("size");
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

    std::ptrdiff_t Count() const { return std::ssize(lines_); }
    const std::string& Line(std::ptrdiff_t i) const { return lines_[std::size_t(i)]; }

    const TextLines& lines_;
    std::vector<TLineForm> forms_;
    std::vector<TFoundCopy> copies_;
    /// For every copy, what is in doubt about its beginning.
    std::vector<std::vector<std::string>> doubts_;
};

} // namespace

std::string WithErasesApplied(std::string_view line) {
    // The characters shown, column by column, each as its bytes in `line`.
    std::vector<std::string_view> shown;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::string_view c = line.substr(i, CharacterLength(line, i));
        i += c.size();
        if (c == "\b") {
            column = column > 0 ? column - 1 : 0;
            continue;
        }
        if (column < shown.size())
            shown[column] = c;
        else
            shown.push_back(c);
        ++column;
    }
    // An erase at the end leaves blanks where the characters were.
    while (shown.size() > column && shown.back() == " ")
        shown.pop_back();
    std::string text;
    text.reserve(line.size());
    for (const std::string_view c : shown)
        text += c;
    return text;
}

bool IsPromptLine(std::string_view line) {
    return !PromptCommandShown(line).empty();
}

std::optional<TCapture> SplitCapture(const TextLines& lines) {
    return CaptureSplitter(lines).Split();
}
