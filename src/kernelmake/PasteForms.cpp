// The paste forms: the text that 2.11BSD's Bourne shell runs to put a new Makefile in place.
//
// What every checked form is built against: the terminal driver drops typed characters that
// no program has read yet beyond 255 (TTYHOG), so any run of the pasted text may be missing.
// - Nothing in the text writes a file named Makefile but the one `mv` behind a check of sums;
//   the temporary names hold no M, no write (`>`, `ed`'s w) is followed later in the text by a
//   line that ends in "Makefile", and no rm or wildcard appears, so no lost run can turn a
//   command into one that writes or removes the Makefile.
// - The text for the Makefile stands in here-documents with a quoted delimiter, every line
//   behind a ")": should the here-document not start, each such line is a syntax error at the
//   prompt and runs nothing. `ed` takes the ")" off again.
// - `ed` starts on /dev/null, so that a `w` whose file name was lost writes there.
// - The last lines each check everything themselves, so they are safe on their own too: the
//   interactive shell goes on with the next line after a syntax error. The lines that move
//   the new file come first: a run lost from a branch for a failed check (`*)`) into a move
//   would run the move where the check failed.
// - Every line stays well below 255 characters, the most that the driver takes in one line.

#include "PasteForms.h"

#include "BsdSum.h"
#include "Exception.h"

namespace {

const QString kLinePrefix = QStringLiteral(")");
/// The temporary files on the PDP-11; none of their names holds an M.
const QString kNewFile = QStringLiteral("ovl.new");

/// The bytes of `lines` as the PDP-11 has them in a file.
QByteArray BytesOf(const TextLines& lines) {
    return JoinLines(lines, u"\n").toUtf8();
}

QString SumOf(const QByteArray& bytes) {
    return BsdSumText(BsdSum(bytes));
}

/// The sum and the length of `bytes`, as the shell text below prints them one after the other.
QString FiguresOf(const QByteArray& bytes) {
    return SumOf(bytes) + QString::number(bytes.size());
}

/// Shell words that print the sum and then the length of `file` on the PDP-11. The sum alone
/// misses a run of 16 equal characters lost (rotated 16 times, its bits come back where they
/// were): blanks that line up comments. `ed` prints the length when it reads a file.
QString FiguresCommand(const QString& file) {
    return QStringLiteral("`sum <%1``ed %1 </dev/null`").arg(file);
}

TextLines Prefixed(const TextLines& lines) {
    TextLines prefixed;
    prefixed.reserve(lines.size());
    for (const QString& line : lines)
        prefixed.append(kLinePrefix + line);
    return prefixed;
}

/// The delimiter of the here-documents: a word that no line of them equals.
QString DelimiterFor(const TextLines& lines) {
    QString delimiter = QStringLiteral("OVLPACK");
    for (int n = 1; lines.contains(delimiter); ++n)
        delimiter = QStringLiteral("OVLPACK") + QString::number(n);
    return delimiter;
}

/// The shell lines that run the ed commands `script` on an empty buffer.
TextLines EdSession(const TextLines& script) {
    const QString delimiter = DelimiterFor(script);
    return TextLines{QStringLiteral("ed - /dev/null <<'%1'").arg(delimiter)} + script +
           TextLines{delimiter};
}

/// The lines, each behind `figures` (a case that matches only where the new file checked out),
/// that keep the old Makefile and put the new one in its place. `ln` refuses a Makefile.old
/// that is there already, and the Makefile never loses its name; the new file moves only
/// where Makefile.old is the Makefile.
TextLines ReplaceLines(const QString& figures) {
    return {figures +
                QStringLiteral(" ln Makefile Makefile.old || echo \"Makefile.old is in "
                               "the way; Makefile unchanged: rename it, paste again\";; esac"),
            figures + QStringLiteral(" cmp -s Makefile Makefile.old && mv %1 Makefile && echo "
                                     "\"Makefile replaced; old one in Makefile.old\";; esac")
                          .arg(kNewFile)};
}
const QString kDamaged =
    QString::fromUtf16(kPasteDamaged) + QStringLiteral(": paste it again, slower");

TextLines CheckedLines(const TextLines& newMakefile) {
    TextLines script{QStringLiteral("a")};
    script += Prefixed(newMakefile);
    script += {QStringLiteral("."), QStringLiteral("1,$s/^)//"), QStringLiteral("w ") + kNewFile,
               QStringLiteral("q")};
    TextLines lines = EdSession(script);
    const QByteArray bytes = BytesOf(newMakefile);
    const QString figures = FiguresOf(bytes);
    lines += ReplaceLines(
        QStringLiteral("case \"%1\" in \"%2\")").arg(FiguresCommand(kNewFile), figures));
    // Damaged where neither the new file has the figures nor the Makefile the sum: after the
    // move too, the line says nothing.
    lines.append(
        QStringLiteral("case \"%1`sum <Makefile`\" in *\"%2\"*|*\"%3\") ;; *) echo \"%4\";; "
                       "esac")
            .arg(FiguresCommand(kNewFile), figures, SumOf(bytes), kDamaged));
    return lines;
}

/// A group section's lines with every blank taken out: what the PDP-11 sums of the section
/// there, so that tabs that became spaces on the way to Ovlpack do not count.
TextLines WithoutBlanks(TextLines lines) {
    for (QString& line : lines)
        line.remove(u' ').remove(u'\t');
    return lines;
}

TextLines ChangesLines(const TextLines& newMakefile, const TMakefile& makefile,
                       const TextLines& readMakefile) {
    const qsizetype head = makefile.HeadLines.size();
    const qsizetype tail = makefile.TailLines.size();
    const qsizetype oldCount = readMakefile.size() - head - tail;
    const qsizetype newCount = newMakefile.size() - head - tail;
    if (oldCount <= 0 || newCount <= 0)
        RaiseError(u"the Makefile has no group section (no line with CONF=) for a paste of "
                   u"the changes");
    // Lines as ed numbers them: the old section is first..last, the new one first..newLast.
    const QString first = QString::number(head + 1);
    const QString last = QString::number(head + oldCount);
    const QString newLast = QString::number(head + newCount);
    const QString oldRange = first + u',' + last;
    const QString newRange = first + u',' + newLast;
    const QString oldSection = QStringLiteral("ovl.os"), newSection = QStringLiteral("ovl.ns");
    const QString oldRest = QStringLiteral("ovl.or"), newRest = QStringLiteral("ovl.nr");
    const auto write = [](const QString& file) { return QStringLiteral("w ") + file; };

    // One ed reads the Makefile twice: the second copy (from line `copy` on) gives the check,
    // the old section without its blanks and everything else of the Makefile; the first one
    // becomes the new Makefile. Two copies, so that no one lost run can spoil both alike; one ed
    // and every read before any write, so that no lost run can join a write to a line that ends in
    // "Makefile". Every file is written first with the Makefile, so that none stays from before
    // and one left so is harmless; a write that loses its file name to the run writes the
    // unchanged Makefile back.
    const QString copy = QString::number(readMakefile.size() + 1);
    const QString copyRange = QString::number(readMakefile.size() + head + 1) + u',' +
                              QString::number(readMakefile.size() + head + oldCount);
    TextLines script{QStringLiteral("r Makefile")};
    for (const QString& file : {kNewFile, oldSection, oldRest, newSection, newRest})
        script.append(write(file));
    script += {QStringLiteral("r Makefile"),
               copyRange + QStringLiteral("g/[ \t]/s///g"),
               copyRange + write(oldSection),
               copyRange + u'd',
               copy + QStringLiteral(",$") + write(oldRest),
               copy + QStringLiteral(",$d"),
               oldRange + u'd',
               QString::number(head) + u'a'};
    script += Prefixed(newMakefile.mid(head, newCount));
    script += {QStringLiteral("."), newRange + QStringLiteral("s/^)//"),
               write(kNewFile),     newRange + write(newSection),
               newRange + u'd',     write(newRest),
               QStringLiteral("q")};
    TextLines lines = EdSession(script);

    const QString oldSum = SumOf(BytesOf(WithoutBlanks(readMakefile.mid(head, oldCount))));
    // cmp prints nothing only where the rest of the new file is the rest of the old one.
    const QString figures = QStringLiteral("case \"`sum <%1`%2`cmp %3 %4||echo x`\" in \"%5%6\")")
                                .arg(oldSection, FiguresCommand(newSection), oldRest, newRest,
                                     oldSum, FiguresOf(BytesOf(newMakefile.mid(head, newCount))));
    lines += ReplaceLines(figures);
    lines.append(
        QStringLiteral("case \"`sum <%1`\" in \"%2\") ;; *) echo \"this is not the Makefile "
                       "that Ovlpack read: no group section at lines %3 to %4; Makefile "
                       "unchanged\";; esac")
            .arg(oldSection, oldSum, first, last));
    lines.append(figures + QStringLiteral(" ;; \"%1\"*) echo \"%2\";; esac").arg(oldSum, kDamaged));
    return lines;
}

} // namespace

TextLines PasteLines(TPasteForm form, const TextLines& newMakefile, const TMakefile& makefile,
                     const TextLines& readMakefile) {
    switch (form) {
    case TPasteForm::Plain:
        return TextLines{QString::fromUtf16(kPasteCommand)} + newMakefile;
    case TPasteForm::Checked:
        return CheckedLines(newMakefile);
    case TPasteForm::Changes:
        return ChangesLines(newMakefile, makefile, readMakefile);
    }
    return newMakefile;
}
