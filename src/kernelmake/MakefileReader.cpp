// Reading a kernel Makefile into the model: head lines, the group section, tail lines.

#include "MakefileU.h"

#include "Exception.h"
#include "WordUtils.h"

namespace {

const DelimiterSet kGroupSeparator{u'='};
const DelimiterSet kObjectSeparator{u'\t', u' ', u'\\'};

enum class Phase { Head, Groups, Tail };

bool IsCommentOrEmpty(const QString& line) {
    return line.isEmpty() || line.front() == u'#';
}

} // namespace

void TMakefile::ParseMakefile(const TextLines& lines) {
    Clear();
    Phase phase = Phase::Head;
    qsizetype index = 0;
    while (index < lines.size()) {
        const QString& line = lines[index];
        switch (phase) {
        case Phase::Head:
            // The line that starts the group section is read again as its first line.
            if (line.contains(u"CONF=")) {
                phase = Phase::Groups;
                continue;
            }
            HeadLines.append(line);
            break;

        case Phase::Groups: {
            if (IsCommentOrEmpty(line))
                break;
            // The line that ends the group section is read again as the first tail line.
            if (line.contains(u"KERNOBJ=")) {
                phase = Phase::Tail;
                continue;
            }
            const QString name = TrimBlanks(ExtractWord(1, line, kGroupSeparator));
            const QString assigned = ExtractWord(2, line, kGroupSeparator);
            TOverlay* overlay = nullptr;
            QStringView objectText;
            if (!assigned.isEmpty()) {
                Overlays.push_back(std::make_unique<TOverlay>(name));
                overlay = Overlays.back().get();
                objectText = assigned;
            } else {
                if (Overlays.empty())
                    RaiseError(u"no overlays in phase 2?");
                overlay = Overlays.back().get();
                objectText = line;
            }
            for (const QString& word : SplitWords(objectText, kObjectSeparator)) {
                if (!word.contains(u".o"))
                    continue;
                auto objectFile = std::make_unique<TObjectFile>();
                objectFile->Name = word;
                overlay->ObjectFiles.append(objectFile.get());
                ObjectFiles.push_back(std::move(objectFile));
            }
            break;
        }

        case Phase::Tail:
            TailLines.append(line);
            break;
        }
        ++index;
    }
}
