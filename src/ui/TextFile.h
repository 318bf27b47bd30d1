#pragma once

#include <QString>

/// The text of the file at `path`: UTF-8, or ISO 8859-1 when it is no valid UTF-8.
/// Raises "Cannot open \"<path>\": <reason>" when the file cannot be read.
QString ReadTextFile(const QString& path);
