#pragma once

#include <QString>

/// The text of the file at `path`: UTF-8, or ISO 8859-1 when it is no valid UTF-8.
/// Raises "Cannot open \"<path>\": <reason>" when the file cannot be read.
QString ReadTextFile(const QString& path);

/// The message of a result file that cannot be created, "%s" standing for its path and then
/// the system's reason. Inherited, German as the run-time library of the program's first
/// platform wrote it, and shown unchanged.
inline constexpr char kCannotCreateFile[] = "Datei \"%s\" kann nicht erstellt werden. %s";

/// The message of a result file that could not be written whole; the system's reason goes
/// under it. Inherited like kCannotCreateFile.
inline constexpr char kStreamWriteError[] = "Stream-Schreibfehler";

/// `text` in the 8-bit encoding of a saved result: the ANSI code page on Windows, ISO 8859-1
/// elsewhere; both write "?" for a character they lack. No byte-order mark.
QByteArray EncodeForSaving(const QString& text);
