#pragma once

#include <QString>

/// The text of the file at `path`: UTF-8, or ISO 8859-1 when it is no valid UTF-8.
/// Raises "Cannot open \"<path>\": <reason>" when the file cannot be read.
QString ReadTextFile(const QString& path);

/// `text` in the 8-bit encoding of a saved result: the ANSI code page on Windows, ISO 8859-1
/// elsewhere; both write "?" for a character they lack. No byte-order mark.
QByteArray EncodeForSaving(const QString& text);
