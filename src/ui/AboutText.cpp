#include "AboutText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

/// The source folder that a build tree names in the file beside its programs in
/// `programDir`, or an empty text where there is no such file: an installed program. The
/// program itself carries no folder of the build, so that every build of one commit gives
/// the same bytes wherever it was made.
QString BuildTreeSources(const QString& programDir) {
    QFile pointer(programDir + QStringLiteral("/" OVLPACK_SOURCE_POINTER));
    if (!pointer.open(QIODevice::ReadOnly))
        return {};
    QByteArray folder = pointer.readAll();
    if (folder.endsWith('\n'))
        folder.chop(1);
    return QFile::decodeName(folder);
}

} // namespace

QString ReadmePath(const QString& programDir) {
    const QString sources = BuildTreeSources(programDir);
    if (!sources.isEmpty())
        return QDir::cleanPath(sources + QStringLiteral("/README.md"));
    return QDir::cleanPath(programDir + QStringLiteral("/" OVLPACK_DOC_DIR_FROM_BIN "/README.md"));
}

QString LicenseFileName(const QString& programDir) {
    return BuildTreeSources(programDir).isEmpty() ? QStringLiteral("copyright")
                                                  : QStringLiteral("LICENSE");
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
