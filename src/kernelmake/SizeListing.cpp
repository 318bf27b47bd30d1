// Reading the listing of `size *.o unix; nm -go *.o`: the text sizes of the object files, the
// base of the linked kernel, and the global text symbols of every object file.

#include "SizeListing.h"

#include "MakefileU.h"

#include "Exception.h"
#include "InputError.h"
#include "TextToInteger.h"
#include "WordUtils.h"

#include "StringSet.h"

#include <optional>

namespace {

// The letters and digits that the reader takes are ASCII only; no character of another code
// is a letter or a digit to it, nor any byte of one in UTF-8.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

const DelimiterSet kColumnSeparator{'\t', ' '};

/// The words of `line` under tabs and spaces, in one pass.
std::vector<std::string_view> SplitWordViews(std::string_view line) {
    std::vector<std::string_view> words;
    ForEachWord(line, kColumnSeparator, [&words](std::string_view word) { words.push_back(word); });
    return words;
}

/// Whether `line` continues a data line of `size` on an overlaid executable: "overlays:" first.
bool IsOverlaysLine(std::string_view line) {
    return WordAt(1, line, kColumnSeparator) == "overlays:";
}

bool IsOctal(std::string_view word) {
    for (const char c : word)
        if (c < '0' || c > '7')
            return false;
    return !word.empty();
}

bool IsDecimal(std::string_view word) {
    for (const char c : word)
        if (!IsAsciiDigit(c))
            return false;
    return !word.empty();
}

/// Whether `word` has the shape of an nm value, right or wrong: hexadecimal digits.
bool LooksLikeValue(std::string_view word) {
    if (word.empty())
        return false;
    for (const char c : word)
        if (!(IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

/// Whether `word` has the shape of nm's type letter, right or wrong: one letter or "?".
bool LooksLikeType(std::string_view word) {
    return word.size() == 1 && (IsAsciiLetter(word.front()) || word.front() == '?');
}

/// Names the object files of nm and size: they end in ".o".
bool IsObjectName(std::string_view name) {
    return name.size() > 2 && name.ends_with(".o");
}

/// Whether `word` is the type letter of a defined external symbol that a value must precede:
/// text, data or bss.
bool IsDefinedExternalType(std::string_view word) {
    return word == "T" || word == "D" || word == "B";
}

/// Whether `word` has the shape of a symbol's name: a letter or "_" first, then letters,
/// digits, "_" and "~".
bool LooksLikeSymbolName(std::string_view word) {
    if (word.empty() || !(IsAsciiLetter(word.front()) || word.front() == '_'))
        return false;
    for (const char c : word)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '~'))
            return false;
    return true;
}

/// The letters that nm prints for a symbol's type (bin/nm/nm.c): upper case for an external
/// symbol.
bool IsSymbolType(char type) {
    return type != '\0' &&
           std::string_view("uUcCaAtTdDbBrRfF?").find(type) != std::string_view::npos;
}

/// Object files that the kernel links besides the groups: no group needs to list them.
bool LinkedBesideTheGroups(std::string_view name) {
    return name == "vers.o" || name == "param.o";
}

/// Whether `c` may stand in a word that names an object file in a line of a Makefile: no blank
/// (tab, line end, vertical tab, form feed, carriage return or space) and none of "=:;${}()\\".
bool InObjectWord(char c) {
    switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case '=':
    case ':':
    case ';':
    case '$':
    case '{':
    case '}':
    case '(':
    case ')':
    case '\\':
        return false;
    default:
        return true;
    }
}

/// Whether `c` continues a word after the "o" of ".o": an ASCII letter, a digit or "_".
bool IsWordCharacter(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
}

/// Calls `action` with every name of an object file that `line` holds: in each run of
/// characters that InObjectWord takes, the longest part from the run's start that ends in ".o",
/// with at least one character before the ".o" and no letter, digit or "_" after it. One pass.
template <typename Action> void ForEachObjectWord(std::string_view line, Action&& action) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (!InObjectWord(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t end = start; // after the last ".o" that ends a name
        for (; i < line.size() && InObjectWord(line[i]); ++i)
            if (i > start + 1 && line[i] == 'o' && line[i - 1] == '.' &&
                (i + 1 == line.size() || !IsWordCharacter(line[i + 1])))
                end = i + 1;
        if (end > start)
            action(line.substr(start, end - start));
    }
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
        for (const TextLines* lines : {&makefile.HeadLines, &makefile.TailLines})
            for (const std::string& line : *lines)
                if (ContainsText(line, ".o"))
                    ForEachObjectWord(line,
                                      [this](std::string_view word) { Beside.emplace(word); });
    }

    /// Whether `name`, which no group lists, is linked all the same.
    bool LinkedBeside(std::string_view name) const {
        return LinkedBesideTheGroups(name) || Beside.count(name) > 0;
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
    std::string_view File;
    bool NamesFile = false;
    char Type = '\0';
    std::string_view Value;
    std::string_view Name;
    /// For a bad line: what is wrong with it.
    std::string Reason;
};

/// Reads `words` as nm prints them (bin/nm/nm.c, psyms): with -o "file:" before the value,
/// then the value as six octal digits ("%06o"; six blanks for an undefined symbol), the type
/// letter, the name, and the overlay number of a symbol in an overlay.
NmLine ReadNmLine(const std::vector<std::string_view>& words) {
    NmLine line;
    if (words.empty())
        return line;
    if (words.size() == 1) {
        if (words[0].size() > 1 && words[0].ends_with(':')) {
            line.Kind = NmLine::Kind::Header;
            line.File = words[0].substr(0, words[0].size() - 1);
        }
        return line;
    }
    std::size_t typeAt = 1;
    // A blank that the copy put between "file.o:" and the value.
    bool blankAfterColon = false;
    if (const std::size_t colon = words[0].rfind(':');
        colon != std::string_view::npos && colon > 0) {
        line.NamesFile = true;
        line.File = words[0].substr(0, colon);
        line.Value = words[0].substr(colon + 1);
        if (line.Value.empty() && words.size() >= 3 && IsObjectName(line.File) &&
            LooksLikeValue(words[1])) {
            blankAfterColon = true;
            line.Value = words[1];
            typeAt = 2;
        }
    } else if (words[0].size() == 1 && (words[0].front() == 'U' || words[0].front() == 'u')) {
        // Without -o an undefined symbol has no value: "U name".
        typeAt = 0;
    } else if (words.size() == 2 && IsDefinedExternalType(words[0]) &&
               LooksLikeSymbolName(words[1])) {
        // "T _name": a defined symbol whose value was lost.
        line.Kind = NmLine::Kind::Bad;
        line.Type = words[0].front();
        line.Name = words[1];
        line.Reason = FormatMessage("its symbol of type %s has no value", {words[0]});
        return line;
    } else {
        line.Value = words[0];
    }
    const std::size_t rest = words.size() - typeAt;
    if (rest != 2 && rest != 3)
        return line;
    if (rest == 3 && !IsDecimal(words[typeAt + 2]))
        return line;
    if (!LooksLikeType(words[typeAt]) || (!line.Value.empty() && !LooksLikeValue(line.Value)))
        return line;
    line.Type = words[typeAt].front();
    line.Name = words[typeAt + 1];
    const bool undefined = line.Type == 'U' || line.Type == 'u';
    if (line.Value.empty() && !undefined)
        return line;
    line.Kind = NmLine::Kind::Symbol;
    if (!IsSymbolType(line.Type)) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason = FormatMessage("its type letter %s is not one that nm prints",
                                    {std::string(1, line.Type)});
    } else if (!line.Value.empty() && (line.Value.size() != 6 || !IsOctal(line.Value))) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason = FormatMessage("its value %s is not six octal digits", {line.Value});
    } else if (blankAfterColon) {
        line.Kind = NmLine::Kind::Bad;
        line.Reason = "a blank stands after the colon of its file, where nm "
                      "prints none";
    }
    return line;
}

/// The value of the octal digits `digits` (ReadNmLine has checked them); 0 for none.
std::int64_t OctalValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 8 + (c - '0');
    return value;
}

/// Keeps the first names of a sample and counts the rest.
void AddToSample(TNameSample& sample, TStringSet& kept, std::string_view name) {
    if (kept.count(name))
        return;
    if (std::ssize(sample.Names) < TNameSample::kNamesKept) {
        kept.emplace(name);
        sample.Names.emplace_back(name);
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
    void Take(const std::vector<std::string_view>& words, std::ptrdiff_t line) {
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
                current_ = nm.File;
                StartBlock(nm.File.find(':') != std::string_view::npos ? Block::Member
                                                                       : KindOf(nm.File));
                namedByLines_ = true;
            }
        } else if (!inBlock_ || namedByLines_) {
            // A line that names no file after `nm -go` lines, or before any header, is of an
            // nm run over one file, which names none: `nm -g unix | grep _etext`.
            TakeEtext(nm, line, std::string());
            return;
        }
        symbolsInBlock_ = true;
        if (block_ != Block::Executable && nm.Type == 'T' && nm.Name == "_etext") {
            // The linker defines `_etext`; no object file or library member does. Such a line
            // after their blocks is of a later nm run over unix alone.
            TakeEtext(nm, line, std::string());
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
        std::string Name;
        TStringSet Text;
    };

    static constexpr std::size_t kBadLinesKept = 20;
    static constexpr std::size_t kDuplicatesKept = 20;

    Block KindOf(std::string_view name) const {
        if (names_.InGroups.count(name))
            return Block::Counted;
        if (!IsObjectName(name))
            return Block::Executable;
        return names_.LinkedBeside(name) ? Block::Beside : Block::Stale;
    }

    /// "name:" of `nm -g`. A library prints its own header and then one per member, each with
    /// ".o", so after a header without symbol lines, or one ending in ".a", the headers are of
    /// members until one names an object file of the Makefile or something that is no object
    /// file.
    void StartHeaderBlock(std::string_view name) {
        if (inBlock_ && !symbolsInBlock_ && !IsObjectName(current_))
            inLibrary_ = true;
        if (name.ends_with(".a"))
            inLibrary_ = true;
        current_ = name;
        namedByLines_ = false;
        Block block = KindOf(name);
        if (inLibrary_ && block != Block::Counted && IsObjectName(name))
            block = Block::Member;
        else if (block != Block::Member)
            inLibrary_ = name.ends_with(".a");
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

    void TakeSymbol(const NmLine& nm, std::ptrdiff_t line) {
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
        if (nm.Type != 'T')
            listing_.OnlyTextSymbols = false;
        if (block_ != Block::Counted)
            return;
        CountedFile& file = CurrentFile();
        if (nm.Type != 'T')
            return;
        const std::string symbol(nm.Name);
        if (!file.Text.insert(symbol).second)
            return;
        // Only files linked into one kernel can clash: NCONF's with NCONF's.
        TStringMap<std::ptrdiff_t>& definers =
            names_.InNconf.count(file.Name) ? nconfDefiners_ : definers_;
        const auto [definer, added] = definers.try_emplace(symbol, counted_);
        if (!added && definer->second != counted_ && !reported_.count(symbol) &&
            listing_.Duplicates.size() < kDuplicatesKept) {
            reported_.insert(symbol);
            listing_.Duplicates.push_back(
                TDuplicateSymbol{symbol, files_[std::size_t(definer->second)].Name, file.Name});
        }
    }

    void TakeEtext(const NmLine& nm, std::ptrdiff_t line, const std::string& file) {
        if (nm.Type == 'T' && nm.Name == "_etext")
            listing_.Etexts.push_back({file, OctalValue(nm.Value), line});
    }

    CountedFile& CurrentFile() {
        if (counted_ < 0) {
            const auto [index, added] =
                indexOf_.try_emplace(current_, std::ptrdiff_t(files_.size()));
            if (added)
                files_.push_back({current_, {}});
            counted_ = index->second;
        }
        return files_[std::size_t(counted_)];
    }

    const TMakefileNames& names_;
    TSizeListing& listing_;
    std::string current_;
    Block block_ = Block::Executable;
    bool inBlock_ = false;
    bool symbolsInBlock_ = false;
    bool inLibrary_ = false;
    /// Whether the current block was begun by `nm -o` lines, which name their file, and not by
    /// a header.
    bool namedByLines_ = false;
    /// The index in `files_` of the current block's file, once it has a symbol line.
    std::ptrdiff_t counted_ = -1;
    std::vector<CountedFile> files_;
    TStringMap<std::ptrdiff_t> indexOf_;
    /// For every external text symbol, the index of the first file that defines it.
    TStringMap<std::ptrdiff_t> definers_;
    TStringMap<std::ptrdiff_t> nconfDefiners_;
    TStringSet reported_;
    TStringSet staleKept_;
};

/// The data line `words` of an overlaid executable, number `index` of `lines`, with its
/// overlays line when the next line is one; none for any other data line. `size` writes
/// "total text:" after the name, or after the five numbers when it was given one file.
std::optional<TUnixLine> ReadUnixLine(const std::vector<std::string_view>& words,
                                      const TextLines& lines, std::ptrdiff_t& index) {
    std::size_t totalAt = 0;
    if (words.size() >= 8 && words[6] == "total" && words[7] == "text:")
        totalAt = 6;
    else if (words.size() >= 7 && words[5] == "total" && words[6] == "text:")
        totalAt = 5;
    if (totalAt == 0)
        return std::nullopt;
    TUnixLine unixLine;
    unixLine.Data = {totalAt == 6 ? std::string(words[5]) : std::string(),
                     ReadListingNumber(words[0], index)};
    if (totalAt + 2 < words.size())
        unixLine.Total = ReadListingNumber(words[totalAt + 2], index);
    if (index + 1 < std::ssize(lines) && IsOverlaysLine(lines[std::size_t(index + 1)])) {
        ++index;
        unixLine.HasOverlays = true;
        unixLine.OverlaysLine = index;
        std::string_view list = WordAt(2, lines[std::size_t(index)], kColumnSeparator);
        // Before the size of the first overlay that is not empty, `size` writes ",0" for each
        // empty one and then a comma: so ",0,8064" when OV1 is empty.
        if (!list.empty()) {
            if (list.starts_with(','))
                list.remove_prefix(1);
            // Every part between commas, empty ones too.
            for (std::size_t start = 0;;) {
                const std::size_t comma = list.find(',', start);
                unixLine.Overlays.push_back(
                    ReadListingNumber(list.substr(start, comma - start), index));
                if (comma == std::string_view::npos)
                    break;
                start = comma + 1;
            }
        }
    }
    return unixLine;
}

/// Whether `word` may be the beginning of a file's name: ASCII letters, digits, "_" and ".".
bool IsFileNameWord(std::string_view word) {
    for (const char c : word)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '.'))
            return false;
    return !word.empty();
}

/// The index of the last line of `lines` that is not blank when it is the beginning of a line
/// of `size` or nm and not the whole of one, as when the copy stopped inside it; else -1.
std::ptrdiff_t CutLastLine(const TextLines& lines) {
    std::ptrdiff_t last = std::ssize(lines) - 1;
    while (last >= 0 && TrimmedBlanks(lines[std::size_t(last)]).empty())
        --last;
    if (last < 0)
        return -1;
    const std::vector<std::string_view> words = SplitWordViews(lines[last]);
    const NmLine nm = ReadNmLine(words);
    if (nm.Kind != NmLine::Kind::Other)
        return -1;
    // A data line of `size` has five numbers and the name; the overlays line its sizes.
    const std::string& line = lines[std::size_t(last)];
    if (IsSizeListingHeader(line) || IsOverlaysLine(line))
        return -1;
    if (words.size() >= 6 && IsDecimal(words[0]))
        return -1;
    const bool beginsLikeNm = ContainsText(words[0], ".o:") || LooksLikeValue(words[0]);
    if (IsDecimal(words[0]) || beginsLikeNm)
        return last;
    // The beginning of a file's name after lines of nm or `size`, as in "vm_tex".
    const std::string& before = last > 0 ? lines[std::size_t(last - 1)] : line;
    const bool afterListing =
        last > 0 && (IsSymbolLine(before) || SplitWordViews(before).size() >= 6);
    return words.size() == 1 && afterListing && IsFileNameWord(words[0]) ? last : -1;
}

} // namespace

bool IsSizeListingHeader(std::string_view line) {
    return WordAt(1, line, kColumnSeparator) == "text" &&
           WordAt(2, line, kColumnSeparator) == "data" &&
           WordAt(3, line, kColumnSeparator) == "bss";
}

bool IsSymbolLine(std::string_view line) {
    return ReadNmLine(SplitWordViews(line)).Kind == NmLine::Kind::Symbol;
}

TSizeListing ReadSizeListing(const TextLines& lines, const TMakefile& makefile) {
    const TMakefileNames names(makefile);
    const TStringSet& objectNames = names.InGroups;

    TSizeListing listing;
    SymbolReader symbols(names, listing);
    TStringSet unlistedKept;
    bool inData = false;
    for (std::ptrdiff_t index = 0; index < std::ssize(lines); ++index) {
        const std::string& line = lines[std::size_t(index)];
        const std::vector<std::string_view> words = SplitWordViews(line);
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
        const std::string_view name = words[5];
        if (objectNames.count(name))
            listing.DataLines.push_back({std::string(name), ReadListingNumber(words[0], index)});
        else if (!names.LinkedBeside(name))
            AddToSample(listing.Unlisted, unlistedKept, name);
    }
    symbols.Finish();
    listing.CutLine = CutLastLine(lines);
    return listing;
}

TListingNumber ReadListingNumber(std::string_view word, std::ptrdiff_t line) {
    return {std::string(word), line, IntegerOf(word)};
}

std::int32_t TListingNumber::Get(std::string_view what) const {
    if (Value)
        return *Value;
    throw TInputError(Exception(FormatMessage("line %d of the size listing has \"%s\" where %s "
                                              "was expected, a whole number",
                                              {std::int64_t(Line + 1), Word, what})),
                      TInput::SizeListing, Line);
}

void ApplySizeListing(TMakefile& makefile, const TSizeListing& listing) {
    // The same answers as FindObjectFile(name, false), the last file of a name winning,
    // without a walk over every object file for every line of the listing.
    TStringMap<TObjectFile*> byName;
    byName.reserve(makefile.ObjectFiles.size());
    for (const auto& objectFile : makefile.ObjectFiles)
        byName[objectFile->Name] = objectFile.get();
    const auto find = [&byName](const std::string& name) {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    };

    for (const TSizeLine& line : listing.DataLines) {
        TObjectFile* objectFile = find(line.Name);
        if (!objectFile)
            continue;
        objectFile->TextSize = line.Text.Get(FormatMessage("the text size of %s", {line.Name}));
    }
    for (const TSymbolCount& count : listing.Symbols)
        if (TObjectFile* objectFile = find(count.File))
            objectFile->GlobalTextSymbols = count.GlobalTextSymbols;
    makefile.SymbolsKnown = makefile.SymbolsKnown || listing.HasSymbolLines;
    makefile.ThunkBytesAsRead = makefile.ThunkBytes();
}
