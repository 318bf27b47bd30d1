/*
 * Checks the text of the about message, and the README path and licence name that go into it,
 * against tables of rows. The text is compared line by line after a trip through the engine's
 * SplitLines. The paths are tried for this build tree, for a made-up build tree in a temporary
 * folder and for installation folders.
 */
#include "AboutText.h"
#include "EngineStrings.h"
#include "QtTestFiles.h"
#include "TextLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots; one whose name ends in _data fills the table for the slot of the
// same name, which then runs once for each row.
class AboutTextTest : public QObject {
    Q_OBJECT

private slots:
    void pointsToTheReadmeAndNamesOnlyARealAddress_data();
    void pointsToTheReadmeAndNamesOnlyARealAddress();
    void readmeAndLicenseOfTheBuildTreeOrOfTheInstallation_data();
    void readmeAndLicenseOfTheBuildTreeOrOfTheInstallation();

private:
    /// A build tree elsewhere: only the file that names its sources.
    QTemporaryDir OtherBuildTree;
};

void AboutTextTest::pointsToTheReadmeAndNamesOnlyARealAddress_data() {
    QTest::addColumn<QString>("homepage");
    QTest::addColumn<QStringList>("lines");
    const QString readme = QStringLiteral("/usr/local/share/doc/ovlpack/README.md");
    const QStringList pointer{
        QStringLiteral("How to use Ovlpack: see the section \"The window\" of"),
        readme,
        QStringLiteral("(the README that comes with the program)."),
        QString(),
        QStringLiteral("Copyright (c) 2026 the Ovlpack developers"),
        QStringLiteral("BSD 2-Clause licence: see the file copyright beside the README.")};
    // The closing empty string is the blank line that ends the text, with or without a contact
    // line before it.
    QTest::newRow("with a homepage")
        << "https://ovlpack.example.org"
        << pointer + QStringList{QStringLiteral("Contact: https://ovlpack.example.org"), QString()};
    QTest::newRow("without one") << "" << pointer + QStringList{QString()};
}

void AboutTextTest::pointsToTheReadmeAndNamesOnlyARealAddress() {
    QFETCH(QString, homepage);
    QFETCH(QStringList, lines);
    const QString text = AboutText(QStringLiteral("/usr/local/share/doc/ovlpack/README.md"),
                                   QStringLiteral("copyright"), homepage);
    QVERIFY(text.endsWith(u'\n'));
    // The last line break opens no further line: a text ending in "b\n\n" gives "b" and one empty
    // string.
    QCOMPARE(FromEngine(SplitLines(ToEngine(text))), lines);
}

void AboutTextTest::readmeAndLicenseOfTheBuildTreeOrOfTheInstallation_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("readme");
    QTest::addColumn<QString>("license");
    QTest::newRow("this test, in the build tree")
        << QCoreApplication::applicationDirPath() << QStringLiteral(OVLPACK_SOURCE_DIR "/README.md")
        << "LICENSE";
    QVERIFY(OtherBuildTree.isValid());
    // The line break must be cut from the folder's name and the space in it kept. The temporary
    // folder is a member, so the file is still there when the rows are run.
    WriteBytes(OtherBuildTree.filePath(QStringLiteral(OVLPACK_SOURCE_POINTER)),
               "/home/me/ovlpack sources\n");
    QTest::newRow("a build tree elsewhere")
        << OtherBuildTree.path() << "/home/me/ovlpack sources/README.md"
        << "LICENSE";
    // These folders need not exist: without a pointer file in programDir, the README's path is
    // worked out from the text of programDir alone.
    QTest::newRow("installed") << "/opt/ovlpack/bin"
                               << "/opt/ovlpack/share/doc/ovlpack/README.md"
                               << "copyright";
    QTest::newRow("installed under /usr") << "/usr/bin"
                                          << "/usr/share/doc/ovlpack/README.md"
                                          << "copyright";
}

void AboutTextTest::readmeAndLicenseOfTheBuildTreeOrOfTheInstallation() {
    QFETCH(QString, programDir);
    QFETCH(QString, readme);
    QFETCH(QString, license);
    QCOMPARE(ReadmePath(programDir), QDir::cleanPath(readme));
    QCOMPARE(LicenseFileName(programDir), license);
    // Only rows under the real source folder name files that can be looked up on disk; the other
    // paths are invented.
    if (readme.startsWith(QStringLiteral(OVLPACK_SOURCE_DIR))) {
        QVERIFY(QFile::exists(readme));
        QVERIFY(QFile::exists(QFileInfo(readme).dir().filePath(license)));
    }
}

QTEST_MAIN(AboutTextTest)
#include "AboutTextTest.moc"
