#pragma once

// For the tests: files written and read back byte for byte, and writes that fail halfway.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "FileFaults.h"

/// The bytes of the file at `path`, or "<missing>" when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// Writes `bytes` to the file at `path`; the test stops when it cannot.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
