// Reading a kernel Makefile into the model: head lines, the group section, tail lines.

#include "MakefileReader.h"

#include "Exception.h"
#include "InputError.h"
#include "WordUtils.h"

namespace {

const DelimiterSet kObjectSeparator{'\t', ' ', '\\'};
const DelimiterSet kPinSeparator{'\t', ' '};

enum class Phase { Head, Groups, Tail };

/// Words 1 and 2 of `line` under the group separator (WordAt 1 and 2), in one pass: a long
/// continuation line is its own word 1 and need not be walked twice.
std::pair<std::string_view, std::string_view> GroupWords(std::string_view line) {
    std::string_view words[2];
    std::size_t i = 0;
    for (std::string_view& word : words) {
        while (i < line.size() && line[i] == '=')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != '=')
            ++i;
        word = line.substr(start, i - start);
    }
    return {words[0], words[1]};
}

bool IsCommentOrEmpty(std::string_view line) {
    return line.empty() || line.front() == '#';
}

/// `text` without the blanks (spaces or tabs) it starts with.
std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

/// Adds the pins of `line` to `makefile` when it is a pin line, those not in `pinned` (the
/// pins so far) yet; whether it is one.
bool ReadPinLine(TMakefile& makefile, std::string_view line, TStringSet& pinned) {
    const std::optional<std::vector<std::string>> names = PinLineNames(line);
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (pinned.insert(name).second)
            makefile.Pins.push_back(name);
    return true;
}

} // namespace

std::optional<std::vector<std::string>> PinLineNames(std::string_view line) {
    if (!line.starts_with('#'))
        return std::nullopt;
    std::string_view rest = SkipBlanks(line.substr(1));
    if (!rest.starts_with("ovlpack:"))
        return std::nullopt;
    rest = SkipBlanks(rest.substr(8));
    if (!rest.starts_with("keep"))
        return std::nullopt;
    rest = rest.substr(4);
    // "keep" is a word of its own: "keeper" is no pin line.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
        return std::nullopt;
    std::vector<std::string> names;
    ForEachWord(rest, kPinSeparator, [&names](std::string_view word) { names.emplace_back(word); });
    return names;
}

namespace {

/// A line that the model keeps: copied from lines that stay the caller's.
std::string Kept(const std::string& line) {
    return line;
}

/// A line that the model keeps: taken from lines that the caller hands over.
std::string&& Kept(std::string& line) {
    return std::move(line);
}

/// ParseMakefile over `lines`, whose kept lines are copied when they are const and taken over
/// when they are not. A line is taken only after its last reading.
template <typename Lines> void ReadMakefile(TMakefile& makefile, Lines& lines) {
    makefile.Clear();
    TStringSet pinned;
    Phase phase = Phase::Head;
    std::size_t index = 0;
    // The error keeps its message; the place is for the batch command to show.
    try {
        while (index < lines.size()) {
            auto& line = lines[index];
            switch (phase) {
            case Phase::Head:
                // The line that starts the group section is read again as its first line.
                if (ContainsText(line, "CONF=")) {
                    phase = Phase::Groups;
                    continue;
                }
                ReadPinLine(makefile, line, pinned);
                makefile.HeadLines.push_back(Kept(line));
                break;

            case Phase::Groups: {
                if (IsCommentOrEmpty(line)) {
                    // Of the section's comments only the pin lines reach the new Makefile.
                    if (ReadPinLine(makefile, line, pinned))
                        makefile.GroupSectionLines.push_back(
                            {makefile.Overlays.size(), Kept(line)});
                    break;
                }
                // The line that ends the group section is read again as the first tail line.
                if (ContainsText(line, "KERNOBJ=")) {
                    phase = Phase::Tail;
                    continue;
                }
                const auto [word1, assigned] = GroupWords(line);
                const std::string_view name = TrimmedBlanks(word1);
                TOverlay* overlay = nullptr;
                std::string_view objectText;
                if (!assigned.empty()) {
                    makefile.Overlays.push_back(std::make_unique<TOverlay>(std::string(name)));
                    overlay = makefile.Overlays.back().get();
                    objectText = assigned;
                } else {
                    if (makefile.Overlays.empty())
                        RaiseError("no overlays in phase 2?");
                    overlay = makefile.Overlays.back().get();
                    objectText = line;
                }
                ForEachWord(objectText, kObjectSeparator,
                            [&makefile, overlay](std::string_view word) {
                                if (!ContainsText(word, ".o"))
                                    return;
                                makefile.AddObjectFile(*overlay, std::string(word));
                            });
                break;
            }

            case Phase::Tail:
                ReadPinLine(makefile, line, pinned);
                makefile.TailLines.push_back(Kept(line));
                break;
            }
            ++index;
        }
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Makefile, std::ptrdiff_t(index));
    }
}

} // namespace

void ParseMakefile(TMakefile& makefile, const TextLines& lines) {
    ReadMakefile(makefile, lines);
}

void ParseMakefile(TMakefile& makefile, TextLines&& lines) {
    ReadMakefile(makefile, lines);
}
