// Reading the listing of `size *.o unix; nm -go *.o`: the text sizes of the object files, the
// base of the linked kernel, and the global text symbols of every object file.

#include "SizeListing.h"

#include "MakefileU.h"

#include "Exception.h"
#include "InputError.h"
#include "TextToInteger.h"
#include "WordUtils.h"

#include "StringSet.h"

#include <QRegularExpression>

#include <optional>

namespace {

const DelimiterSet kColumnSeparator{u'\t', u' '};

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

bool IsDecimal(QStringView word) {
    for (QChar c : word)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return !word.isEmpty();
}

/// Whether `word` has the shape of an nm value, right or wrong: hexadecimal digits.
bool LooksLikeValue(QStringView word) {
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

/// Whether `word` has the shape of nm's type letter, right or wrong: one letter or "?".
bool LooksLikeType(QStringView word) {
    return word.size() == 1 && (word.front().isLetter() || word.front() == u'?') &&
           word.front().unicode() < 0x80;
}

/// Names the object files of nm and size: they end in ".o".
bool IsObjectName(QStringView name) {
    return name.size() > 2 && name.endsWith(u".o");
}

/// Whether `word` is the type letter of a defined external symbol that a value must precede:
/// text, data or bss.
bool IsDefinedExternalType(QStringView word) {
    return word == u"T" || word == u"D" || word == u"B";
}

/// Whether `word` has the shape of a symbol's name: a letter or "_" first, then letters,
/// digits, "_" and "~".
bool LooksLikeSymbolName(QStringView word) {
    if (word.isEmpty() || word.front().unicode() >= 0x80 ||
        !(word.front().isLetter() || word.front() == u'_'))
        return false;
    for (QChar c : word)
        if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == u'_' || c == u'~'))
            return false;
    return true;
}

/// The letters that nm prints for a symbol's type (bin/nm/nm.c): upper case for an external
/// symbol.
bool IsSymbolType(QChar type) {
    return QStringView(u"uUcCaAtTdDbBrRfF?").contains(type);
}

/// Object files that the kernel links besides the groups: no group needs to list them.
bool LinkedBesideTheGroups(QStringView name) {
    return name == u"vers.o" || name == u"param.o";
}

/// The names of the object files of the Makefile that its lines outside the group section
/// name, and the object files of each group. The kernel links some of the first beside the
/// groups (enable34.o after KERNOBJ's groups, d.unix.o in the rule of unix) and the network
/// kernel others (NETOBJ); the files of NCONF go into the network kernel, not into unix.
struct TMakefileNames {
    TStringSet InGroups;
    TStringSet InNconf;
    TStringSet Beside;

    explicit TMakefileNames(const TMakefile& makefile) {
        InGroups.reserve(makefile.ObjectFiles.size());
        for (const auto& objectFile : makefile.ObjectFiles)
            InGroups.insert(objectFile->Name);
        if (const TOverlay* nconf = makefile.FindGroup(TGroupKind::NConf, false))
            for (const TObjectFile* objectFile : nconf->ObjectFiles)
                InNconf.insert(objectFile->Name);
        static const QRegularExpression objectWord(QStringLiteral("[^\\s=:;${}()\\\\]+\\.o\\b"));
        for (const TextLines* lines : {&makefile.HeadLines, &makefile.TailLines})
            for (const QString& line : *lines)
                if (line.contains(u".o"))
                    for (const QRegularExpressionMatch& match : objectWord.globalMatch(line))
                        Beside.insert(match.captured());
    }

    /// Whether `name`, which no group lists, is linked all the same.
    bool LinkedBeside(QStringView name) const {
        return LinkedBesideTheGroups(name) || Beside.count(name.toString()) > 0;
    }
};

/// What a line that is no line of `size` is to the reader of nm lines.
struct NmLine {
    enum class Kind {
        /// No line of nm.
        Other,
        /// "name:" alone: the block of that file begins (`nm -g` over several files).
        Header,
        /// A symbol line as nm prints it.
        Symbol,
        /// A line of nm's shape with a value or type letter that nm never prints.
        Bad,
    };
    Kind Kind = Kind::Other;
    /// For a header, its file; for a symbol line of `nm -o`, the file it names itself.
    QStringView File;
    bool NamesFile = false;
    QChar Type;
    QStringView Value;
    QStringView Name;
    /// For a bad line: what is wrong with it.
    QString Reason;
};

/// Reads `words` as nm prints them (bin/nm/nm.c, psyms): with -o "file:" before the value,
/// then the value as six octal digits ("%06o"; six blanks for an undefined symbol), the type
/// letter, the name, and the overlay number of a symbol in an overlay.
NmLine ReadNmLine(const QList<QStringView>& words) {
    NmLine line;
    if (words.isEmpty())
        return line;
    if (words.size() == 1) {
        if (words[0].size() > 1 && words[0].endsWith(u':')) {
            line.Kind = NmLine::Kind::Header;
            line.File = words[0].chopped(1);
        }
        return line;
    }
    qsizetype typeAt = 1;
    // A blank that the copy put between "file.o:" and the value.
    bool blankAfterColon = false;
    if (const qsizetype colon = words[0].lastIndexOf(u':'); colon > 0) {
        line.NamesFile = true;
        line.File = words[0].first(colon);
        line.Value = words[0].sliced(colon + 1);
        if (line.Value.isEmpty() && words.size() >= 3 && IsObjectName(line.File) &&
            LooksLikeValue(words[1])) {
            blankAfterColon = true;
            line.Value = words[1];
            typeAt = 2;
        }
    } else if (words[0].size() == 1 && (words[0].front() == u'U' || words[0].front() == u'u')) {
        // Without -o an undefined symbol has no value: "U name".
        typeAt = 0;
    } else if (words.size() == 2 && IsDefinedExternalType(words[0]) &&
               LooksLikeSymbolName(words[1])) {
        // "T _name": a defined symbol whose value was lost.
        line.Kind = NmLine::Kind::Bad;
        line.Type = words[0].front();
        line.Name = words[1];
        line.Reason = FormatMessage(u"its symbol of type %s has no value", {words[0].toString()});
        return line;
    } else {
        line.Value = words[0];
    }
    const qsizetype rest = words.size() - typeAt;
    if (rest != 2 && rest != 3)
        return line;
    if (rest == 3 && !IsDecimal(words[typeAt + 2]))
        return line;
    if (!LooksLikeType(words[typeAt]) || (!line.Value.isEmpty() && !LooksLikeValue(line.Value)))
        return line;
    line.Type = words[typeAt].front();
    line.Name = words[typeAt + 1];
    const bool undefined = line.Type == u'U' || line.Type == u'u';
    if (line.Value.isEmpty() && !undefined)
        return line;
    line.Kind = NmLine::Kind::Symbol;
    if (!IsSymbolType(line.Type)) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason =
            FormatMessage(u"its type letter %s is not one that nm prints", {QString(line.Type)});
    } else if (!line.Value.isEmpty() && (line.Value.size() != 6 || !IsOctal(line.Value))) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason =
            FormatMessage(u"its value %s is not six octal digits", {line.Value.toString()});
    } else if (blankAfterColon) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason = QStringLiteral("a blank stands after the colon of its file, where nm "
                                     "prints none");
    }
    return line;
}

/// Keeps the first names of a sample and counts the rest.
void AddToSample(TNameSample& sample, TStringSet& kept, QStringView name) {
    const QString text = name.toString();
    if (kept.count(text))
        return;
    if (sample.Names.size() < TNameSample::kNamesKept) {
        kept.insert(text);
        sample.Names.append(text);
    } else {
        ++sample.More;
    }
}

/// The nm lines of a listing, line by line: which file each block is of, the distinct external
/// text symbols of every object file of the Makefile, and what else the blocks give.
class SymbolReader {
public:
    SymbolReader(const TMakefileNames& names, TSizeListing& listing)
        : names_(names), listing_(listing) {}

    /// Takes the line `words`, number `line` of the listing, which is no line of `size`.
    void Take(const QList<QStringView>& words, qsizetype line) {
        const NmLine nm = ReadNmLine(words);
        switch (nm.Kind) {
        case NmLine::Kind::Other:
            return;
        case NmLine::Kind::Header:
            StartHeaderBlock(nm.File);
            return;
        case NmLine::Kind::Bad:
            if (listing_.BadNmLines.size() < kBadLinesKept)
                listing_.BadNmLines.push_back({line, nm.Reason});
            else
                ++listing_.MoreBadNmLines;
            return;
        case NmLine::Kind::Symbol:
            break;
        }
        if (nm.NamesFile) {
            // `nm -go`: every line names its file; "library:member:" names an archive member.
            if (!namedByLines_ || nm.File != current_) {
                current_ = nm.File.toString();
                StartBlock(nm.File.contains(u':') ? Block::Member : KindOf(nm.File));
                namedByLines_ = true;
            }
        } else if (!inBlock_ || namedByLines_) {
            // A line that names no file after `nm -go` lines, or before any header, is of an
            // nm run over one file, which names none: `nm -g unix | grep _etext`.
            TakeEtext(nm, line, QString());
            return;
        }
        symbolsInBlock_ = true;
        if (block_ != Block::Executable && nm.Type == u'T' && nm.Name == u"_etext") {
            // The linker defines `_etext`; no object file or library member does. Such a line
            // after their blocks is of a later nm run over unix alone.
            TakeEtext(nm, line, QString());
            return;
        }
        TakeSymbol(nm, line);
    }

    /// The counts of the object files of the Makefile, in the order of their first nm line.
    void Finish() {
        listing_.Symbols.reserve(files_.size());
        for (const CountedFile& file : files_)
            listing_.Symbols.push_back({file.Name, int(file.Text.size())});
    }

private:
    enum class Block {
        /// An object file that a group lists: its symbols count.
        Counted,
        /// vers.o or param.o: linked beside the groups.
        Beside,
        /// Another object file: no group lists it.
        Stale,
        /// Not an object file: an executable such as unix, or a library.
        Executable,
        /// A member of a library.
        Member,
    };

    struct CountedFile {
        QString Name;
        TStringSet Text;
    };

    static constexpr std::size_t kBadLinesKept = 20;
    static constexpr std::size_t kDuplicatesKept = 20;

    Block KindOf(QStringView name) const {
        if (names_.InGroups.count(name.toString()))
            return Block::Counted;
        if (!IsObjectName(name))
            return Block::Executable;
        return names_.LinkedBeside(name) ? Block::Beside : Block::Stale;
    }

    /// "name:" of `nm -g`. A library prints its own header and then one per member, each with
    /// ".o", so after a header without symbol lines, or one ending in ".a", the headers are of
    /// members until one names an object file of the Makefile or something that is no object
    /// file.
    void StartHeaderBlock(QStringView name) {
        if (inBlock_ && !symbolsInBlock_ && !IsObjectName(current_))
            inLibrary_ = true;
        if (name.endsWith(u".a"))
            inLibrary_ = true;
        current_ = name.toString();
        namedByLines_ = false;
        Block block = KindOf(name);
        if (inLibrary_ && block != Block::Counted && IsObjectName(name))
            block = Block::Member;
        else if (block != Block::Member)
            inLibrary_ = name.endsWith(u".a");
        StartBlock(block);
    }

    void StartBlock(Block block) {
        block_ = block;
        inBlock_ = true;
        symbolsInBlock_ = false;
        counted_ = -1;
        if (block == Block::Stale)
            AddToSample(listing_.Stale, staleKept_, current_);
    }

    void TakeSymbol(const NmLine& nm, qsizetype line) {
        switch (block_) {
        case Block::Member:
            return;
        case Block::Executable:
            TakeEtext(nm, line, current_);
            return;
        case Block::Counted:
        case Block::Beside:
        case Block::Stale:
            break;
        }
        listing_.HasSymbolLines = true;
        listing_.LastSymbolLine = line;
        if (nm.Type != u'T')
            listing_.OnlyTextSymbols = false;
        if (block_ != Block::Counted)
            return;
        CountedFile& file = CurrentFile();
        if (nm.Type != u'T')
            return;
        const QString symbol = nm.Name.toString();
        if (!file.Text.insert(symbol).second)
            return;
        // Only files linked into one kernel can clash: NCONF's with NCONF's.
        TStringMap<qsizetype>& definers =
            names_.InNconf.count(file.Name) ? nconfDefiners_ : definers_;
        const auto [definer, added] = definers.try_emplace(symbol, counted_);
        if (!added && definer->second != counted_ && !reported_.count(symbol) &&
            listing_.Duplicates.size() < kDuplicatesKept) {
            reported_.insert(symbol);
            listing_.Duplicates.push_back(
                TDuplicateSymbol{symbol, files_[std::size_t(definer->second)].Name, file.Name});
        }
    }

    void TakeEtext(const NmLine& nm, qsizetype line, const QString& file) {
        if (nm.Type == u'T' && nm.Name == u"_etext")
            listing_.Etexts.push_back({file, nm.Value.toLongLong(nullptr, 8), line});
    }

    CountedFile& CurrentFile() {
        if (counted_ < 0) {
            const auto [index, added] = indexOf_.try_emplace(current_, qsizetype(files_.size()));
            if (added)
                files_.push_back({current_, {}});
            counted_ = index->second;
        }
        return files_[std::size_t(counted_)];
    }

    const TMakefileNames& names_;
    TSizeListing& listing_;
    QString current_;
    Block block_ = Block::Executable;
    bool inBlock_ = false;
    bool symbolsInBlock_ = false;
    bool inLibrary_ = false;
    /// Whether the current block was begun by `nm -o` lines, which name their file, and not by
    /// a header.
    bool namedByLines_ = false;
    /// The index in `files_` of the current block's file, once it has a symbol line.
    qsizetype counted_ = -1;
    std::vector<CountedFile> files_;
    TStringMap<qsizetype> indexOf_;
    /// For every external text symbol, the index of the first file that defines it.
    TStringMap<qsizetype> definers_;
    TStringMap<qsizetype> nconfDefiners_;
    TStringSet reported_;
    TStringSet staleKept_;
};

/// The data line `words` of an overlaid executable, number `index` of `lines`, with its
/// overlays line when the next line is one; none for any other data line. `size` writes
/// "total text:" after the name, or after the five numbers when it was given one file.
std::optional<TUnixLine> ReadUnixLine(const QList<QStringView>& words, const TextLines& lines,
                                      qsizetype& index) {
    qsizetype totalAt = -1;
    if (words.size() >= 8 && words[6] == u"total" && words[7] == u"text:")
        totalAt = 6;
    else if (words.size() >= 7 && words[5] == u"total" && words[6] == u"text:")
        totalAt = 5;
    if (totalAt < 0)
        return std::nullopt;
    TUnixLine unixLine;
    unixLine.Data = {totalAt == 6 ? words[5].toString() : QString(),
                     ReadListingNumber(words[0], index)};
    if (totalAt + 2 < words.size())
        unixLine.Total = ReadListingNumber(words[totalAt + 2], index);
    if (index + 1 < lines.size() && IsOverlaysLine(lines[index + 1])) {
        ++index;
        unixLine.HasOverlays = true;
        unixLine.OverlaysLine = index;
        const QString list = ExtractWord(2, lines[index], kColumnSeparator);
        // Before the size of the first overlay that is not empty, `size` writes ",0" for each
        // empty one and then a comma: so ",0,8064" when OV1 is empty.
        if (!list.isEmpty())
            for (const QString& word : (list.startsWith(u',') ? list.mid(1) : list).split(u','))
                unixLine.Overlays.push_back(ReadListingNumber(word, index));
    }
    return unixLine;
}

/// The index of the last line of `lines` that is not blank when it is the beginning of a line
/// of `size` or nm and not the whole of one, as when the copy stopped inside it; else -1.
qsizetype CutLastLine(const TextLines& lines) {
    qsizetype last = lines.size() - 1;
    while (last >= 0 && TrimmedBlanks(lines[last]).isEmpty())
        --last;
    if (last < 0)
        return -1;
    const QList<QStringView> words = SplitWordViews(lines[last]);
    const NmLine nm = ReadNmLine(words);
    if (nm.Kind != NmLine::Kind::Other)
        return -1;
    // A data line of `size` has five numbers and the name; the overlays line its sizes.
    if (IsSizeListingHeader(lines[last]) || IsOverlaysLine(lines[last]))
        return -1;
    if (words.size() >= 6 && IsDecimal(words[0]))
        return -1;
    const bool beginsLikeNm = words[0].contains(u".o:") || LooksLikeValue(words[0]);
    if (IsDecimal(words[0]) || beginsLikeNm)
        return last;
    // The beginning of a file's name after lines of nm or `size`, as in "vm_tex".
    static const QRegularExpression fileName(QStringLiteral("\\A[A-Za-z0-9_.]+\\z"));
    const bool afterListing =
        last > 0 && (IsSymbolLine(lines[last - 1]) || SplitWordViews(lines[last - 1]).size() >= 6);
    return words.size() == 1 && afterListing && fileName.match(words[0]).hasMatch() ? last : -1;
}

} // namespace

bool IsSizeListingHeader(QStringView line) {
    return WordAt(1, line, kColumnSeparator) == u"text" &&
           WordAt(2, line, kColumnSeparator) == u"data" &&
           WordAt(3, line, kColumnSeparator) == u"bss";
}

bool IsSymbolLine(QStringView line) {
    return ReadNmLine(SplitWordViews(line)).Kind == NmLine::Kind::Symbol;
}

TSizeListing ReadSizeListing(const TextLines& lines, const TMakefile& makefile) {
    const TMakefileNames names(makefile);
    const TStringSet& objectNames = names.InGroups;

    TSizeListing listing;
    SymbolReader symbols(names, listing);
    TStringSet unlistedKept;
    bool inData = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QList<QStringView> words = SplitWordViews(line);
        if (!inData) {
            inData = IsSizeListingHeader(line);
            if (!inData)
                symbols.Take(words, index);
            continue;
        }
        if (std::optional<TUnixLine> unixLine = ReadUnixLine(words, lines, index)) {
            listing.UnixLines.push_back(std::move(*unixLine));
            continue;
        }
        if (words.size() < 6) {
            symbols.Take(words, index);
            continue;
        }
        const QStringView name = words[5];
        if (objectNames.count(name.toString()))
            listing.DataLines.push_back({name.toString(), ReadListingNumber(words[0], index)});
        else if (!names.LinkedBeside(name))
            AddToSample(listing.Unlisted, unlistedKept, name);
    }
    symbols.Finish();
    listing.CutLine = CutLastLine(lines);
    return listing;
}

TListingNumber ReadListingNumber(QStringView word, qsizetype line) {
    return {word.toString(), line, IntegerOf(word)};
}

qint32 TListingNumber::Get(QStringView what) const {
    if (Value)
        return *Value;
    throw TInputError(Exception(FormatMessage(u"line %d of the size listing has \"%s\" where %s "
                                              u"was expected, a whole number",
                                              {qint64(Line + 1), Word, what.toString()})),
                      TInput::SizeListing, Line);
}

void ApplySizeListing(TMakefile& makefile, const TSizeListing& listing) {
    // The same answers as FindObjectFile(name, false), the last file of a name winning,
    // without a walk over every object file for every line of the listing.
    TStringMap<TObjectFile*> byName;
    byName.reserve(makefile.ObjectFiles.size());
    for (const auto& objectFile : makefile.ObjectFiles)
        byName[objectFile->Name] = objectFile.get();
    const auto find = [&byName](const QString& name) {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    };

    for (const TSizeLine& line : listing.DataLines) {
        TObjectFile* objectFile = find(line.Name);
        if (!objectFile)
            continue;
        objectFile->TextSize = line.Text.Get(FormatMessage(u"the text size of %s", {line.Name}));
    }
    for (const TSymbolCount& count : listing.Symbols)
        if (TObjectFile* objectFile = find(count.File))
            objectFile->GlobalTextSymbols = count.GlobalTextSymbols;
    makefile.SymbolsKnown = makefile.SymbolsKnown || listing.HasSymbolLines;
    makefile.ThunkBytesAsRead = makefile.ThunkBytes();
}
