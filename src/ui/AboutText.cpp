#include "AboutText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ReadmePath(const QString& programDir) {
    // Canonical paths, so that a symbolic link on either road still finds the build tree.
    const QString build = QFileInfo(QStringLiteral(OVLPACK_BUILD_DIR)).canonicalFilePath();
    const QString program = QFileInfo(programDir).canonicalFilePath();
    if (!build.isEmpty() && (program == build || program.startsWith(build + u'/')))
        return QDir::cleanPath(QStringLiteral(OVLPACK_SOURCE_DIR "/README.md"));
    return QDir::cleanPath(programDir + QStringLiteral("/" OVLPACK_DOC_DIR_FROM_BIN "/README.md"));
}

QString AboutText(const QString& readme, const QString& homepage) {
    QString text = QStringLiteral("How to use Ovlpack: see the section \"The window\" of\n") +
                   QDir::toNativeSeparators(readme) +
                   QStringLiteral("\n(the README that comes with the program).\n\n"
                                  "Copyright (c) 2026 the Ovlpack developers\n");
    if (!homepage.isEmpty())
        text += QStringLiteral("Contact: ") + homepage + u'\n';
    return text + u'\n';
}

QString ProgramAboutText() {
    return AboutText(ReadmePath(QCoreApplication::applicationDirPath()),
                     QStringLiteral(OVLPACK_HOMEPAGE_URL));
}
