#pragma once

#include "MakefileU.h"
#include "TextLines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A number of the size listing, converted once when the listing is read. A word that is no
/// whole number raises only where a step of the request uses it, with the place and what the
/// step took it for.
struct TListingNumber {
    /// The word as written; lines of the same words give the same figures.
    std::string Word;
    /// Where it stands in the listing, counted from 0.
    std::ptrdiff_t Line = 0;
    /// Its value by TextToInteger; none when the word is no whole number.
    std::optional<std::int32_t> Value;

    /// The value. Raises TInputError at `Line`, with a message that names `what` (such as
    /// "the text size of tty.o"), when the word is no whole number.
    std::int32_t Get(std::string_view what) const;
};

/// `word` of the listing's line `line`, converted.
TListingNumber ReadListingNumber(std::string_view word, std::ptrdiff_t line);

/// One data line of the size listing, as far as the reader of text sizes uses it.
struct TSizeLine {
    /// Word 6: the object file that the line sizes, such as "kern_clock.o"; empty for the line
    /// that `size` prints for a single file, which it does not name.
    std::string Name;
    /// Word 1: the text size; its `Line` is where the line stands.
    TListingNumber Text;
};

/// A data line that `size` prints for an overlaid executable such as `unix`: "total text:"
/// follows the five numbers (and the name, when `size` was given more than one file), and the
/// next line may give the overlay sizes.
struct TUnixLine {
    /// The data line itself: word 1 is the text of the base segment as linked. Its name is
    /// empty after `size unix` alone.
    TSizeLine Data;
    /// The number after "total text:": the base and every overlay together; none when the line
    /// ends there.
    std::optional<TListingNumber> Total;
    /// Whether the next line is the overlays line: a tab, "overlays: " and the sizes.
    bool HasOverlays = false;
    /// The overlay sizes, OV1 first (`size` leaves out trailing empty overlays).
    std::vector<TListingNumber> Overlays;
    /// Where the overlays line stands in the listing.
    std::ptrdiff_t OverlaysLine = -1;
};

/// What the nm lines give for one object file of the Makefile.
struct TSymbolCount {
    /// The file as nm names it, such as "tty.o".
    std::string File;
    /// The distinct symbols of type "T" (external text) that the listing gives for the file.
    int GlobalTextSymbols = 0;
};

/// The value of `_etext` in the nm lines of an executable: the base text before the thunks and
/// before rounding, as the linker defines it.
struct TEtextLine {
    /// The executable as nm named it ("unix"); empty after `nm -g unix` alone, which names none.
    std::string File;
    std::int64_t Value = 0;
    std::ptrdiff_t Line = 0;
};

/// An nm line that is not as nm prints one.
struct TBadNmLine {
    std::ptrdiff_t Line = 0;
    /// What is wrong, such as "its value 000038 is not six octal digits".
    std::string Reason;
};

/// One external text symbol that two object files of the Makefile define.
struct TDuplicateSymbol {
    std::string Symbol;
    std::string FirstFile;
    std::string SecondFile;
};

/// Names of the listing that no group of the Makefile lists: the first few kept, so that a
/// message can name them, and the rest only counted, so that a long stale listing costs no
/// memory for them.
struct TNameSample {
    /// At most kNamesKept names, in listing order, each once.
    std::vector<std::string> Names;
    /// How many more there were: further files of data lines, or further blocks of nm lines.
    std::int64_t More = 0;

    /// How many names a sample keeps.
    static constexpr std::ptrdiff_t kNamesKept = 100;

    bool IsEmpty() const { return Names.empty(); }
};

/// The size listing, read once against the object files of one Makefile: every later step of a
/// request takes this value and not the lines again. What concerns files that no group lists is
/// only sampled, so the value grows with the Makefile and not with the listing.
struct TSizeListing {
    /// The data lines after the header line that name an object file of the Makefile, in
    /// listing order.
    std::vector<TSizeLine> DataLines;
    /// The files of data lines that no group lists, but for vers.o, param.o and executables.
    TNameSample Unlisted;
    /// The data lines of overlaid executables, in listing order.
    std::vector<TUnixLine> UnixLines;
    /// Every object file of the Makefile that nm lines list, in the order of their first line.
    std::vector<TSymbolCount> Symbols;
    /// Whether nm lines listed any object file at all, of the Makefile or not.
    bool HasSymbolLines = false;
    /// Where the last nm line of an object file stands; -1 without one.
    std::ptrdiff_t LastSymbolLine = -1;
    /// Whether every nm line of an object file is of type "T", as after `grep ' T '`: an object
    /// file that the nm lines do not list then has no global function.
    bool OnlyTextSymbols = true;
    /// The object files (ending in ".o") that nm lines list and no group lists, but for vers.o
    /// and param.o.
    TNameSample Stale;
    /// Every `_etext` of an executable that nm lines give, in listing order.
    std::vector<TEtextLine> Etexts;
    /// The first nm lines that are not well formed, and how many more there were.
    std::vector<TBadNmLine> BadNmLines;
    std::int64_t MoreBadNmLines = 0;
    /// Symbols defined by two object files of the Makefile that are linked into one kernel
    /// (NCONF's files go into the network kernel), each once, the first few.
    std::vector<TDuplicateSymbol> Duplicates;
    /// Where the listing's last line stands when it is only the beginning of a line of `size`
    /// or nm, as when the copy stopped inside it; -1 otherwise.
    std::ptrdiff_t CutLine = -1;
};

/// Reads the listing `lines` against the object files of `makefile`:
/// - the data lines after the first header line whose words 1 to 3 are "text", "data" and
///   "bss", among them those of an overlaid executable with its overlays line, also when `size`
///   names no file;
/// - anywhere in the listing, the lines of `nm -go` ("file.o:" and then value, type letter and
///   name) and of `nm -g` (a line "file:" makes that file current, then value, type letter and
///   name per line). Only object files count; the blocks of an executable give its `_etext`, and
///   those of a library or its members nothing. Files that the Makefile names outside its groups
///   (enable34.o, d.unix.o, NETOBJ's) are linked beside them and are not stale.
/// Raises nothing: a number that is no whole number raises where a step uses it.
TSizeListing ReadSizeListing(const TextLines& lines, const TMakefile& makefile);

/// Sets the text size of every object file of `makefile` that the data lines of `listing`
/// name, the last line of a name winning, and the global text symbols of every file that the
/// nm lines list. Raises, with the place in the listing, when the size of a named object file
/// is no whole number; the sizes set before stay.
void ApplySizeListing(TMakefile& makefile, const TSizeListing& listing);

/// Whether `line` is the header of a size listing: its words 1 to 3 under tabs and spaces are
/// "text", "data" and "bss".
bool IsSizeListingHeader(std::string_view line);

/// Whether `line` is a symbol line as nm prints one, with or without the file that -o puts
/// first.
bool IsSymbolLine(std::string_view line);
