// Reading the listing of `size *.o`: the text sizes of the object files.

#include "SizeListing.h"

#include "MakefileU.h"

#include "InputError.h"
#include "TextToInteger.h"
#include "WordUtils.h"

#include <QHash>
#include <QSet>

namespace {

const DelimiterSet kColumnSeparator{u'\t', u' '};

/// Whether `line` is the header of a size listing: its words 1 to 3 under tabs and spaces are
/// "text", "data" and "bss".
bool IsSizeListingHeader(QStringView line) {
    return WordAt(1, line, kColumnSeparator) == u"text" &&
           WordAt(2, line, kColumnSeparator) == u"data" &&
           WordAt(3, line, kColumnSeparator) == u"bss";
}

} // namespace

TSizeListing ReadSizeListing(const TextLines& lines) {
    TSizeListing listing;
    qsizetype index = 0;
    while (index < lines.size() && !IsSizeListingHeader(lines[index]))
        ++index;
    QSet<QString> seen;
    for (++index; index < lines.size(); ++index) {
        const QString& line = lines[index];
        QString name = WordAt(6, line, kColumnSeparator).toString();
        if (name.isEmpty())
            continue;
        if (!seen.contains(name)) {
            seen.insert(name);
            listing.Names.append(name);
        }
        listing.DataLines.push_back(
            {std::move(name), ExtractWord(1, line, kColumnSeparator), index});
    }
    return listing;
}

void TMakefile::ParseSizeListing(const TextLines& lines) {
    ApplySizeListing(ReadSizeListing(lines));
}

void TMakefile::ApplySizeListing(const TSizeListing& listing) {
    if (listing.DataLines.empty())
        return;

    // The same answers as FindObjectFile(name, false), the last file of a name winning,
    // without a walk over every object file for every line of the listing.
    QHash<QString, TObjectFile*> byName;
    byName.reserve(qsizetype(ObjectFiles.size()));
    for (const auto& objectFile : ObjectFiles)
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
}
