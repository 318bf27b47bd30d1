// The paste forms: the text that 2.11BSD's Bourne shell runs to put a new Makefile in place.
//
// The checked forms are built against what a terminal line does to a paste:
// - 2.11BSD's terminal driver drops a character that arrives while 255 wait unread. So the
//   whole paste is one here-document that the shell at the prompt reads to its end before it
//   starts the shell that runs it. Nothing waits in the driver while a program works.
// - Any character may still be lost, doubled or changed on the way. The shell at the prompt
//   reads its terminal one character at a time and goes on after a syntax error with the very
//   next one, and takes no "#" for a comment there; so it gets one line of code. Should that
//   line arrive damaged, the guard lines after it (comments to the shell of the paste) hand
//   the rest to a command that does not exist, as a here-document, whatever quote the damage
//   opened.
// - The shell of the paste reads all of its code as one command, which ends after the text,
//   before it runs any of it: a syntax error anywhere ends it before anything runs. The code
//   stands in two variables and runs only when both arrived exactly as sent, twice over, so
//   that no damage to a command, its arguments or its file names can run; it runs through
//   the words of those variables alone, so that no word outside what was compared runs it or
//   anything else. Should a changed character open a quote, or break the here-document of
//   the text, the text's first line ends it in a syntax error. The code sets a trap that
//   removes ovl.sh and prints that the paste arrived damaged, whatever ends the shell before
//   ovl.sh runs, and has `sed` write the text into ovl.sh, which runs only when it has the
//   sum and the length sent with it. That script, whole by then, does the work and prints
//   the last line.
// - Every line of the text starts with "##", a comment where the shell of the paste should
//   read it as code.
// - Every line stays within the 254 characters and line end that the driver holds, and the
//   text within what 2.11BSD's ed keeps in its temporary file.
//
// So a paste ends in one of these: a line of the script (replaced, Makefile.old in the way,
// not written whole, and for the changes not the Makefile read, too large for ed); the damaged
// line; or, with nothing run and no file changed, the shell at the prompt waiting for the rest
// of a here-document, or after the syntax errors and the words that name no command that it
// printed last.

#include "PasteForms.h"

#include "BsdSum.h"
#include "Exception.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace {

/// The longest line, without its line end, that 2.11BSD's terminal driver takes: it holds at
/// most 255 characters that no program has read (TTYHOG in sys/sys/tty.c), the line end
/// among them.
constexpr std::ptrdiff_t kLongestLine = 254;

/// What 2.11BSD's ed (bin/ed.c) keeps in its temporary file: 255 blocks of 512 bytes, in
/// units of two bytes; every line that it reads, appends or changes takes its length and a
/// NUL, rounded up to four bytes, and none is given back.
constexpr std::ptrdiff_t kEdUnits = std::ptrdiff_t(255) * 256;

std::ptrdiff_t EdUnits(std::ptrdiff_t length) {
    return ((length + 1 + 3) >> 1) & ~std::ptrdiff_t(1);
}

std::ptrdiff_t EdUnits(const TextLines& lines) {
    std::ptrdiff_t units = 0;
    for (const std::string& line : lines)
        units += EdUnits(std::ssize(line));
    return units;
}

constexpr std::string_view kCommentPrefix = "##";
constexpr std::string_view kScript = "ovl.sh";
constexpr std::string_view kNewFile = "ovl.nw";

/// Appends `more` to `lines`.
void Append(TextLines& lines, const TextLines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

/// The bytes of `lines` as the PDP-11 has them in a file.
std::string BytesOf(const TextLines& lines) {
    return JoinLines(lines, "\n");
}

/// The sum and the length of `bytes`, as the shell words of `FiguresCommand` print them.
std::string FiguresOf(std::string_view bytes) {
    return BsdSumText(BsdSum(bytes)) + std::to_string(bytes.size());
}

/// Shell words that print the sum and then the length of `file` on the PDP-11. The sum alone
/// misses a run of 16 equal characters lost (rotated 16 times, its bits come back where they
/// were): blanks that line up comments. `ed` prints the length when it reads a file.
std::string FiguresCommand(std::string_view file) {
    return FormatMessage("\"`sum <%s``ed %s </dev/null`\"", {file, file});
}

/// A word that no line of `lines` equals, to end a here-document.
std::string DelimiterFor(const TextLines& lines, std::string_view base = "OVLPACK") {
    std::string delimiter(base);
    for (int n = 1; std::find(lines.begin(), lines.end(), delimiter) != lines.end(); ++n)
        delimiter = std::string(base) + std::to_string(n);
    return delimiter;
}

/// The shell lines that give `text` to `command` as a here-document.
TextLines HereDocument(std::string_view command, const TextLines& text) {
    const std::string delimiter = DelimiterFor(text);
    TextLines lines{std::string(command) + " <<\\" + delimiter};
    Append(lines, text);
    lines.push_back(delimiter);
    return lines;
}

constexpr std::string_view kNotWritten =
    "the new Makefile did not come out whole (is the disk full?); Makefile unchanged";
constexpr std::string_view kReplaced = "Makefile replaced; old one in Makefile.old";
constexpr std::string_view kInTheWay =
    "Makefile.old is in the way; Makefile unchanged: rename it, paste again";

/// The script's lines that put ovl.nw in the Makefile's place, keeping the old one as
/// Makefile.old, and print how that ended.
TextLines ReplaceLines() {
    return {"if test -f Makefile.old -o -d Makefile.old",
            FormatMessage("then echo \"%s\"", {kInTheWay}),
            FormatMessage("elif ln Makefile Makefile.old && mv %s Makefile", {kNewFile}),
            FormatMessage("then echo \"%s\"", {kReplaced}), "fi"};
}

TextLines CheckedScript(const TextLines& newMakefile) {
    TextLines script{FormatMessage("rm -f %s", {kScript})};
    Append(script, HereDocument(FormatMessage("cat >%s", {kNewFile}), newMakefile));
    // The file as written, before it moves.
    script.push_back(FormatMessage("case %s in \"%s\")",
                                   {FiguresCommand(kNewFile), FiguresOf(BytesOf(newMakefile))}));
    Append(script, ReplaceLines());
    script.push_back(FormatMessage(";; *) echo \"%s\";; esac", {kNotWritten}));
    script.push_back(FormatMessage("rm -f %s", {kNewFile}));
    return script;
}

/// A group section's lines with every blank taken out: what the PDP-11 sums of the section
/// there, so that tabs that became spaces on the way to Ovlpack do not count.
TextLines WithoutBlanks(TextLines lines) {
    for (std::string& line : lines)
        std::erase_if(line, [](char c) { return c == ' ' || c == '\t'; });
    return lines;
}

struct TChanges {
    std::ptrdiff_t Head = 0;
    std::ptrdiff_t OldCount = 0;
    std::ptrdiff_t NewCount = 0;
};

TChanges ChangesOf(const TextLines& newMakefile, const TMakefile& makefile,
                   const TextLines& readMakefile) {
    TChanges changes;
    changes.Head = std::ssize(makefile.HeadLines);
    const std::ptrdiff_t tail = std::ssize(makefile.TailLines);
    changes.OldCount = std::ssize(readMakefile) - changes.Head - tail;
    changes.NewCount = std::ssize(newMakefile) - changes.Head - tail;
    if (changes.OldCount <= 0 || changes.NewCount <= 0)
        RaiseError("the Makefile has no group section (no line with CONF=) for a paste of "
                   "the changes");
    return changes;
}

TextLines ChangesScript(const TextLines& newMakefile, const TChanges& changes,
                        const TextLines& readMakefile) {
    const std::string first = std::to_string(changes.Head + 1);
    const std::string last = std::to_string(changes.Head + changes.OldCount);
    const std::string oldRange = first + ',' + last;
    constexpr std::string_view oldSection = "ovl.os", newSection = "ovl.ns";
    constexpr std::string_view stripped = "ovl.nb", messages = "ovl.er";
    constexpr std::string_view blanks = "g/[ \t]/s///g";

    TextLines script{FormatMessage("rm -f %s", {kScript})};
    Append(script, HereDocument(FormatMessage("cat >%s", {newSection}),
                                LinesFrom(newMakefile, changes.Head, changes.NewCount)));
    // The old section goes to ovl.os, the new one in its place; the new Makefile to ovl.nw,
    // and once more without its blanks to ovl.nb, to be checked. Should any of it fail
    // (ed stops at its first error), a file is missing and the figures below tell.
    Append(script, HereDocument(FormatMessage("ed - Makefile >%s", {messages}),
                                {FormatMessage("%sw %s", {oldRange, oldSection}), oldRange + 'd',
                                 FormatMessage("%dr %s", {changes.Head, newSection}),
                                 FormatMessage("w %s", {kNewFile}), std::string(blanks),
                                 FormatMessage("w %s", {stripped}), "q"}));
    Append(script,
           HereDocument(FormatMessage("ed - %s", {oldSection}), {std::string(blanks), "w", "q"}));
    const std::string oldFigures =
        FiguresOf(BytesOf(WithoutBlanks(LinesFrom(readMakefile, changes.Head, changes.OldCount))));
    const std::string notThis =
        FormatMessage("echo \"this is not the Makefile that Ovlpack read: no group section "
                      "at lines %s to %s; Makefile unchanged\"",
                      {first, last});
    constexpr std::string_view different =
        "echo \"this is not the Makefile that Ovlpack read: other lines around the group "
        "section; Makefile unchanged\"";
    script.push_back(FormatMessage("case %s in", {FiguresCommand(oldSection)}));
    script.push_back(
        FormatMessage("\"%s\") case %s in \"%s\") ;; *) %s; rm -f %s;; esac;;",
                      {oldFigures, FiguresCommand(stripped),
                       FiguresOf(BytesOf(WithoutBlanks(newMakefile))), different, kNewFile}));
    script.push_back(FormatMessage("*) rm -f %s; if grep TMP %s >/dev/null", {kNewFile, messages}));
    script.push_back(FormatMessage("then echo \"%s\"", {kPasteTooLarge}));
    script.push_back(FormatMessage("else %s; fi;;", {notThis}));
    script.push_back("esac");
    // Only where ovl.nw is still there did both checks pass.
    script.push_back(FormatMessage("if test -f %s", {kNewFile}));
    script.push_back("then");
    Append(script, ReplaceLines());
    script.push_back("fi");
    script.push_back(FormatMessage("rm -f %s %s %s %s %s",
                                   {oldSection, newSection, stripped, messages, kNewFile}));
    return script;
}

/// `text` with a backslash before every ";".
std::string WithSemicolonsEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == ';')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// The first line of the text, which `sed` leaves out of ovl.sh. Should a changed character
/// open a quote in the code before it, it ends the quote; should one break the here-document
/// that holds the text, the shell reads it as code. Either way a syntax error follows, and
/// nothing of the code runs.
constexpr std::string_view kCodeStop = "))')\"))`))";

/// The paste that writes `script` into ovl.sh on the PDP-11 and runs it there when it
/// arrived whole.
TextLines Carrier(const TextLines& script) {
    // The code: what it and ovl.sh print goes to the terminal as standard error, so that a
    // changed character that pipes the runner's output away (`$ovl|'/)/)'`) cannot take the
    // last line with it. It sets a trap that removes ovl.sh and says that the paste arrived
    // damaged, whatever ends the shell before ovl.sh runs; `sed` writes the text into
    // ovl.sh, which runs only where it has its sum and length. No single quote: the code is
    // one quoted word.
    const std::string code =
        FormatMessage("exec >&2; trap \"rm -f %s; echo %s: paste it again\" 0\n"
                      "sed -e 1d -e s/%s// >%s\n"
                      "case %s in \"%s\")\n"
                      "trap 0; sh %s;; esac",
                      {kScript, WithSemicolonsEscaped(kPasteDamaged), kCommentPrefix, kScript,
                       FiguresCommand(kScript), FiguresOf(BytesOf(script)), kScript});
    // What runs it: `$ovl'/)/)'` is the words of ovl, the first of them `eval`, the last
    // "#//)/)", which the second reading takes for a comment. So no word runs the code but
    // the ones that the case below has compared. No changed character there names a command
    // or a file that can be made: a `>` makes a path in a folder that does not exist
    // (`ovl/)/)`, `/)/)`); a quote changed leaves a quote open up to the text's first line;
    // inside the quotes a character is part of the comment, and a line end a syntax error
    // (`)/)`, `/)`, `)`) before anything runs. Its own `/` makes a file that a changed
    // character of its assignment names (`>vl=eval...`) a path in a folder that does not exist.
    const std::string runner = "eval eval \"$opk\" #/";
    // Both variables as sent, twice over: a single damage, or two lost characters, cannot
    // make the words match.
    const std::string both = runner + code;
    // All of it is one command, which the shell reads whole, up to the last line but one,
    // before it runs any of it: a changed quote, which would leave a part of the code
    // outside the quotes, ends in a syntax error before anything runs. The subshell opens on
    // the line that opens the case, so that a `#` in place of its `c` leaves the subshell's
    // `)` without its `(`, a syntax error, instead of a subshell that runs and a stray `esac`.
    TextLines lines{kCheckedPasteCommand};
    lines.push_back(std::string("case x in x) ( ") + kGuards[0]);
    for (const char* guard : std::span(kGuards).subspan(1))
        lines.emplace_back(guard);
    lines.push_back("ovl='" + runner + '\'');
    Append(lines, SplitLines("opk='" + code + '\''));
    // Where they differ, a damage may have left a job in the background (`opk&'...'`): the
    // damaged line waits for it, so that it comes last. The quotes keep a changed character
    // of `wait` inside one word that names no command (`"w it"`).
    Append(lines, SplitLines(FormatMessage("case $ovl$opk$ovl$opk in '%s%s') $ovl'/)/)';; *) "
                                           "\"wait\"; echo \"%s: paste it again\";; "
                                           "esac)<<\\P",
                                           {both, both, kPasteDamaged})));
    lines.emplace_back(kCodeStop);
    for (const std::string& line : script)
        lines.push_back(std::string(kCommentPrefix) + line);
    Append(lines, {"P", "esac", kPasteEnd});
    return lines;
}

/// Raises an Exception where 2.11BSD cannot take the paste of `newMakefile`, `paste`, or its ed
/// the files that it holds (`edUnits`, what each ed of the paste keeps). Lengths count bytes.
void CheckLimits(const TextLines& newMakefile, const TextLines& paste,
                 std::initializer_list<std::ptrdiff_t> edUnits) {
    const std::ptrdiff_t longest = kLongestLine - std::ssize(kCommentPrefix);
    for (std::size_t n = 0; n < newMakefile.size(); ++n) {
        const std::ptrdiff_t length = std::ssize(newMakefile[n]);
        if (length > longest)
            RaiseError("line %d of the new Makefile is %d characters long: 2.11BSD's terminal "
                       "driver takes %d in a line, %d of them for a line of the Makefile in this "
                       "paste; shorten the line, or use the plain paste (up to %d)",
                       {n + 1, length, kLongestLine, longest, kLongestLine});
    }
    for (const std::string& line : paste)
        if (std::ssize(line) > kLongestLine)
            RaiseError("a line of the paste is longer than the %d characters that 2.11BSD's "
                       "terminal driver takes: use the plain paste",
                       {kLongestLine});
    for (const std::ptrdiff_t units : edUnits)
        if (units > kEdUnits)
            RaiseError("the Makefile is too large for 2.11BSD's ed (%d of the %d bytes of its "
                       "temporary file): use the plain paste",
                       {units * 2, kEdUnits * 2});
}

/// What the ed that gives the length of ovl.sh holds of it.
std::ptrdiff_t CarrierUnits(const TextLines& script) {
    return EdUnits(script);
}

} // namespace

TextLines PasteLines(TPasteForm form, const TextLines& newMakefile, const TMakefile& makefile,
                     const TextLines& readMakefile) {
    switch (form) {
    case TPasteForm::Plain: {
        TextLines paste{kPasteCommand};
        Append(paste, newMakefile);
        return paste;
    }
    case TPasteForm::Checked: {
        const TextLines script = CheckedScript(newMakefile);
        TextLines paste = Carrier(script);
        CheckLimits(newMakefile, paste, {CarrierUnits(script)});
        return paste;
    }
    case TPasteForm::Changes: {
        const TChanges changes = ChangesOf(newMakefile, makefile, readMakefile);
        const TextLines script = ChangesScript(newMakefile, changes, readMakefile);
        TextLines paste = Carrier(script);
        // The ed on the PDP-11 reads its Makefile, the new section and the lines that lose
        // their blanks.
        CheckLimits(newMakefile, paste,
                    {CarrierUnits(script),
                     EdUnits(readMakefile) +
                         2 * EdUnits(LinesFrom(newMakefile, changes.Head, changes.NewCount)) +
                         EdUnits(newMakefile)});
        return paste;
    }
    }
    return newMakefile;
}
