// Whole-file reading and writing through Qt, for a system that has no implementation of its
// own yet. Every step is checked, as QSaveFile alone does not; a Windows implementation
// (ReplaceFileW, MoveFileExW) takes this one's place there.

#include "FileIO.h"
#include "FileIOPlatform.h"

#include <QFile>
#include <QSaveFile>

TFileResult ReadWholeFile(const QByteArray& path, QByteArray& bytes) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return {TFileResult::CannotOpen, file.errorString()};
    return ReadWholeDevice(file, bytes);
}

TFileResult WriteWholeFile(const QByteArray& path, QByteArrayView bytes) {
    QSaveFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly))
        return {TFileResult::CannotOpen, file.errorString()};
    // Every step is checked: commit() alone reports success after a failed flush.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {TFileResult::CannotTransfer, reason};
    }
    if (!file.commit())
        return {TFileResult::CannotTransfer, file.errorString()};
    return {};
}
