// Reading the text sizes of the object files from the listing of `size *.o`.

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

/// The object file name of a data line (its sixth column), or empty.
QStringView SizeListingName(QStringView line) {
    return WordAt(6, line, kColumnSeparator);
}

/// The index of the first data line: the line after the header; the number of lines when
/// there is no header or nothing after it.
qsizetype FirstSizeListingDataLine(const TextLines& lines) {
    qsizetype index = 0;
    while (index < lines.size() && !IsSizeListingHeader(lines[index]))
        ++index;
    return qMin(index + 1, lines.size());
}

} // namespace

QStringList NamesInSizeListing(const TextLines& listingLines) {
    QStringList names;
    QSet<QString> seen;
    for (qsizetype index = FirstSizeListingDataLine(listingLines); index < listingLines.size();
         ++index) {
        const QString name = SizeListingName(listingLines[index]).toString();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

void TMakefile::ParseSizeListing(const TextLines& lines) {
    qsizetype index = FirstSizeListingDataLine(lines);
    if (index == lines.size())
        return;

    // The same answers as FindObjectFile(name, false), the last file of a name winning,
    // without a walk over every object file for every line of the listing.
    QHash<QString, TObjectFile*> byName;
    byName.reserve(qsizetype(ObjectFiles.size()));
    for (const auto& objectFile : ObjectFiles)
        byName.insert(objectFile->Name, objectFile.get());

    try {
        for (; index < lines.size(); ++index) {
            const QString& line = lines[index];
            TObjectFile* objectFile = byName.value(SizeListingName(line).toString());
            if (objectFile)
                objectFile->TextSize = TextToInteger(ExtractWord(1, line, kColumnSeparator));
        }
    } catch (const Exception& error) {
        throw TInputError(error, TInput::SizeListing, index);
    }
}
