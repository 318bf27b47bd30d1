#include "AboutText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

bool RunsFromBuildTree(const QString& programDir) {
    // Canonical paths, so that a symbolic link on either road still finds the build tree.
    const QString build = QFileInfo(QStringLiteral(OVLPACK_BUILD_DIR)).canonicalFilePath();
    const QString program = QFileInfo(programDir).canonicalFilePath();
    return !build.isEmpty() && (program == build || program.startsWith(build + u'/'));
}

} // namespace

QString ReadmePath(const QString& programDir) {
    if (RunsFromBuildTree(programDir))
        return QDir::cleanPath(QStringLiteral(OVLPACK_SOURCE_DIR "/README.md"));
    return QDir::cleanPath(programDir + QStringLiteral("/" OVLPACK_DOC_DIR_FROM_BIN "/README.md"));
}

QString LicenseFileName(const QString& programDir) {
    return RunsFromBuildTree(programDir) ? QStringLiteral("LICENSE") : QStringLiteral("copyright");
}

QString AboutText(const QString& readme, const QString& license, const QString& homepage) {
    QString text = QStringLiteral("How to use Ovlpack: see the section \"The window\" of\n") +
                   QDir::toNativeSeparators(readme) +
                   QStringLiteral("\n(the README that comes with the program).\n\n"
                                  "Copyright (c) 2026 the Ovlpack developers\n"
                                  "BSD 2-Clause licence: see the file ") +
                   license + QStringLiteral(" beside the README.\n");
    if (!homepage.isEmpty())
        text += QStringLiteral("Contact: ") + homepage + u'\n';
    return text + u'\n';
}

QString ProgramAboutText() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return AboutText(ReadmePath(programDir), LicenseFileName(programDir),
                     QStringLiteral(OVLPACK_HOMEPAGE_URL));
}
