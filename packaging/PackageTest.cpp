// The Debian package as dpkg sees it: built here by cpack, read with dpkg-deb, never
// installed.

#include "DebianControl.h"
#include "ProgramRun.h"
#include "QtTestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// One entry of `dpkg-deb --contents`: "-rw-r--r-- root/root 1234 2026-12-22 04:00 ./usr/..".
struct TPackedFile {
    QString Mode;
    QString Owner;
    QString Path;
};

QList<TPackedFile> Contents(const QByteArray& listing) {
    QList<TPackedFile> files;
    for (const QString& line : QString::fromUtf8(listing).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6)
            files.append({fields[0], fields[1], fields[5]});
    }
    return files;
}

const QStringList kPackedFiles = {
    "./usr/bin/ovlpack",
    "./usr/bin/ovlpack-cli",
    "./usr/share/applications/ovlpack.desktop",
    "./usr/share/bash-completion/completions/ovlpack-cli",
    "./usr/share/doc/ovlpack/README.md",
    "./usr/share/doc/ovlpack/changelog.gz",
    "./usr/share/doc/ovlpack/copyright",
    "./usr/share/icons/hicolor/256x256/apps/ovlpack.png",
    "./usr/share/icons/hicolor/48x48/apps/ovlpack.png",
    "./usr/share/icons/hicolor/scalable/apps/ovlpack.svg",
    "./usr/share/man/man1/ovlpack-cli.1.gz",
    "./usr/share/man/man1/ovlpack.1.gz",
    // One name, put together from the id.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "./usr/share/metainfo/" OVLPACK_APPSTREAM_ID ".metainfo.xml",
};

/// The bytes that `compressed` holds, checked to be compressed as Debian keeps its files:
/// gzip -9n, no file name and no time inside.
QByteArray Gunzipped(const QString& compressed) {
    const QByteArray bytes = ReadBytes(compressed);
    if (!bytes.startsWith("\x1f\x8b\x08") || (bytes.at(3) & 0x08) != 0 ||
        bytes.mid(4, 4) != QByteArray(4, '\0'))
        return QByteArray("<not compressed as gzip -9n: ") + compressed.toUtf8() + '>';
    const TProgramRun gunzip = RunProgram(QStringLiteral("gzip"), {"-dc", compressed});
    return gunzip.Succeeded() ? gunzip.Output : gunzip.Trouble.toUtf8();
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlFields();
    void holdsTheInstallationAndNothingElse();
    void filesAreAsInstalled();
    void bashCompletionFindsTheCompletion();
    void changelogIsDebiansFormOfTheChangelog();
    void lintianFindsNothing();
    void programsAreHardened();
    void programsHoldNoFolderOfTheBuild();

private:
    QTemporaryDir Folder;
    QString Package;
    QString Unpacked;
};

void PackageTest::initTestCase() {
    QVERIFY(Folder.isValid());
    const QString config = QStringLiteral(OVLPACK_BUILD_DIR "/CPackConfig.cmake");
    const TProgramRun cpack = RunProgram(QStringLiteral(OVLPACK_CPACK),
                                         {"-G", "DEB", "--config", config, "-B", Folder.path()});
    QVERIFY2(cpack.Succeeded(), qPrintable(cpack.Trouble + QString::fromLocal8Bit(cpack.Output)));
    const TProgramRun architecture =
        RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QVERIFY2(architecture.Succeeded(), qPrintable(architecture.Trouble));
    const QString name = QStringLiteral("ovlpack_" OVLPACK_VERSION "_") +
                         QString::fromUtf8(architecture.Output.trimmed()) + QStringLiteral(".deb");
    Package = Folder.filePath(name);
    QVERIFY2(QFile::exists(Package),
             qPrintable(name + QStringLiteral(" not among ") +
                        QDir(Folder.path()).entryList(QDir::Files).join(u' ')));
    Unpacked = Folder.filePath(QStringLiteral("unpacked"));
    const TProgramRun extract = RunProgram(QStringLiteral("dpkg-deb"), {"-x", Package, Unpacked});
    QVERIFY2(extract.Succeeded(), qPrintable(extract.Trouble));
}

void PackageTest::controlFields() {
    const TProgramRun info = RunProgram(QStringLiteral("dpkg-deb"), {"--field", Package});
    QVERIFY2(info.Succeeded(), qPrintable(info.Trouble));
    const TDebianStanza fields = DebianStanzas(info.Output).value(0);
    QCOMPARE(fields.value("Package"), QStringLiteral("ovlpack"));
    QCOMPARE(fields.value("Version"), QStringLiteral(OVLPACK_VERSION));
    QCOMPARE(fields.value("Section"), QStringLiteral("devel"));
    QCOMPARE(fields.value("Priority"), QStringLiteral("optional"));
    QVERIFY(!fields.value("Maintainer").isEmpty());
    QVERIFY(fields.value("Installed-Size").toInt() > 0);

    // The summary, then the long description as written, with Debian's marks: a space
    // before every line and " ." for an empty one.
    QString expected = QStringLiteral("repack the overlays of a 2.11BSD kernel Makefile");
    const QString written = QString::fromUtf8(
        ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/packaging/description.txt")));
    for (const QString& line : written.trimmed().split(u'\n')) {
        QVERIFY2(line.size() < 80, qPrintable(line));
        expected += line.isEmpty() ? QStringLiteral("\n .") : QStringLiteral("\n ") + line;
    }
    QCOMPARE(fields.value("Description"), expected);

    // Computed from the programs, besides Qt's platform plugins, which they load at run
    // time; each a package name with, at most, a version.
    QStringList depends;
    static const QRegularExpression dependency(
        QStringLiteral("^([a-z0-9][a-z0-9+.-]+)( \\((>=|=|>>) [^)]+\\))?$"));
    for (const QString& entry : fields.value("Depends").split(u',')) {
        const QRegularExpressionMatch match = dependency.match(entry.trimmed());
        QVERIFY2(match.hasMatch(), qPrintable(entry));
        depends << match.captured(1);
    }
    for (const char* needed :
         {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "qt6-qpa-plugins"})
        QVERIFY2(depends.contains(QString::fromLatin1(needed)),
                 qPrintable(QString::fromLatin1(needed) + QStringLiteral(" not in ") +
                            depends.join(u", ")));
}

void PackageTest::holdsTheInstallationAndNothingElse() {
    const TProgramRun listing = RunProgram(QStringLiteral("dpkg-deb"), {"--contents", Package});
    QVERIFY2(listing.Succeeded(), qPrintable(listing.Trouble));
    QStringList files;
    QStringList folders;
    for (const TPackedFile& file : Contents(listing.Output)) {
        QVERIFY2(file.Owner == u"root/root", qPrintable(file.Path + u' ' + file.Owner));
        if (file.Mode.startsWith(u'd')) {
            QVERIFY2(file.Mode == u"drwxr-xr-x", qPrintable(file.Path + u' ' + file.Mode));
            folders << file.Path;
            continue;
        }
        const bool program = file.Path.startsWith(u"./usr/bin/");
        QVERIFY2(file.Mode == (program ? u"-rwxr-xr-x" : u"-rw-r--r--"),
                 qPrintable(file.Path + u' ' + file.Mode));
        files << file.Path;
    }
    files.sort();
    QStringList expected = kPackedFiles;
    expected.sort();
    QCOMPARE(files, expected);
    // No folder that holds none of them: removing the package leaves no empty folder
    // behind that dpkg would not remove.
    for (const QString& folder : folders) {
        const bool used = std::any_of(files.cbegin(), files.cend(),
                                      [&](const QString& file) { return file.startsWith(folder); });
        QVERIFY2(used, qPrintable(folder));
    }

    // dpkg checks what was installed against the sums of every file.
    const TProgramRun sums = RunProgram(QStringLiteral("dpkg-deb"), {"--info", Package, "md5sums"});
    QVERIFY2(sums.Succeeded(), qPrintable(sums.Trouble));
    QStringList summed;
    for (const QString& line : QString::fromUtf8(sums.Output).split(u'\n', Qt::SkipEmptyParts))
        summed << QStringLiteral("./") + line.section(u' ', -1);
    summed.sort();
    QCOMPARE(summed, expected);
}

void PackageTest::filesAreAsInstalled() {
    const auto packed = [&](const char* path) {
        return ReadBytes(Unpacked + QString::fromLatin1(path));
    };
    QCOMPARE(packed("/usr/share/applications/ovlpack.desktop"),
             ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/src/ui/resources/ovlpack.desktop")));
    QCOMPARE(packed("/usr/share/doc/ovlpack/README.md"),
             ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/README.md")));

    QCOMPARE(packed("/usr/share/metainfo/" OVLPACK_APPSTREAM_ID ".metainfo.xml"),
             ReadBytes(QStringLiteral(OVLPACK_METAINFO)));

    for (const char* page : {"ovlpack.1", "ovlpack-cli.1"}) {
        const QString name = QString::fromLatin1(page);
        QCOMPARE(Gunzipped(Unpacked + QStringLiteral("/usr/share/man/man1/") + name +
                           QStringLiteral(".gz")),
                 ReadBytes(QStringLiteral(OVLPACK_MAN_DIR "/") + name));
    }

    // The programs are stripped, and they run from the package's folder as they are.
    for (const char* program : {"/usr/bin/ovlpack", "/usr/bin/ovlpack-cli"}) {
        const QByteArray bytes = packed(program);
        QVERIFY2(bytes.startsWith("\x7f"
                                  "ELF"),
                 program);
        QVERIFY2(!bytes.contains(".debug_info"), program);
    }
    for (const char* program : {"ovlpack", "ovlpack-cli"}) {
        const TProgramRun version = RunProgram(
            Unpacked + QStringLiteral("/usr/bin/") + QString::fromLatin1(program), {"--version"});
        QVERIFY2(version.Succeeded(), qPrintable(version.Trouble));
        QCOMPARE(version.Output, QByteArray(program) + " " OVLPACK_VERSION "\n");
    }
}

void PackageTest::bashCompletionFindsTheCompletion() {
    QVERIFY2(QFile::exists(QStringLiteral(OVLPACK_BASH_COMPLETION)),
             "bash-completion is not installed; scripts/install-deps installs it");
    // bash-completion loads a command's completion on first use from the folders of
    // XDG_DATA_DIRS: here only the package's /usr/share.
    static const QString script = QStringLiteral(R"(
        source "$1" || exit 2
        XDG_DATA_DIRS=$2 BASH_COMPLETION_USER_DIR=/nonexistent __load_completion ovlpack-cli ||
            exit 3
        complete -p ovlpack-cli
    )");
    const TProgramRun bash =
        RunProgram(QStringLiteral("bash"), {"-c", script, "bash", OVLPACK_BASH_COMPLETION,
                                            Unpacked + QStringLiteral("/usr/share")});
    QVERIFY2(bash.Succeeded(), qPrintable(bash.Trouble));
    QCOMPARE(bash.Output, QByteArray("complete -F _ovlpack_cli ovlpack-cli\n"));
}

void PackageTest::changelogIsDebiansFormOfTheChangelog() {
    // The changelog as dpkg reads it: this version first, signed by the package's maintainer.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString changelog = folder.filePath(QStringLiteral("changelog"));
    const QByteArray text =
        Gunzipped(Unpacked + QStringLiteral("/usr/share/doc/ovlpack/changelog.gz"));
    WriteBytes(changelog, text);
    const TProgramRun parsed = RunProgram(QStringLiteral("dpkg-parsechangelog"), {"-l", changelog});
    QVERIFY2(parsed.Succeeded(), qPrintable(parsed.Trouble + QString::fromUtf8(text)));
    QCOMPARE(QString::fromLocal8Bit(parsed.Errors), QString());
    const TDebianStanza fields = DebianStanzas(parsed.Output).value(0);
    QCOMPARE(fields.value("Source"), QStringLiteral("ovlpack"));
    QCOMPARE(fields.value("Version"), QStringLiteral(OVLPACK_VERSION));
    const TProgramRun info = RunProgram(QStringLiteral("dpkg-deb"), {"--field", Package});
    QVERIFY2(info.Succeeded(), qPrintable(info.Trouble));
    QCOMPARE(fields.value("Maintainer"), DebianStanzas(info.Output).value(0).value("Maintainer"));

    // Made from CHANGELOG.md: every word of its entries, in their order, without the
    // Markdown marks.
    const QString markdown =
        QString::fromUtf8(ReadBytes(QStringLiteral(OVLPACK_SOURCE_DIR "/CHANGELOG.md")));
    QString entries = markdown.mid(markdown.indexOf(u"\n## ["));
    static const QRegularExpression marks(QStringLiteral("^(## \\[.*|### |- )|`"),
                                          QRegularExpression::MultilineOption);
    entries.remove(marks);
    QString words = QString::fromUtf8(text);
    static const QRegularExpression debianMarks(QStringLiteral("^(ovlpack \\(.*| -- .*|  \\* )"),
                                                QRegularExpression::MultilineOption);
    words.remove(debianMarks);
    QCOMPARE(words.simplified().remove(u':'), entries.simplified().remove(u':'));
    // The lines of the entries fit a terminal; the signature line may be longer.
    for (const QString& line : QString::fromUtf8(text).split(u'\n'))
        QVERIFY2(!line.startsWith(u"  ") || line.size() <= 80, qPrintable(line));
}

void PackageTest::lintianFindsNothing() {
    // Debian's checker finds no error and no warning; its notes (I:) and its pedantic hints
    // may stand.
    const TProgramRun lintian = RunProgram(QStringLiteral("lintian"), {"--allow-root", Package});
    QVERIFY2(lintian.Started,
             qPrintable(lintian.Trouble + QStringLiteral("; scripts/install-deps installs it")));
    const QString found = QString::fromLocal8Bit(lintian.Output);
    QCOMPARE(found, QString());
    QCOMPARE(lintian.Status, 0);
}

void PackageTest::programsAreHardened() {
#ifndef OVLPACK_HARDENED
    QSKIP("this build has no hardening flags (sanitizers, fuzzing, Debug or no dpkg-buildflags)");
#endif
    // PIE, stack protector, fortified C library calls, read-only relocations and immediate
    // binding. Not control-flow marks: the linker gives a program those only when all its
    // objects carry them, and Debian 12's C library start files carry none.
    for (const char* program : {"/usr/bin/ovlpack", "/usr/bin/ovlpack-cli"}) {
        const TProgramRun check =
            RunProgram(QStringLiteral("hardening-check"),
                       {"--nocfprotection", Unpacked + QString::fromLatin1(program)});
        QVERIFY2(check.Started,
                 qPrintable(check.Trouble + QStringLiteral("; scripts/install-deps installs it")));
        QVERIFY2(check.Status == 0, check.Output.constData());
        for (const char* feature : {"Position Independent Executable: yes", "Stack protected: yes",
                                    "Fortify Source functions: yes", "Read-only relocations: yes",
                                    "Immediate binding: yes"})
            QVERIFY2(check.Output.contains(feature), check.Output.constData());
    }
}

void PackageTest::programsHoldNoFolderOfTheBuild() {
#ifdef OVLPACK_SANITIZED
    QSKIP("the sanitizers write the names of the sources into the programs as they are");
#endif
    // A program that holds a folder of the build is other bytes when built elsewhere, and so
    // is the package: the texts it holds, and the debug information that its GNU build ID
    // hashes. So the programs before stripping, as built. Texts are looked for as UTF-8 and
    // as the UTF-16 of QStringLiteral.
    const QStringList folders{QStringLiteral(OVLPACK_SOURCE_DIR "/"),
                              QStringLiteral(OVLPACK_BUILD_DIR "/")};
    for (const char* program : {OVLPACK_WINDOW_PATH, OVLPACK_CLI_PATH}) {
        const QByteArray bytes = ReadBytes(QString::fromUtf8(program));
        QVERIFY2(bytes.startsWith("\x7f"
                                  "ELF"),
                 program);
        for (const QString& folder : folders) {
            const QByteArray utf16(reinterpret_cast<const char*>(folder.utf16()),
                                   folder.size() * qsizetype(sizeof(char16_t)));
            for (const QByteArray& text : {folder.toUtf8(), utf16})
                QVERIFY2(!bytes.contains(text), qPrintable(QString::fromUtf8(program) +
                                                           QStringLiteral(" holds ") + folder));
        }
    }
}

QTEST_GUILESS_MAIN(PackageTest)
#include "PackageTest.moc"
