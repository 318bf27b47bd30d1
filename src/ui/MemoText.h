#pragma once

#include "TextLines.h"

class QPlainTextEdit;

/// The longest line that a text area hands to a reader; longer lines are cut.
inline constexpr qsizetype kMaxMemoLineLength = 4096;

/// The whole text of `memo`, its lines separated by LF, exactly as typed (a no-break space
/// stays one).
QString MemoText(const QPlainTextEdit* memo);

/// The lines of `memo` as the readers take them: each cut to its first 4096 characters.
TextLines MemoLines(const QPlainTextEdit* memo);

/// Makes `text` the whole text of `memo` if it differs from what the area holds; the area
/// then reports exactly one change, and one Undo brings back what it held. Line breaks count
/// as equal whatever their kind. Every replacement of a whole text goes through here.
void SetMemoText(QPlainTextEdit* memo, const QString& text);

/// `text` with its line breaks (CR LF, LF or CR) turned into `lineEnd`.
QString WithLineBreaks(QStringView text, QStringView lineEnd);
