#pragma once

#include <QString>
#include <QStringList>

/// An ordered list of lines without their line-end characters: the input of the readers,
/// the head and tail of a Makefile, the output of the writer.
using TextLines = QStringList;

/// Cuts `text` into lines at CR LF, LF, CR CR LF or a lone CR. A line break at the very end opens
/// no further line, so the empty text has no lines. Lines are never shortened.
TextLines SplitLines(QStringView text);

/// Joins `lines`, each one followed by `lineEnd` (the last one too).
QString JoinLines(const TextLines& lines, QStringView lineEnd);
