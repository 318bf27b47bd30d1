#pragma once

#include "Defaults.h"
#include "TextLines.h"

#include <QString>
#include <QStringView>

class QPlainTextEdit;

/// The whole text of `memo`, its lines separated by LF, exactly as typed (a no-break space
/// stays one).
QString MemoText(const QPlainTextEdit* memo);

/// The lines of `memo` as the readers take them: each cut to its first kMaxAreaLineLength
/// characters.
TextLines MemoLines(const QPlainTextEdit* memo);

/// Makes `text` the whole text of `memo` if it differs from what the area holds; the area
/// then reports exactly one change, and one Undo brings back what it held. Line breaks count
/// as equal whatever their kind. Every replacement of a whole text goes through here.
void SetMemoText(QPlainTextEdit* memo, const QString& text);

/// The line end of text that this system's terminals paste as one line end, for what the
/// window copies and saves: LF on Linux and macOS (X11 and macOS terminals send a CR for
/// each of CR and LF, so that CR LF would make two), CR LF on Windows.
#ifdef Q_OS_WIN
inline constexpr char16_t kHostLineEnd[] = u"\r\n";
#else
inline constexpr char16_t kHostLineEnd[] = u"\n";
#endif

/// `text` with its line breaks (CR LF, LF or CR) turned into `lineEnd`.
QString WithLineBreaks(QStringView text, QStringView lineEnd);
