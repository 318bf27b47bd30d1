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

#include <span>

namespace {

/// The longest line, without its line end, that 2.11BSD's terminal driver takes: it holds at
/// most 255 characters that no program has read (TTYHOG in sys/sys/tty.c), the line end
/// among them.
constexpr qsizetype kLongestLine = 254;

/// What 2.11BSD's ed (bin/ed.c) keeps in its temporary file: 255 blocks of 512 bytes, in
/// units of two bytes; every line that it reads, appends or changes takes its length and a
/// NUL, rounded up to four bytes, and none is given back.
constexpr qsizetype kEdUnits = qsizetype(255) * 256;

qsizetype EdUnits(qsizetype length) {
    return ((length + 1 + 3) >> 1) & ~qsizetype(1);
}

qsizetype EdUnits(const TextLines& lines) {
    qsizetype units = 0;
    for (const QString& line : lines)
        units += EdUnits(line.toUtf8().size());
    return units;
}

const QString kCommentPrefix = QStringLiteral("##");
const QString kScript = QStringLiteral("ovl.sh");
const QString kNewFile = QStringLiteral("ovl.nw");

/// The bytes of `lines` as the PDP-11 has them in a file.
QByteArray BytesOf(const TextLines& lines) {
    return JoinLines(lines, u"\n").toUtf8();
}

/// The sum and the length of `bytes`, as the shell words of `FiguresCommand` print them.
QString FiguresOf(const QByteArray& bytes) {
    return BsdSumText(BsdSum(bytes)) + QString::number(bytes.size());
}

/// Shell words that print the sum and then the length of `file` on the PDP-11. The sum alone
/// misses a run of 16 equal characters lost (rotated 16 times, its bits come back where they
/// were): blanks that line up comments. `ed` prints the length when it reads a file.
QString FiguresCommand(const QString& file) {
    return QStringLiteral("\"`sum <%1``ed %1 </dev/null`\"").arg(file);
}

/// A word that no line of `lines` equals, to end a here-document.
QString DelimiterFor(const TextLines& lines, const QString& base = QStringLiteral("OVLPACK")) {
    QString delimiter = base;
    for (int n = 1; lines.contains(delimiter); ++n)
        delimiter = base + QString::number(n);
    return delimiter;
}

/// The shell lines that give `text` to `command` as a here-document.
TextLines HereDocument(const QString& command, const TextLines& text) {
    const QString delimiter = DelimiterFor(text);
    return TextLines{command + QStringLiteral(" <<\\") + delimiter} + text + TextLines{delimiter};
}

const QString kNotWritten = QStringLiteral(
    "the new Makefile did not come out whole (is the disk full?); Makefile unchanged");
const QString kReplaced = QStringLiteral("Makefile replaced; old one in Makefile.old");
const QString kInTheWay =
    QStringLiteral("Makefile.old is in the way; Makefile unchanged: rename it, paste again");

/// The script's lines that put ovl.nw in the Makefile's place, keeping the old one as
/// Makefile.old, and print how that ended.
TextLines ReplaceLines() {
    return {QStringLiteral("if test -f Makefile.old -o -d Makefile.old"),
            QStringLiteral("then echo \"%1\"").arg(kInTheWay),
            QStringLiteral("elif ln Makefile Makefile.old && mv %1 Makefile").arg(kNewFile),
            QStringLiteral("then echo \"%1\"").arg(kReplaced), QStringLiteral("fi")};
}

TextLines CheckedScript(const TextLines& newMakefile) {
    TextLines script{QStringLiteral("rm -f ") + kScript};
    script += HereDocument(QStringLiteral("cat >") + kNewFile, newMakefile);
    // The file as written, before it moves.
    script.append(QStringLiteral("case %1 in \"%2\")")
                      .arg(FiguresCommand(kNewFile), FiguresOf(BytesOf(newMakefile))));
    script += ReplaceLines();
    script.append(QStringLiteral(";; *) echo \"%1\";; esac").arg(kNotWritten));
    script.append(QStringLiteral("rm -f ") + kNewFile);
    return script;
}

/// A group section's lines with every blank taken out: what the PDP-11 sums of the section
/// there, so that tabs that became spaces on the way to Ovlpack do not count.
TextLines WithoutBlanks(TextLines lines) {
    for (QString& line : lines)
        line.remove(u' ').remove(u'\t');
    return lines;
}

struct TChanges {
    qsizetype Head = 0;
    qsizetype OldCount = 0;
    qsizetype NewCount = 0;
};

TChanges ChangesOf(const TextLines& newMakefile, const TMakefile& makefile,
                   const TextLines& readMakefile) {
    TChanges changes;
    changes.Head = makefile.HeadLines.size();
    const qsizetype tail = makefile.TailLines.size();
    changes.OldCount = readMakefile.size() - changes.Head - tail;
    changes.NewCount = newMakefile.size() - changes.Head - tail;
    if (changes.OldCount <= 0 || changes.NewCount <= 0)
        RaiseError(u"the Makefile has no group section (no line with CONF=) for a paste of "
                   u"the changes");
    return changes;
}

TextLines ChangesScript(const TextLines& newMakefile, const TChanges& changes,
                        const TextLines& readMakefile) {
    const QString first = QString::number(changes.Head + 1);
    const QString last = QString::number(changes.Head + changes.OldCount);
    const QString oldRange = first + u',' + last;
    const QString oldSection = QStringLiteral("ovl.os"), newSection = QStringLiteral("ovl.ns");
    const QString stripped = QStringLiteral("ovl.nb"), messages = QStringLiteral("ovl.er");
    const QString blanks = QStringLiteral("g/[ \t]/s///g");

    TextLines script{QStringLiteral("rm -f ") + kScript};
    script += HereDocument(QStringLiteral("cat >") + newSection,
                           newMakefile.mid(changes.Head, changes.NewCount));
    // The old section goes to ovl.os, the new one in its place; the new Makefile to ovl.nw,
    // and once more without its blanks to ovl.nb, to be checked. Should any of it fail
    // (ed stops at its first error), a file is missing and the figures below tell.
    script += HereDocument(QStringLiteral("ed - Makefile >%1").arg(messages),
                           {oldRange + QStringLiteral("w ") + oldSection, oldRange + u'd',
                            QString::number(changes.Head) + QStringLiteral("r ") + newSection,
                            QStringLiteral("w ") + kNewFile, blanks,
                            QStringLiteral("w ") + stripped, QStringLiteral("q")});
    script += HereDocument(QStringLiteral("ed - ") + oldSection,
                           {blanks, QStringLiteral("w"), QStringLiteral("q")});
    const QString oldFigures =
        FiguresOf(BytesOf(WithoutBlanks(readMakefile.mid(changes.Head, changes.OldCount))));
    const QString notThis =
        QStringLiteral("echo \"this is not the Makefile that Ovlpack read: no group section "
                       "at lines %1 to %2; Makefile unchanged\"")
            .arg(first, last);
    const QString different = QStringLiteral(
        "echo \"this is not the Makefile that Ovlpack read: other lines around the group "
        "section; Makefile unchanged\"");
    script.append(QStringLiteral("case %1 in").arg(FiguresCommand(oldSection)));
    script.append(QStringLiteral("\"%1\") case %2 in \"%3\") ;; *) %4; rm -f %5;; esac;;")
                      .arg(oldFigures, FiguresCommand(stripped),
                           FiguresOf(BytesOf(WithoutBlanks(newMakefile))), different, kNewFile));
    script.append(QStringLiteral("*) rm -f %1; if grep TMP %2 >/dev/null").arg(kNewFile, messages));
    script.append(QStringLiteral("then echo \"%1\"").arg(kPasteTooLarge));
    script.append(QStringLiteral("else %1; fi;;").arg(notThis));
    script.append(QStringLiteral("esac"));
    // Only where ovl.nw is still there did both checks pass.
    script.append(QStringLiteral("if test -f %1").arg(kNewFile));
    script.append(QStringLiteral("then"));
    script += ReplaceLines();
    script.append(QStringLiteral("fi"));
    script.append(QStringLiteral("rm -f %1 %2 %3 %4 %5")
                      .arg(oldSection, newSection, stripped, messages, kNewFile));
    return script;
}

/// The first line of the text, which `sed` leaves out of ovl.sh. Should a changed character
/// open a quote in the code before it, it ends the quote; should one break the here-document
/// that holds the text, the shell reads it as code. Either way a syntax error follows, and
/// nothing of the code runs.
const QString kCodeStop = QStringLiteral("))')\"))`))");

/// The paste that writes `script` into ovl.sh on the PDP-11 and runs it there when it
/// arrived whole.
TextLines Carrier(const TextLines& script) {
    // The code: it sets a trap that removes ovl.sh and says that the paste arrived damaged,
    // whatever ends the shell before ovl.sh runs; `sed` writes the text into ovl.sh, which
    // runs only where it has its sum and length. No single quote: the code is one quoted word.
    const QString code =
        QStringLiteral("trap \"rm -f %1; echo %2: paste it again\" 0\n"
                       "sed -e 1d -e s/%3// >%1\n"
                       "case %4 in \"%5\")\n"
                       "trap 0; sh %1;; esac")
            .arg(kScript, QString::fromUtf16(kPasteDamaged).replace(u';', QStringLiteral("\\;")),
                 kCommentPrefix, FiguresCommand(kScript), FiguresOf(BytesOf(script)));
    // What runs it: `$ovl/./` unquoted is the words of ovl, the first of them `eval`, the
    // last ";x=//./", an assignment to it. So no word runs the code but the ones that the
    // case below has compared, and no changed character of `$ovl/./` names a command, or a
    // file that can be made.
    const QString runner = QStringLiteral("eval eval \"$opk\" ;x=/");
    // Both variables as sent, twice over: a single damage, or two lost characters, cannot
    // make the words match.
    const QString both = runner + code;
    // All of it is one command, which the shell reads whole, up to the last line but one,
    // before it runs any of it: a changed quote, which would leave a part of the code
    // outside the quotes, ends in a syntax error before anything runs.
    TextLines lines{QString::fromUtf16(kCheckedPasteCommand)};
    lines.append(QStringLiteral("case x in x) ") + QString::fromUtf16(kGuards[0]));
    for (const char16_t* guard : std::span(kGuards).subspan(1))
        lines.append(QString::fromUtf16(guard));
    lines.append(QStringLiteral("(ovl='") + runner + u'\'');
    lines += SplitLines(QStringLiteral("opk='") + code + u'\'');
    lines += SplitLines(QStringLiteral("case $ovl$opk$ovl$opk in '") + both + both +
                        QStringLiteral("') $ovl/./;; *) echo \"%1: paste it again\";; "
                                       "esac)<<\\P")
                            .arg(QString::fromUtf16(kPasteDamaged)));
    lines.append(kCodeStop);
    for (const QString& line : script)
        lines.append(kCommentPrefix + line);
    lines += {QStringLiteral("P"), QStringLiteral("esac"), QString::fromUtf16(kPasteEnd)};
    return lines;
}

/// Raises an Exception where 2.11BSD cannot take the paste of `newMakefile`, `paste`, or its ed
/// the files that it holds (`edUnits`, what each ed of the paste keeps).
void CheckLimits(const TextLines& newMakefile, const TextLines& paste,
                 std::initializer_list<qsizetype> edUnits) {
    const qsizetype longest = kLongestLine - kCommentPrefix.size();
    for (qsizetype n = 0; n < newMakefile.size(); ++n) {
        const qsizetype length = newMakefile[n].toUtf8().size();
        if (length > longest)
            RaiseError(QStringLiteral("line %1 of the new Makefile is %2 characters long: "
                                      "2.11BSD's terminal driver takes %3 in a line, %4 of them "
                                      "for a line of the Makefile in this paste; shorten the "
                                      "line, or use the plain paste (up to %3)")
                           .arg(n + 1)
                           .arg(length)
                           .arg(kLongestLine)
                           .arg(longest));
    }
    for (const QString& line : paste)
        if (line.toUtf8().size() > kLongestLine)
            RaiseError(QStringLiteral("a line of the paste is longer than the %1 characters that "
                                      "2.11BSD's terminal driver takes: use the plain paste")
                           .arg(kLongestLine));
    for (const qsizetype units : edUnits)
        if (units > kEdUnits)
            RaiseError(QStringLiteral("the Makefile is too large for 2.11BSD's ed (%1 of the "
                                      "%2 bytes of its temporary file): use the plain paste")
                           .arg(units * 2)
                           .arg(kEdUnits * 2));
}

/// What the ed that gives the length of ovl.sh holds of it.
qsizetype CarrierUnits(const TextLines& script) {
    return EdUnits(script);
}

} // namespace

TextLines PasteLines(TPasteForm form, const TextLines& newMakefile, const TMakefile& makefile,
                     const TextLines& readMakefile) {
    switch (form) {
    case TPasteForm::Plain:
        return TextLines{QString::fromUtf16(kPasteCommand)} + newMakefile;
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
                         2 * EdUnits(newMakefile.mid(changes.Head, changes.NewCount)) +
                         EdUnits(newMakefile)});
        return paste;
    }
    }
    return newMakefile;
}
