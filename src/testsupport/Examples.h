#pragma once

// For the tests: the example kernel of examples/ (its Makefile, size.txt and size-nm.txt).

#include <QFile>
#include <QString>

/// The path of the example file `name`, for a test that hands it to a program.
inline QString ExamplePath(const char* name) {
    return QStringLiteral(OVLPACK_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

/// The text of the example file `name`, decoded from UTF-8; the test stops when it cannot be
/// read.
inline QString ExampleText(const char* name) {
    QFile file(ExamplePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example %s: %s", name, qPrintable(file.errorString()));
    return QString::fromUtf8(file.readAll());
}
