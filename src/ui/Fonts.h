#pragma once

#include <QFont>
#include <QFontDatabase>

/// How much larger than usual the desktop wants its text: the size of the application's font
/// (the desktop's, where Qt learns it from the desktop, unless the program sets another)
/// against 9 points, the size that Qt gives where the desktop says nothing; never below 1.
/// The windows are drawn for 8-point fonts, and take their fonts that much larger.
qreal DesktopFontScale();

/// `family` in 8 points (times DesktopFontScale) where the system has it, else the system's
/// font of `fallback` kind in that size.
QFont PreferredFont(const QString& family, QFontDatabase::SystemFont fallback);

/// The font of the window's labels and buttons: "MS Sans Serif" in 8 points, else the
/// application's font (the system's) in 8 points; both times DesktopFontScale.
QFont WindowFont();

/// The font of the text areas: "Courier New", else the system's fixed-width font, in the size
/// of PreferredFont.
QFont MemoFont();

class QPlainTextEdit;

/// Puts the tab stops of `memo` every eight columns of its font, as a terminal has them: a
/// column is one character of a fixed-width font, the average character of another.
void SetEightColumnTabs(QPlainTextEdit* memo);
