#pragma once

#include <QFont>
#include <QFontDatabase>

/// `family` in 8 points where the system has it, else the system's font of `fallback` kind
/// in 8 points.
QFont PreferredFont(const QString& family, QFontDatabase::SystemFont fallback);

/// The font of the window's labels and buttons: "MS Sans Serif" in 8 points, else the
/// application's font (the system's) in 8 points.
QFont WindowFont();

/// The font of the text areas: "Courier New", else the system's fixed-width font.
QFont MemoFont();

class QPlainTextEdit;

/// Puts the tab stops of `memo` every eight columns of its font, as a terminal has them: a
/// column is one character of a fixed-width font, the average character of another.
void SetEightColumnTabs(QPlainTextEdit* memo);
