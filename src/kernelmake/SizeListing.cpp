// Reading the listing of `size *.o unix; nm -go *.o`: the text sizes of the object files, the
// base of the linked kernel, and the global text symbols of every object file.

#include "SizeListing.h"

#include "MakefileU.h"

#include "InputError.h"
#include "TextToInteger.h"
#include "WordUtils.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>

namespace {

const DelimiterSet kColumnSeparator{u'\t', u' '};

/// Whether `line` is the header of a size listing: its words 1 to 3 under tabs and spaces are
/// "text", "data" and "bss".
bool IsSizeListingHeader(QStringView line) {
    return WordAt(1, line, kColumnSeparator) == u"text" &&
           WordAt(2, line, kColumnSeparator) == u"data" &&
           WordAt(3, line, kColumnSeparator) == u"bss";
}

/// The words of `line` under tabs and spaces, in one pass.
QList<QStringView> SplitWordViews(QStringView line) {
    QList<QStringView> words;
    ForEachWord(line, kColumnSeparator, [&words](QStringView word) { words.append(word); });
    return words;
}

/// Whether `line` continues a data line of `size` on an overlaid executable: "overlays:" first.
bool IsOverlaysLine(QStringView line) {
    return WordAt(1, line, kColumnSeparator) == u"overlays:";
}

bool IsOctal(QStringView word) {
    for (QChar c : word)
        if (c < u'0' || c > u'7')
            return false;
    return !word.isEmpty();
}

/// The letters by which nm tells a symbol's type; upper case for an external symbol.
bool IsSymbolType(QStringView word) {
    return word.size() == 1 && QStringView(u"uUcCaAtTdDbBrRfF?").contains(word.front());
}

/// Names the object files of nm: they end in ".o".
bool IsObjectName(QStringView name) {
    return name.size() > 2 && name.endsWith(u".o");
}

/// One symbol line of nm.
struct SymbolLine {
    /// The file that the line names itself (`nm -o`); empty when the line names none.
    QStringView File;
    QChar Type;
    QStringView Name;
};

/// The symbol line `words` of nm: with -o "file.o:value type name" (six spaces for the value of
/// an undefined symbol), without it "value type name"; an overlaid executable adds the overlay
/// number. None for any other line.
std::optional<SymbolLine> ReadSymbolLine(const QList<QStringView>& words) {
    if (words.size() < 2 || words.size() > 4)
        return std::nullopt;
    const QStringView first = words[0];
    const qsizetype colon = first.lastIndexOf(u':');
    SymbolLine symbol;
    qsizetype typeAt = 1;
    if (colon >= 0) {
        symbol.File = first.first(colon);
        const QStringView value = first.sliced(colon + 1);
        if (!IsObjectName(symbol.File) || (!value.isEmpty() && !IsOctal(value)))
            return std::nullopt;
    } else if (!IsOctal(first)) {
        // Without -o an undefined symbol has no value: "U name".
        typeAt = 0;
    }
    if (words.size() != typeAt + 2 && words.size() != typeAt + 3)
        return std::nullopt;
    if (!IsSymbolType(words[typeAt]))
        return std::nullopt;
    symbol.Type = words[typeAt].front();
    symbol.Name = words[typeAt + 1];
    return symbol;
}

/// The distinct external text symbols of every file that nm lines list.
class SymbolCounter {
public:
    /// Takes the line `words`, which is no line of `size`.
    void Take(const QList<QStringView>& words) {
        // `nm -g` over several files: a line "file.o:" before the symbols of each file.
        if (words.size() == 1 && words[0].endsWith(u':') && IsObjectName(words[0].chopped(1))) {
            current_ = words[0].chopped(1).toString();
            return;
        }
        const std::optional<SymbolLine> symbol = ReadSymbolLine(words);
        if (!symbol)
            return;
        const QString file = symbol->File.isEmpty() ? current_ : symbol->File.toString();
        if (file.isEmpty())
            return;
        auto [entry, added] = names_.try_emplace(file);
        if (added)
            order_.append(file);
        if (symbol->Type == u'T')
            entry->second.insert(symbol->Name.toString());
    }

    std::vector<TSymbolCount> Counts() const {
        std::vector<TSymbolCount> counts;
        counts.reserve(std::size_t(order_.size()));
        for (const QString& file : order_)
            counts.push_back({file, int(names_.at(file).size())});
        return counts;
    }

private:
    QString current_;
    QStringList order_;
    std::map<QString, QSet<QString>> names_;
};

} // namespace

TSizeListing ReadSizeListing(const TextLines& lines) {
    TSizeListing listing;
    SymbolCounter symbols;
    QSet<QString> seen;
    bool inData = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QList<QStringView> words = SplitWordViews(line);
        if (!inData) {
            inData = IsSizeListingHeader(line);
            if (!inData)
                symbols.Take(words);
            continue;
        }
        QString name = words.size() >= 6 ? words[5].toString() : QString();
        if (name.isEmpty()) {
            symbols.Take(words);
            continue;
        }
        if (!seen.contains(name)) {
            seen.insert(name);
            listing.Names.append(name);
        }
        listing.DataLines.push_back({std::move(name), words[0].toString(), index});
        if (words.size() >= 8 && words[6] == u"total" && words[7] == u"text:") {
            TUnixLine unixLine;
            unixLine.Data = listing.DataLines.back();
            if (index + 1 < lines.size() && IsOverlaysLine(lines[index + 1])) {
                ++index;
                unixLine.HasOverlays = true;
                unixLine.OverlaysLine = index;
                const QString list = ExtractWord(2, lines[index], kColumnSeparator);
                // Before the size of the first overlay that is not empty, `size` writes ",0"
                // for each empty one and then a comma: so ",0,8064" when OV1 is empty.
                if (!list.isEmpty())
                    unixLine.OverlayWords =
                        (list.startsWith(u',') ? list.mid(1) : list).split(u',');
            }
            listing.UnixLines.push_back(std::move(unixLine));
        }
    }
    listing.Symbols = symbols.Counts();
    return listing;
}

void ParseSizeListing(TMakefile& makefile, const TextLines& lines) {
    ApplySizeListing(makefile, ReadSizeListing(lines));
}

void ApplySizeListing(TMakefile& makefile, const TSizeListing& listing) {
    // The same answers as FindObjectFile(name, false), the last file of a name winning,
    // without a walk over every object file for every line of the listing.
    QHash<QString, TObjectFile*> byName;
    byName.reserve(qsizetype(makefile.ObjectFiles.size()));
    for (const auto& objectFile : makefile.ObjectFiles)
        byName.insert(objectFile->Name, objectFile.get());

    for (const TSizeLine& line : listing.DataLines) {
        TObjectFile* objectFile = byName.value(line.Name);
        if (!objectFile)
            continue;
        try {
            objectFile->TextSize = TextToInteger(line.TextWord);
        } catch (const Exception& error) {
            throw TInputError(error, TInput::SizeListing, line.Line);
        }
    }
    for (const TSymbolCount& count : listing.Symbols)
        if (TObjectFile* objectFile = byName.value(count.File))
            objectFile->GlobalTextSymbols = count.GlobalTextSymbols;
    makefile.SymbolsKnown = makefile.SymbolsKnown || !listing.Symbols.empty();
    makefile.ThunkBytesAsRead = makefile.ThunkBytes();
}
