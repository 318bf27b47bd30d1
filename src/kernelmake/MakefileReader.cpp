// Reading a kernel Makefile into the model: head lines, the group section, tail lines.

#include "MakefileReader.h"

#include "Exception.h"
#include "InputError.h"
#include "WordUtils.h"

namespace {

const DelimiterSet kGroupSeparator{u'='};
const DelimiterSet kObjectSeparator{u'\t', u' ', u'\\'};
const DelimiterSet kPinSeparator{u'\t', u' '};

enum class Phase { Head, Groups, Tail };

/// Words 1 and 2 of `line` under the group separator (WordAt 1 and 2), in one pass: a long
/// continuation line is its own word 1 and need not be walked twice.
std::pair<QStringView, QStringView> GroupWords(QStringView line) {
    QStringView words[2];
    qsizetype i = 0;
    for (QStringView& word : words) {
        while (i < line.size() && kGroupSeparator.Contains(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !kGroupSeparator.Contains(line[i]))
            ++i;
        word = line.sliced(start, i - start);
    }
    return {words[0], words[1]};
}

bool IsCommentOrEmpty(const QString& line) {
    return line.isEmpty() || line.front() == u'#';
}

/// `text` without the blanks (spaces or tabs) it starts with.
QStringView SkipBlanks(QStringView text) {
    while (!text.isEmpty() && kPinSeparator.Contains(text.front()))
        text = text.sliced(1);
    return text;
}

/// Adds the pins of `line` to `makefile` when it is a pin line, those not in `pinned` (the
/// pins so far) yet; whether it is one.
bool ReadPinLine(TMakefile& makefile, const QString& line, TStringSet& pinned) {
    const std::optional<QStringList> names = PinLineNames(line);
    if (!names)
        return false;
    for (const QString& name : *names)
        if (pinned.insert(name).second)
            makefile.Pins.append(name);
    return true;
}

} // namespace

std::optional<QStringList> PinLineNames(QStringView line) {
    if (!line.startsWith(u'#'))
        return std::nullopt;
    QStringView rest = SkipBlanks(line.sliced(1));
    if (!rest.startsWith(u"ovlpack:"))
        return std::nullopt;
    rest = SkipBlanks(rest.sliced(8));
    if (!rest.startsWith(u"keep"))
        return std::nullopt;
    rest = rest.sliced(4);
    // "keep" is a word of its own: "keeper" is no pin line.
    if (!rest.isEmpty() && !kPinSeparator.Contains(rest.front()))
        return std::nullopt;
    QStringList names;
    ForEachWord(rest, kPinSeparator, [&names](QStringView word) { names.append(word.toString()); });
    return names;
}

void ParseMakefile(TMakefile& makefile, const TextLines& lines) {
    makefile.Clear();
    TStringSet pinned;
    Phase phase = Phase::Head;
    qsizetype index = 0;
    // The error keeps its message; the place is for the batch command to show.
    try {
        while (index < lines.size()) {
            const QString& line = lines[index];
            switch (phase) {
            case Phase::Head:
                // The line that starts the group section is read again as its first line.
                if (ContainsText(line, u"CONF=")) {
                    phase = Phase::Groups;
                    continue;
                }
                ReadPinLine(makefile, line, pinned);
                makefile.HeadLines.append(line);
                break;

            case Phase::Groups: {
                if (IsCommentOrEmpty(line)) {
                    // Of the section's comments only the pin lines reach the new Makefile.
                    if (ReadPinLine(makefile, line, pinned))
                        makefile.GroupSectionLines.push_back({makefile.Overlays.size(), line});
                    break;
                }
                // The line that ends the group section is read again as the first tail line.
                if (ContainsText(line, u"KERNOBJ=")) {
                    phase = Phase::Tail;
                    continue;
                }
                const auto [word1, assigned] = GroupWords(line);
                const QStringView name = TrimmedBlanks(word1);
                TOverlay* overlay = nullptr;
                QStringView objectText;
                if (!assigned.isEmpty()) {
                    makefile.Overlays.push_back(std::make_unique<TOverlay>(name.toString()));
                    overlay = makefile.Overlays.back().get();
                    objectText = assigned;
                } else {
                    if (makefile.Overlays.empty())
                        RaiseError(u"no overlays in phase 2?");
                    overlay = makefile.Overlays.back().get();
                    objectText = line;
                }
                ForEachWord(objectText, kObjectSeparator, [&makefile, overlay](QStringView word) {
                    if (!ContainsText(word, u".o"))
                        return;
                    makefile.AddObjectFile(*overlay, word.toString());
                });
                break;
            }

            case Phase::Tail:
                ReadPinLine(makefile, line, pinned);
                makefile.TailLines.append(line);
                break;
            }
            ++index;
        }
    } catch (const Exception& error) {
        throw TInputError(error, TInput::Makefile, index);
    }
}
