// Writing the model out as a new kernel Makefile.

#include "MakefileWriter.h"

#include "WordUtils.h"

#include <limits>

namespace {

constexpr int kTabWidth = 8;
/// An assignment line longer than this is continued on the next line.
constexpr qsizetype kWrapLength = 66;

/// A size comment in the form "# %36s %6d": the text right-aligned in 36 columns, the number
/// in 6; neither is ever cut.
QString SizeLine(const QString& text, qint64 size) {
    return QStringLiteral("# ") + text.rightJustified(36, u' ') + u' ' +
           QString::number(size).rightJustified(6, u' ');
}

void AppendEntabbed(const TextLines& source, TextLines& lines) {
    for (const QString& line : source)
        lines.append(Entab(line, kTabWidth));
}

/// The group's assignment: "NAME=\t" and the object file names, each followed by a space,
/// continued with a backslash once a line has grown past 66 characters.
void AppendAssignment(const TOverlay& overlay, TextLines& lines) {
    QString line = overlay.Name + QStringLiteral("=\t");
    const qsizetype count = overlay.ObjectFiles.size();
    for (qsizetype i = 0; i < count; ++i) {
        line += overlay.ObjectFiles[i]->Name;
        line += u' ';
        if (line.size() > kWrapLength && i + 1 < count) {
            line += u'\\';
            lines.append(line);
            line = QStringLiteral("\t");
        }
    }
    lines.append(line);
}

} // namespace

void WriteMakefile(const TMakefile& makefile, TextLines& lines) {
    AppendEntabbed(makefile.HeadLines, lines);
    TEffectiveSizes sizes(makefile);
    // The pin lines of the group section come back where they stood: after the group before
    // them, so before the groups that packing appends.
    auto kept = makefile.GroupSectionLines.cbegin();
    const auto appendKept = [&](std::size_t afterGroups) {
        for (; kept != makefile.GroupSectionLines.cend() && kept->AfterGroups <= afterGroups;
             ++kept)
            lines.append(Entab(kept->Line, kTabWidth));
    };
    appendKept(0);
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const auto& overlay = makefile.Overlays[position];
        AppendAssignment(*overlay, lines);
        lines.append(QStringLiteral("# calculated text size for ") + overlay->Name);
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            lines.append(SizeLine(objectFile->Name, objectFile->TextSize));
        lines.append(SizeLine(QStringLiteral("File size sum ="), overlay->SumOfSizes()));
        // With nm lines the base carries the thunks of the overlays' global text symbols.
        if (makefile.SymbolsKnown && overlay->Kind == TGroupKind::Base)
            lines.append(
                SizeLine(QStringLiteral("Thunks of overlay functions ="), makefile.ThunkBytes()));
        lines.append(SizeLine(QStringLiteral("Effective corrected size ="), sizes.Of(*overlay)));
        appendKept(position + 1);
    }
    appendKept(std::numeric_limits<std::size_t>::max());
    AppendEntabbed(makefile.TailLines, lines);
}
