// The paste forms run where they will run: each text in dash and in posh, started as an
// interactive shell (which, like the PDP-11's at its prompt, goes on after a syntax error),
// with GNU ed and a `sum` that prints as 2.11BSD's, in a folder that holds the old Makefile.

#include "PasteForms.h"
#include "Examples.h"
#include "Exception.h"
#include "Request.h"
#include "RequestSteps.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QStringList kShells{QStringLiteral("dash"), QStringLiteral("posh")};

/// The example's Makefile and what a paste of `form` should make of it.
struct TExamplePaste {
    QByteArray OldMakefile;
    QByteArray NewMakefile;
    QByteArray Paste;
};

QByteArray Bytes(const TextLines& lines) {
    return JoinLines(lines, u"\n").toUtf8();
}

/// The paste of `form` for the example, generated from `readMakefile` (the Makefile as pasted
/// into Ovlpack), to be pasted where the Makefile is `old`.
TExamplePaste ExamplePaste(TPasteForm form, const QString& readMakefile, const QByteArray& old) {
    TMakefile makefile;
    const TextLines read = SplitLines(readMakefile);
    const TGenerateResult result = GenerateMakefile(
        makefile, read, SplitLines(ExampleText("size.txt")), QStringLiteral("4200"));
    return {old, Bytes(result.Lines), Bytes(PasteLines(form, result.Lines, makefile, read))};
}

TExamplePaste ExamplePaste(TPasteForm form) {
    const QString text = ExampleText("Makefile");
    return ExamplePaste(form, text, text.toUtf8());
}

/// A shell run on a paste in a folder of its own.
struct TShellRun {
    std::unique_ptr<QTemporaryDir> Folder = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> Process = std::make_unique<QProcess>();

    QString Makefile() const { return Folder->filePath(QStringLiteral("Makefile")); }
};

/// Starts `shell` on `paste` in a new folder that holds `oldMakefile`, and `backup` as
/// Makefile.old unless it is null.
TShellRun StartShell(const QString& shell, const QByteArray& paste, const QByteArray& oldMakefile,
                     const QByteArray& backup = QByteArray()) {
    TShellRun run;
    WriteBytes(run.Makefile(), oldMakefile);
    if (!backup.isNull())
        WriteBytes(run.Folder->filePath(QStringLiteral("Makefile.old")), backup);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       QStringLiteral(OVLPACK_PDP11_BIN_DIR ":/usr/bin:/bin"));
    environment.insert(QStringLiteral("ENV"), QStringLiteral("/dev/null"));
    run.Process->setProcessEnvironment(environment);
    run.Process->setWorkingDirectory(run.Folder->path());
    run.Process->start(shell, {QStringLiteral("-i")});
    run.Process->write(paste);
    // Into the pipe now, so that the shells started one after the other run side by side.
    while (run.Process->bytesToWrite() > 0 && run.Process->waitForBytesWritten(20000)) {
    }
    run.Process->closeWriteChannel();
    return run;
}

/// Waits for `run` to end and gives the last line that it printed on standard output.
QString LastLine(TShellRun& run) {
    if (!run.Process->waitForFinished(20000)) {
        run.Process->kill();
        run.Process->waitForFinished();
        return QStringLiteral("<the shell did not end>");
    }
    const QStringList lines =
        QString::fromUtf8(run.Process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back();
}

/// The paste with `length` characters lost from `position` on.
QByteArray Lost(const QByteArray& paste, qsizetype position, qsizetype length) {
    return paste.left(position) + paste.mid(position + length);
}

} // namespace

class PasteFormsTest : public QObject {
    Q_OBJECT

private slots:
    void plainFormIsCatAndTheMakefile();
    void wholePasteGivesTheNewMakefile_data();
    void wholePasteGivesTheNewMakefile();
    void backupInTheWayKeepsTheMakefile_data();
    void backupInTheWayKeepsTheMakefile();
    void changesKeepTheLinesOnThePdp11();
    void damagedPasteKeepsTheOldMakefile_data();
    void damagedPasteKeepsTheOldMakefile();
    void changesRefuseAnotherMakefile_data();
    void changesRefuseAnotherMakefile();
    void randomlyDamagedPastesNeverDamageTheMakefile_data();
    void randomlyDamagedPastesNeverDamageTheMakefile();
    void linesFitTheTerminalDriver_data();
    void linesFitTheTerminalDriver();
    void refusedWhere2_11BsdCannotTakeIt_data();
    void refusedWhere2_11BsdCannotTakeIt();
};

void PasteFormsTest::plainFormIsCatAndTheMakefile() {
    const TExamplePaste paste = ExamplePaste(TPasteForm::Plain);
    QCOMPARE(paste.Paste, "cat >Makefile\n" + paste.NewMakefile);
}

void PasteFormsTest::wholePasteGivesTheNewMakefile_data() {
    QTest::addColumn<QString>("shell");
    QTest::addColumn<TPasteForm>("form");
    for (const QString& shell : kShells) {
        QTest::addRow("%s checked", qPrintable(shell)) << shell << TPasteForm::Checked;
        QTest::addRow("%s changes", qPrintable(shell)) << shell << TPasteForm::Changes;
    }
}

void PasteFormsTest::wholePasteGivesTheNewMakefile() {
    QFETCH(QString, shell);
    QFETCH(TPasteForm, form);
    const TExamplePaste paste = ExamplePaste(form);
    TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile);
    QCOMPARE(LastLine(run), u"Makefile replaced; old one in Makefile.old");
    QCOMPARE(ReadBytes(run.Makefile()), paste.NewMakefile);
    QCOMPARE(ReadBytes(run.Folder->filePath(QStringLiteral("Makefile.old"))), paste.OldMakefile);
}

void PasteFormsTest::backupInTheWayKeepsTheMakefile_data() {
    wholePasteGivesTheNewMakefile_data();
}

void PasteFormsTest::backupInTheWayKeepsTheMakefile() {
    QFETCH(QString, shell);
    QFETCH(TPasteForm, form);
    const TExamplePaste paste = ExamplePaste(form);
    TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile, "an older one\n");
    QCOMPARE(LastLine(run), u"Makefile.old is in the way; Makefile unchanged: rename it, paste "
                            u"again");
    QCOMPARE(ReadBytes(run.Makefile()), paste.OldMakefile);
    QCOMPARE(ReadBytes(run.Folder->filePath(QStringLiteral("Makefile.old"))), "an older one\n");
}

void PasteFormsTest::changesKeepTheLinesOnThePdp11() {
    // Copied from a terminal, the Makefile reached Ovlpack with its tabs as spaces and without
    // the blanks at the ends of lines; on the PDP-11 it has them all.
    QString onThePdp11 = ExampleText("Makefile");
    onThePdp11.replace(QStringLiteral("DEFS=\t"), QStringLiteral("DEFS=\t \t"));
    onThePdp11.replace(QStringLiteral("BASE="), QStringLiteral("BASE= \t"));
    QString copied = onThePdp11;
    copied.replace(u'\t', QStringLiteral("        "));
    copied.replace(QRegularExpression(QStringLiteral(" +\n")), QStringLiteral("\n"));
    const TExamplePaste paste = ExamplePaste(TPasteForm::Changes, copied, onThePdp11.toUtf8());
    const TExamplePaste asOnThePdp11 =
        ExamplePaste(TPasteForm::Changes, onThePdp11, onThePdp11.toUtf8());
    for (const QString& shell : kShells) {
        TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile);
        QCOMPARE(LastLine(run), u"Makefile replaced; old one in Makefile.old");
        // Exactly what a paste of the Makefile as it is there would have written.
        QCOMPARE(ReadBytes(run.Makefile()), asOnThePdp11.NewMakefile);
        QVERIFY(ReadBytes(run.Makefile()).contains("DEFS=\t \t"));
    }
}

void PasteFormsTest::damagedPasteKeepsTheOldMakefile_data() {
    QTest::addColumn<QString>("shell");
    QTest::addColumn<TPasteForm>("form");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QString>("lastLine");
    const QString damaged =
        QStringLiteral("the paste arrived damaged; Makefile unchanged: paste it again");
    for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
        const QByteArray paste = ExamplePaste(form).Paste;
        const char* formName = form == TPasteForm::Checked ? "checked" : "changes";
        // The text: the lines after the one that hands them to sed.
        const qsizetype text = paste.indexOf('\n', paste.indexOf("<<\\O")) + 1;
        const qsizetype end = paste.lastIndexOf("\n##") + 1;
        // The line that checks ovl.sh and runs it.
        const qsizetype finalLines = paste.indexOf("ovlr='");
        struct Damage {
            const char* Name;
            QByteArray Paste;
            QString LastLine;
        };
        const Damage damages[] = {
            {"one character of the text", Lost(paste, text + 40, 1), damaged},
            {"a tab of the text", Lost(paste, paste.indexOf('\t', text), 1), damaged},
            {"a line end of the text", Lost(paste, paste.indexOf('\n', text + 100), 1), damaged},
            {"a run of 2", Lost(paste, text + 300, 2), damaged},
            {"a run of 60", Lost(paste, text + 500, 60), damaged},
            {"a run of 300", Lost(paste, text + 700, 300), damaged},
            {"the line before the text", Lost(paste, text - 2, 2), damaged},
            {"the text's last line", Lost(paste, end, paste.indexOf('\n', end) - end), damaged},
            // The shell waits for the rest of the here-document and has run nothing.
            {"cut short in the text", paste.left(text + 1000), QString()},
            {"cut short in the last line", paste.left(paste.lastIndexOf("esac") - 10), QString()},
            {"the first characters", Lost(paste, 0, 3), QString()},
            // sed reads nothing, the check finds no ovl.sh, and the trap speaks.
            {"the text's here-document", Lost(paste, paste.indexOf("<<\\O"), 1), damaged},
            {"the delimiter after the text", Lost(paste, paste.lastIndexOf("OVLP\n") + 2, 1),
             QString()},
            {"the sum's file", Lost(paste, paste.indexOf("ovl.", finalLines) + 4, 1), damaged},
            {"the expected sum", Lost(paste, paste.indexOf("in \"", finalLines) + 5, 1), damaged},
        };
        for (const QString& shell : kShells)
            for (const Damage& damage : damages)
                QTest::addRow("%s %s: %s", qPrintable(shell), formName, damage.Name)
                    << shell << form << damage.Paste << damage.LastLine;
    }
}

void PasteFormsTest::damagedPasteKeepsTheOldMakefile() {
    QFETCH(QString, shell);
    QFETCH(TPasteForm, form);
    QFETCH(QByteArray, damaged);
    QFETCH(QString, lastLine);
    const TExamplePaste paste = ExamplePaste(form);
    TShellRun run = StartShell(shell, damaged, paste.OldMakefile);
    const QString printed = LastLine(run);
    QCOMPARE(ReadBytes(run.Makefile()), paste.OldMakefile);
    QVERIFY(!QFile::exists(run.Folder->filePath(QStringLiteral("Makefile.old"))));
    if (!lastLine.isEmpty())
        QCOMPARE(printed, lastLine);
    QVERIFY(!printed.contains(u"replaced"));
}

void PasteFormsTest::changesRefuseAnotherMakefile_data() {
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QByteArray>("onThePdp11");
    const QByteArray example = ExampleText("Makefile").toUtf8();
    QByteArray oneMoreHeadLine = example;
    oneMoreHeadLine.prepend("# a comment of the PDP-11's own\n");
    QByteArray otherSection = example;
    otherSection.replace("kern_sig2.o", "kern_sig3.o");
    const QByteArray noSection = "all:\n\techo no groups here\n";
    for (const QString& shell : kShells) {
        QTest::addRow("%s: a line more before the section", qPrintable(shell))
            << shell << oneMoreHeadLine;
        QTest::addRow("%s: another object file", qPrintable(shell)) << shell << otherSection;
        QTest::addRow("%s: no group section", qPrintable(shell)) << shell << noSection;
        QTest::addRow("%s: empty", qPrintable(shell)) << shell << QByteArray();
    }
}

void PasteFormsTest::changesRefuseAnotherMakefile() {
    QFETCH(QString, shell);
    QFETCH(QByteArray, onThePdp11);
    const TExamplePaste paste = ExamplePaste(TPasteForm::Changes);
    TShellRun run = StartShell(shell, paste.Paste, onThePdp11);
    QCOMPARE(LastLine(run), u"this is not the Makefile that Ovlpack read: no group section at "
                            u"lines 40 to 63; Makefile unchanged");
    QCOMPARE(ReadBytes(run.Makefile()), onThePdp11);
}

void PasteFormsTest::randomlyDamagedPastesNeverDamageTheMakefile_data() {
    QTest::addColumn<TPasteForm>("form");
    QTest::addColumn<QByteArray>("onThePdp11"); // null: the Makefile that Ovlpack read
    QTest::newRow("checked") << TPasteForm::Checked << QByteArray();
    QTest::newRow("changes") << TPasteForm::Changes << QByteArray();
    // Nothing but the old Makefile may stand there afterwards.
    QTest::newRow("changes, another Makefile")
        << TPasteForm::Changes << "# a line of its own\n" + ExampleText("Makefile").toUtf8();
}

void PasteFormsTest::randomlyDamagedPastesNeverDamageTheMakefile() {
    QFETCH(TPasteForm, form);
    QFETCH(QByteArray, onThePdp11);
    const TExamplePaste paste = ExamplePaste(form);
    const QByteArray old = onThePdp11.isNull() ? paste.OldMakefile : onThePdp11;
    const QByteArray replacedBy = onThePdp11.isNull() ? paste.NewMakefile : old;
    // Seeded, so that a failure comes again: one run lost, mostly short, anywhere, or the paste
    // cut short.
    QRandomGenerator random(22);
    constexpr int kPastesPerShell = 150;
    constexpr int kAtOnce = 16;
    std::vector<std::pair<QByteArray, TShellRun>> running;
    int replaced = 0;
    const auto finishAll = [&] {
        for (auto& [damaged, run] : running) {
            if (LastLine(run) == u"<the shell did not end>")
                qWarning("%s", damaged.constData());
            const QByteArray now = ReadBytes(run.Makefile());
            if (now != old && now != replacedBy) {
                WriteBytes(QDir::temp().filePath(QStringLiteral("ovlpack-damaged-paste")), damaged);
                QFAIL(qPrintable(QStringLiteral("a damaged Makefile after the paste (kept in ") +
                                 QDir::temp().filePath(QStringLiteral("ovlpack-damaged-paste")) +
                                 u')'));
            }
            replaced += now != old;
        }
        running.clear();
    };
    for (const QString& shell : kShells) {
        for (int i = 0; i < kPastesPerShell; ++i) {
            const qsizetype position = random.bounded(paste.Paste.size());
            const int lengths[] = {1, 2, int(random.bounded(2, 301)), int(paste.Paste.size())};
            const QByteArray damaged = Lost(paste.Paste, position, lengths[random.bounded(4)]);
            running.emplace_back(damaged, StartShell(shell, damaged, old));
            if (running.size() == kAtOnce)
                finishAll();
        }
    }
    finishAll();
    // Most runs hit the text or the commands that matter; few leave the result intact.
    QVERIFY2(replaced < kPastesPerShell, qPrintable(QString::number(replaced)));
}

void PasteFormsTest::linesFitTheTerminalDriver_data() {
    QTest::addColumn<TPasteForm>("form");
    QTest::newRow("checked") << TPasteForm::Checked;
    QTest::newRow("changes") << TPasteForm::Changes;
}

void PasteFormsTest::linesFitTheTerminalDriver() {
    QFETCH(TPasteForm, form);
    // The driver keeps at most 255 characters that no program has read yet, a line's end
    // included.
    for (const QByteArray& line : ExamplePaste(form).Paste.split('\n'))
        QVERIFY2(line.size() + 1 <= 255, line.constData());
}

void PasteFormsTest::refusedWhere2_11BsdCannotTakeIt_data() {
    QTest::addColumn<QString>("makefile");
    QTest::addColumn<QString>("message");
    const QString example = ExampleText("Makefile");
    QString longLine = example;
    longLine.replace(QStringLiteral("OPTS=\t"), QStringLiteral("OPTS=\t") + QString(253, u'x'));
    QTest::newRow("a line that the terminal driver cannot take")
        << longLine << QStringLiteral("line 1 of the new Makefile is 278 characters long");
    // Every line that ed reads takes its length and a NUL, rounded up to 4 bytes: 2,800 lines of
    // 48 characters are 134,400 bytes of ed's 130,560.
    QString large = example;
    large.replace(QStringLiteral("#\tLAB73"),
                  (QString(47, u'#') + u'\n').repeated(2800) + QStringLiteral("#\tLAB73"));
    QTest::newRow("a Makefile that ed cannot hold")
        << large << QStringLiteral("the Makefile is too large for 2.11BSD's ed");
}

void PasteFormsTest::refusedWhere2_11BsdCannotTakeIt() {
    QFETCH(QString, makefile);
    QFETCH(QString, message);
    for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
        try {
            ExamplePaste(form, makefile, makefile.toUtf8());
            QFAIL("no error");
        } catch (const Exception& error) {
            QVERIFY2(error.Message().startsWith(message), qPrintable(error.Message()));
            QVERIFY(error.Message().contains(u"plain paste"));
        }
    }
    // The plain paste stays as it is.
    QVERIFY(ExamplePaste(TPasteForm::Plain, makefile, makefile.toUtf8()).Paste.size() > 0);
}

QTEST_GUILESS_MAIN(PasteFormsTest)
#include "PasteFormsTest.moc"
