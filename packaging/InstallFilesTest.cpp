// The files an installation holds besides the programs: the manual pages, the bash
// completion and the desktop entry, each checked by the tool that reads it.

#include "DebianControl.h"
#include "PackChecks.h"
#include "ProgramRun.h"
#include "QtTestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// Every option name that `program --help` lists, short and long: "-e", "--enlargement".
QStringList HelpOptions(const QString& program) {
    const TProgramRun help = RunProgram(program, {"--help"});
    // A failed QVERIFY2 returns without a value, which a function with a result cannot do, so
    // trouble here ends the whole run through qFatal.
    if (!help.Succeeded())
        qFatal("%s", qPrintable(help.Trouble));
    QStringList options;
    // Matches a line with two leading spaces, an optional short name and a long one: `  -e,
    // --enlargement` yields both, `      --report` only the long one. The name ends at the first
    // character that is neither a word character nor a hyphen, so a value after `=` or a space is
    // left out. An option with a short name alone is not matched.
    static const QRegularExpression optionColumn(QStringLiteral("^  (?:(-\\w), )?\\s*(--[\\w-]+)"));
    for (const QString& line : QString::fromUtf8(help.Output).split(u'\n')) {
        const QRegularExpressionMatch match = optionColumn.match(line);
        if (!match.hasMatch())
            continue;
        if (match.hasCaptured(1))
            options << match.captured(1);
        options << match.captured(2);
    }
    // Guards the callers: if the layout of the help changed and nothing matched, a loop over an
    // empty list would pass without checking a single option.
    if (options.size() < 3)
        qFatal("too few options read from --help: %s", qPrintable(options.join(u' ')));
    return options;
}

QString ManPage(const char* name) {
    return QStringLiteral(OVLPACK_MAN_DIR "/") + QString::fromLatin1(name);
}

/// What bash offers, one word a line, for the command line `line` split into `words` as
/// bash splits it, with the cursor at the end, in `folder`.
TProgramRun Complete(const QString& line, const QStringList& words, const QString& folder) {
    // Plays the part of bash on a completion request. The first two arguments are sourced, the
    // third is the line, and what is left after `shift 3` are the words, the last being the one to
    // complete. The function gets the command, the current word and the one before it, as bash
    // passes them. For `ovlpack-cli --output = Ma` COMP_CWORD is 3, the current word `Ma` and the
    // previous one `=`.
    static const QString script = QStringLiteral(R"(
        source "$1" || exit 2
        source "$2" || exit 2
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        shift 3
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _ovlpack_cli ovlpack-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}"
    )");
    const QString completion = QStringLiteral(OVLPACK_SOURCE_DIR "/packaging/ovlpack-cli.bash");
    // After `-c` and the script, the next argument, `bash`, becomes `$0`; without it every
    // numbered argument would shift by one.
    return RunProgram(QStringLiteral("bash"),
                      QStringList{"-c", script, "bash", OVLPACK_BASH_COMPLETION, completion, line} +
                          words,
                      folder);
}

// Without offers, `printf` in the script still prints one empty line; skipping empty parts turns
// that into an empty list. Sorting makes the comparison independent of the order in which bash
// offers words, so expected lists must be sorted too.
QStringList Lines(const QByteArray& output) {
    QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

} // namespace

// Qt Test runs a slot that has a `_data` partner once for each row, and QFETCH reads the row by
// column name. A failed QVERIFY or QCOMPARE returns from the slot, so later lines may rely on what
// earlier ones checked.
class InstallFilesTest : public QObject {
    Q_OBJECT

private slots:
    void manPageRendersWithoutWarning_data();
    void manPageRendersWithoutWarning();
    void manPageDescribesEveryOption_data();
    void manPageDescribesEveryOption();
    void manPagesNameEveryWarningKind_data();
    void manPagesNameEveryWarningKind();
    void completion_data();
    void completion();
    void completionOffersEveryOption();
    void desktopEntryIsValid();
    void copyrightGrantsTheLicense();
    void metainfoIsValid();
};

void InstallFilesTest::manPageRendersWithoutWarning_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("ovlpack(1)") << ManPage("ovlpack.1");
    QTest::newRow("ovlpack-cli(1)") << ManPage("ovlpack-cli.1");
}

void InstallFilesTest::manPageRendersWithoutWarning() {
    QFETCH(QString, page);
    // `-ww` turns on all warnings and `-z` suppresses the formatted page, so what matters arrives
    // on the error stream. It must be empty, because a warning alone need not make groff fail.
    const TProgramRun groff =
        RunProgram(QStringLiteral("groff"), {"-ww", "-z", "-mdoc", "-Tutf8", page});
    QVERIFY2(groff.Succeeded(), qPrintable(groff.Trouble));
    QCOMPARE(QString::fromLocal8Bit(groff.Errors), QString());
    // The version comes from the build, and nothing was left unreplaced.
    const QByteArray source = ReadBytes(page);
    QVERIFY2(source.contains(".Os Ovlpack " OVLPACK_VERSION "\n"), source.left(300).constData());
    // The marker of a build placeholder may not occur at all, so a page cannot use this character
    // in its own text either.
    QVERIFY(!source.contains('@'));
}

void InstallFilesTest::manPageDescribesEveryOption_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("program");
    QTest::newRow("ovlpack(1)") << ManPage("ovlpack.1") << QStringLiteral(OVLPACK_WINDOW_PATH);
    QTest::newRow("ovlpack-cli(1)") << ManPage("ovlpack-cli.1") << QStringLiteral(OVLPACK_CLI_PATH);
}

void InstallFilesTest::manPageDescribesEveryOption() {
    QFETCH(QString, page);
    QFETCH(QString, program);
    // The `-P` options go to the terminal driver and switch off colour escapes and the
    // overstriking of bold and underlined letters. With overstriking, a bold option would have
    // backspaces between its letters and the search below would miss it.
    const TProgramRun groff = RunProgram(
        QStringLiteral("groff"), {"-mdoc", "-Tascii", "-P-c", "-P-b", "-P-u", "-P-o", page});
    QVERIFY2(groff.Succeeded(), qPrintable(groff.Trouble));
    const QString text = QString::fromLatin1(groff.Output);
    QVERIFY2(text.contains(u"OPTIONS"), qPrintable(text.left(500)));
    for (const QString& option : HelpOptions(program)) {
        // The option must stand as a word of its own: `-e` is not found inside `--enlargement`,
        // nor `--report` inside `--report-json`, because a word character or hyphen on either side
        // rules the match out.
        const QRegularExpression word(QStringLiteral("(^|[^\\w-])") +
                                      QRegularExpression::escape(option) +
                                      QStringLiteral("(?![\\w-])"));
        QVERIFY2(text.contains(word), qPrintable(option + QStringLiteral(" is not described")));
    }
}

void InstallFilesTest::manPagesNameEveryWarningKind_data() {
    // Same rows as the rendering test, so a page added there is checked here too.
    manPageRendersWithoutWarning_data();
}

void InstallFilesTest::manPagesNameEveryWarningKind() {
    QFETCH(QString, page);
    const QString source = QString::fromUtf8(ReadBytes(page));
    // Walks the program's own table, so a new kind of warning fails this test until both pages
    // name it after the mdoc macro `Li`.
    for (const TWarningKindInfo& kind : kWarningKinds) {
        const QString name = QString::fromUtf8(kind.JsonName);
        QVERIFY2(source.contains(QStringLiteral("Li ") + name),
                 qPrintable(name + QStringLiteral(" is not named")));
    }
}

// Each row gives the line, its words as bash splits them and the sorted offers. Bash breaks words
// at `=`, so `--output=Ma` becomes three words, and a line that ends in a blank has an empty last
// word. The file names offered are those that completion() creates.
void InstallFilesTest::completion_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("option") << "ovlpack-cli --en" << QStringList{"ovlpack-cli", "--en"}
                            << QStringList{"--enlargement"};
    QTest::newRow("options with one beginning")
        << "ovlpack-cli --rep" << QStringList{"ovlpack-cli", "--rep"}
        << QStringList{"--report", "--report-json"};
    QTest::newRow("output file") << "ovlpack-cli -o " << QStringList{"ovlpack-cli", "-o", ""}
                                 << QStringList{"Makefile", "size.txt", "sys"};
    // The word before the cursor's is `=` here, so the completion has to look one word further
    // back to find the option.
    QTest::newRow("output file after =")
        << "ovlpack-cli --output=Ma" << QStringList{"ovlpack-cli", "--output", "=", "Ma"}
        << QStringList{"Makefile"};
    QTest::newRow("operand") << "ovlpack-cli --paste Makefile s"
                             << QStringList{"ovlpack-cli", "--paste", "Makefile", "s"}
                             << QStringList{"size.txt", "sys"};
    // The value of `--paste` is completed only after `=`; in the next row, a word that follows
    // `--paste` after a blank is a file operand.
    QTest::newRow("paste form after =")
        << "ovlpack-cli --paste=c" << QStringList{"ovlpack-cli", "--paste", "=", "c"}
        << QStringList{"changes", "checked"};
    QTest::newRow("operand after --paste")
        << "ovlpack-cli --paste M" << QStringList{"ovlpack-cli", "--paste", "M"}
        << QStringList{"Makefile"};
    // The folder holds three entries, so an empty list shows that file names are held back where a
    // number belongs. The next row expects the same of `-e`.
    QTest::newRow("number of seconds")
        << "ovlpack-cli --time-limit " << QStringList{"ovlpack-cli", "--time-limit", ""}
        << QStringList{};
    QTest::newRow("enlargement") << "ovlpack-cli -e 4" << QStringList{"ovlpack-cli", "-e", "4"}
                                 << QStringList{};
}

void InstallFilesTest::completion() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    // Checked first so that a missing package is reported by name; otherwise the script would only
    // exit with status 2 at its first `source`.
    QVERIFY2(QFile::exists(QStringLiteral(OVLPACK_BASH_COMPLETION)),
             "bash-completion is not installed; scripts/install-deps installs it");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Two names begin with `s`, one of them a folder, so a row that completes `s` shows that files
    // and folders are both offered and that `Makefile` is filtered out.
    WriteBytes(folder.filePath(QStringLiteral("Makefile")), "all:\n");
    WriteBytes(folder.filePath(QStringLiteral("size.txt")), "text\n");
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sys")));

    const TProgramRun bash = Complete(line, words, folder.path());
    QVERIFY2(bash.Succeeded(), qPrintable(bash.Trouble));
    QCOMPARE(Lines(bash.Output), offered);
}

void InstallFilesTest::completionOffersEveryOption() {
    QVERIFY2(QFile::exists(QStringLiteral(OVLPACK_BASH_COMPLETION)),
             "bash-completion is not installed; scripts/install-deps installs it");
    // A lone hyphen begins every option, short or long, so the offers must equal the full list
    // from `--help`. Both lists are sorted, and an option missing from either side, or offered
    // twice, fails the comparison.
    const TProgramRun bash =
        Complete(QStringLiteral("ovlpack-cli -"), {"ovlpack-cli", "-"}, QDir::tempPath());
    QVERIFY2(bash.Succeeded(), qPrintable(bash.Trouble));
    QStringList options = HelpOptions(QStringLiteral(OVLPACK_CLI_PATH));
    options.sort();
    QCOMPARE(Lines(bash.Output), options);
}

void InstallFilesTest::desktopEntryIsValid() {
    const TProgramRun validator =
        RunProgram(QStringLiteral("desktop-file-validate"),
                   {QStringLiteral(OVLPACK_SOURCE_DIR "/src/ui/resources/ovlpack.desktop")});
    // Only the start is required at this point. Comparing the text before the status lets a
    // failure show the validator's own words.
    QVERIFY2(validator.Started, qPrintable(validator.Trouble));
    // It says nothing at all of an entry without errors, warnings or hints.
    QCOMPARE(QString::fromLocal8Bit(validator.Output + validator.Errors), QString());
    QCOMPARE(validator.Status, 0);
}

void InstallFilesTest::copyrightGrantsTheLicense() {
    // The Debian copyright file in the machine-readable format: every file under the licence
    // of LICENSE, whose terms it holds word for word; the AppStream metainfo under the
    // permissive licence that its own comment grants.
    const QList<TDebianStanza> stanzas =
        DebianStanzas(ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/packaging/copyright")));
    // The stanzas are read by position: the header, the rule for all files, the rule for the
    // metainfo, and the licence text. A wrong count returns here, before an index could run past
    // the end.
    QCOMPARE(stanzas.size(), 4);
    QCOMPARE(stanzas[0].value("Format"),
             QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    QCOMPARE(stanzas[1].value("Files"), QStringLiteral("*"));
    QCOMPARE(stanzas[1].value("License"), QStringLiteral("BSD-2-Clause"));
    // The field holds the short name on its first line and the terms below it; `section` takes the
    // first line alone.
    QCOMPARE(stanzas[3].value("License").section(u'\n', 0, 0), QStringLiteral("BSD-2-Clause"));

    const QStringList license =
        QString::fromUtf8(ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/LICENSE")))
            .trimmed()
            .split(u'\n');
    QCOMPARE(license.value(0), QStringLiteral("BSD 2-Clause License"));
    QCOMPARE(license.value(2), QStringLiteral("Copyright (c) ") + stanzas[1].value("Copyright"));
    QCOMPARE(license.value(2), QStringLiteral("Copyright (c) 2026 the Ovlpack developers"));
    QCOMPARE(DebianContinuation(stanzas[3].value("License")), license.mid(4));

    const QString metainfo =
        QStringLiteral(OVLPACK_SOURCE_DIR "/packaging/" OVLPACK_APPSTREAM_ID ".metainfo.xml.in");
    QCOMPARE(stanzas[2].value("Files"), QStringLiteral("packaging/*.metainfo.xml.in"));
    QCOMPARE(stanzas[2].value("License").section(u'\n', 0, 0), QStringLiteral("FSFAP"));
    // `simplified` turns every run of line breaks and indentation into one blank. The terms are
    // joined with blanks to match, so the two files may wrap the same words differently.
    const QString comment = QString::fromUtf8(ReadBytes(metainfo)).simplified();
    QVERIFY(comment.contains(u"<metadata_license>FSFAP</metadata_license>"));
    QVERIFY2(comment.contains(DebianContinuation(stanzas[2].value("License")).join(u' ')),
             qPrintable(comment.left(400)));
}

void InstallFilesTest::metainfoIsValid() {
    // The software centres' listing of the window: the id of the desktop entry it starts,
    // this version, and nothing that the validator would as much as hint at.
    const QString metainfo = QStringLiteral(OVLPACK_METAINFO);
    // `--no-net` keeps the result independent of a network connection, and `--pedantic` adds the
    // findings of least weight.
    const TProgramRun validator = RunProgram(QStringLiteral("appstreamcli"),
                                             {"validate", "--no-net", "--pedantic", metainfo});
    QVERIFY2(validator.Started,
             qPrintable(validator.Trouble + QStringLiteral("; scripts/install-deps installs it")));
    QCOMPARE(validator.Status, 0);
    // The validator puts a colon after the severity of a finding. Minor findings leave the status
    // at 0, so the output is searched as well.
    QVERIFY2(!validator.Output.contains(':'), validator.Output.constData());

    const QString text = QString::fromUtf8(ReadBytes(metainfo));
    QVERIFY(text.contains(QStringLiteral("<id>" OVLPACK_APPSTREAM_ID "</id>")));
    QVERIFY(text.contains(u"<launchable type=\"desktop-id\">ovlpack.desktop</launchable>"));
    QVERIFY(QFile::exists(QStringLiteral(OVLPACK_SOURCE_DIR "/src/ui/resources/ovlpack.desktop")));
    QVERIFY(text.contains(u"<project_license>BSD-2-Clause</project_license>"));
    // Captures the date of this version's release, which the changelog comparison below needs. The
    // attributes must stand in this order in an element that closes itself.
    static const QRegularExpression release(QStringLiteral("<release version=\"" OVLPACK_VERSION
                                                           "\" date=\"(\\d{4}-\\d\\d-\\d\\d)\"/>"));
    const QRegularExpressionMatch match = release.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(u'@'));

    // The release is the newest section of the changelog.
    const QString changelog =
        QString::fromUtf8(ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/CHANGELOG.md")));
    // With the multiline option `^` and `$` match at each line, and the first match is the topmost
    // `## ` heading; `###` headings do not match. The heading must read `[version] - date` with
    // the date captured above, so an undated section at the top fails the test.
    static const QRegularExpression section(QStringLiteral("^## (.*)$"),
                                            QRegularExpression::MultilineOption);
    QCOMPARE(section.match(changelog).captured(1),
             QStringLiteral("[" OVLPACK_VERSION "] - ") + match.captured(1));
}

// Runs the slots with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(InstallFilesTest)
#include "InstallFilesTest.moc"
