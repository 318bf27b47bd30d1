#pragma once

// Shared by the fuzz targets: turning the fuzzer's bytes into the program's inputs.

#include "MakefileU.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/// The bytes as they come.
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// The bytes cut into `count` parts at NUL bytes; missing parts are empty, the last part takes
/// the rest (NULs included).
inline QList<QByteArray> Parts(const QByteArray& bytes, int count) {
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            break;
        parts.append(bytes.mid(start, end - start));
        start = end + 1;
    }
    parts.append(bytes.mid(start));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

/// Stops the run with a message when `condition` does not hold.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

/// Every object file of the makefile stands in exactly one group, and every group refers only
/// to the makefile's object files.
inline void CheckOwnership(const TMakefile& makefile) {
    QHash<const TObjectFile*, int> seen;
    for (const auto& objectFile : makefile.ObjectFiles)
        seen.insert(objectFile.get(), 0);
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            Check(seen.contains(objectFile), "a group refers to an unknown object file");
            ++seen[objectFile];
        }
    for (int count : std::as_const(seen))
        Check(count == 1, "an object file is not in exactly one group");
}
