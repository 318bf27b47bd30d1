#pragma once

// The text that carries a new Makefile to the PDP-11: pasted at the shell prompt in the
// kernel's folder, it writes the Makefile there.

#include "MakefileU.h"
#include "TextLines.h"

/// The first line of the result as the window shows it: pasted at the shell prompt of the
/// PDP-11, it writes the lines that follow into the Makefile.
inline constexpr char kPasteCommand[] = "cat >Makefile";

/// The first line of the checked pastes: the shell at the prompt hands the lines that follow,
/// up to the line `kPasteEnd`, to a shell of its own.
inline constexpr char kCheckedPasteCommand[] = "sh <<\\)\\)";
inline constexpr char kPasteEnd[] = "))";
/// The lines after the first, comments to that shell. Should the first line arrive damaged, so
/// that the shell at the prompt reads the next lines itself, the first of them hands the rest,
/// up to `kPasteEnd`, as a here-document to a command that does not exist ("##/", a path, so
/// that none is looked for, and none made where a changed character makes it a file to write).
/// Should the damage open a quote instead, the quote ends on the line for its kind, and the
/// rest goes the same way. That shell takes no "#" for a comment. The first of them follows
/// the code's first words on the second line.
inline constexpr const char* kGuards[] = {"##/<<\\)\\)", "##/'<<\\)\\)", "##/\"<<\\)\\)",
                                          "##/`<<\\)\\)"};

/// How the result is handed to the PDP-11's shell.
enum class TPasteForm {
    /// "cat >Makefile" and the new Makefile, ended with Ctrl-D: the shell empties the Makefile
    /// first, so whatever is lost on the way is lost from it.
    Plain,
    /// The whole new Makefile goes into a temporary file, which replaces the Makefile only when
    /// its sum and length are the ones computed here; the old Makefile is kept as Makefile.old.
    /// The shell reads the whole paste before it runs anything, and runs it only when it
    /// arrived whole.
    Checked,
    /// As `Checked`, but only the group section is sent, and `ed` puts it in place of the old
    /// one in a copy of the Makefile on the PDP-11, which replaces the Makefile only when the
    /// old section is the one read and the new file checks out; every other line stays as it
    /// is there.
    Changes,
};

/// The line that the shell prints when a checked paste arrived damaged.
inline constexpr char kPasteDamaged[] = "the paste arrived damaged; Makefile unchanged";
/// The line that the shell prints when 2.11BSD's ed could not hold the Makefile there.
inline constexpr char kPasteTooLarge[] =
    "the Makefile here is too large for ed; Makefile unchanged: use the plain paste";

/// The text to paste at the PDP-11's shell prompt, line by line, that writes `newMakefile`
/// (the lines that `WriteMakefile` gave for `makefile`) into the Makefile there in the way
/// `form` says. The changes form also takes `readMakefile`, the lines of the Makefile as read
/// into `makefile`, to find its group section and check it on the PDP-11; it raises an
/// Exception when that Makefile has no group section. Every form but `Plain` runs in 2.11BSD's
/// Bourne shell and prints one line on how it ended; they raise an Exception where a line of
/// the paste is longer than 2.11BSD's terminal driver takes, or the Makefile larger than its
/// ed holds.
TextLines PasteLines(TPasteForm form, const TextLines& newMakefile, const TMakefile& makefile,
                     const TextLines& readMakefile = {});
