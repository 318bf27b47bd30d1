// Writing the model out as a new kernel Makefile.

#include "MakefileWriter.h"

#include "Utf8.h"
#include "WordUtils.h"

#include <limits>

namespace {

constexpr int kTabWidth = 8;
/// An assignment line longer than this is continued on the next line.
constexpr std::ptrdiff_t kWrapLength = 66;

/// A size comment in the form "# %36s %6d": the text right-aligned in 36 columns, the number
/// in 6; neither is ever cut.
std::string SizeLine(std::string_view text, std::int64_t size) {
    std::string line = "# ";
    line += RightJustified(text, 36);
    line += ' ';
    line += RightJustified(std::to_string(size), 6);
    return line;
}

void AppendEntabbed(const TextLines& source, TextLines& lines) {
    for (const std::string& line : source)
        lines.push_back(Entab(line, kTabWidth));
}

/// The group's assignment: "NAME=\t" and the object file names, each followed by a space,
/// continued with a backslash once a line has grown past 66 characters (Utf8.h).
void AppendAssignment(const TOverlay& overlay, TextLines& lines) {
    std::string line = overlay.Name + "=\t";
    std::ptrdiff_t length = CharacterCount(line);
    const std::size_t count = overlay.ObjectFiles.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = overlay.ObjectFiles[i]->Name;
        line += name;
        line += ' ';
        length += CharacterCount(name) + 1;
        if (length > kWrapLength && i + 1 < count) {
            line += '\\';
            lines.push_back(line);
            line = "\t";
            length = 1;
        }
    }
    lines.push_back(line);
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
            lines.push_back(Entab(kept->Line, kTabWidth));
    };
    appendKept(0);
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        const auto& overlay = makefile.Overlays[position];
        AppendAssignment(*overlay, lines);
        lines.push_back("# calculated text size for " + overlay->Name);
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            lines.push_back(SizeLine(objectFile->Name, objectFile->TextSize));
        lines.push_back(SizeLine("File size sum =", overlay->SumOfSizes()));
        // With nm lines the base carries the thunks of the overlays' global text symbols.
        if (makefile.SymbolsKnown && overlay->Kind == TGroupKind::Base)
            lines.push_back(SizeLine("Thunks of overlay functions =", makefile.ThunkBytes()));
        lines.push_back(SizeLine("Effective corrected size =", sizes.Of(*overlay)));
        appendKept(position + 1);
    }
    appendKept(std::numeric_limits<std::size_t>::max());
    AppendEntabbed(makefile.TailLines, lines);
}
