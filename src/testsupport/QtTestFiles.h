#pragma once

// For the Qt tests (the window's, the programs', the package's): the example files and the
// file helpers of Examples.h and TestFiles.h in Qt's types.

#include "Examples.h"
#include "TestFiles.h"

#include <QByteArray>
#include <QString>

/// The path of the example file `name`.
inline QString ExampleQPath(const char* name) {
    return QString::fromStdString(ExamplePath(name));
}

/// The text of the example file `name`, decoded from UTF-8.
inline QString ExampleQText(const char* name) {
    return QString::fromStdString(ExampleText(name));
}

/// The bytes of the file at `path`, or "<missing>" when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    return QByteArray::fromStdString(ReadBytes(path.toStdString()));
}

/// Writes `bytes` to the file at `path`; the test stops when it cannot.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    WriteBytes(path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
