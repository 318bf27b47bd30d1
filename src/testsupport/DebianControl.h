#pragma once

// For the tests: the stanzas of Debian's control-file syntax, which the package's control
// fields and the DEP-5 copyright file are written in.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

/// One stanza: its fields by name. A continued field keeps its lines, joined by newlines,
/// each continuation line as written (with its leading space).
using TDebianStanza = QMap<QString, QString>;

/// The stanzas of `text`, in their order; empty lines part them.
inline QList<TDebianStanza> DebianStanzas(const QByteArray& text) {
    QList<TDebianStanza> stanzas;
    QString last;
    bool inStanza = false;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            inStanza = false;
            continue;
        }
        if (!inStanza) {
            stanzas.append(TDebianStanza());
            inStanza = true;
            last.clear();
        }
        if (line.startsWith(u' ') && !last.isEmpty()) {
            stanzas.last()[last] += u'\n' + line;
            continue;
        }
        last = line.section(u':', 0, 0);
        stanzas.last()[last] = line.section(u':', 1).trimmed();
    }
    return stanzas;
}

/// The lines that follow the first line of a continued field, as they read without Debian's
/// marks: the leading space gone, and " ." an empty line.
inline QStringList DebianContinuation(const QString& field) {
    QStringList lines = field.split(u'\n');
    lines.removeFirst();
    for (QString& line : lines)
        line = line == u" ." ? QString() : line.mid(1);
    return lines;
}
