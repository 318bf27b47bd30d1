#include "Fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>

qreal DesktopFontScale() {
    // A font given in pixels has no point size of its own; QFontInfo tells what it comes to.
    const qreal points = QFontInfo(QGuiApplication::font()).pointSizeF();
    return qMax(1.0, points / 9);
}

QFont PreferredFont(const QString& family, QFontDatabase::SystemFont fallback) {
    QFont font =
        QFontDatabase::hasFamily(family) ? QFont(family) : QFontDatabase::systemFont(fallback);
    font.setPointSizeF(8 * DesktopFontScale());
    return font;
}

QFont WindowFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    // The application's font is the system's unless the program sets another; the window
    // tests set one to lay the window out in a second font.
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QGuiApplication::font();
    font.setPointSizeF(8 * DesktopFontScale());
    return font;
}

QFont MemoFont() {
    QFont font = PreferredFont(QStringLiteral("Courier New"), QFontDatabase::FixedFont);
    // Some platforms name no particular font as their fixed one; ask for any of fixed pitch.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void SetEightColumnTabs(QPlainTextEdit* memo) {
    const QFontMetricsF metrics(memo->font());
    // A column is the width of one character of a fixed-width font. The font's average
    // character width is a figure of its own, a little wider in some fonts, so that eight
    // characters would already reach the tab stop that should come after them. A
    // proportional font has no columns; eight of its average characters stand in for them.
    // QFontInfo::fixedPitch() is no help: fontconfig calls some fixed-width fonts (Noto Sans
    // Mono) "dual", which Qt reports as proportional. The glyphs tell.
    const qreal narrow = metrics.horizontalAdvance(QLatin1Char('i'));
    const qreal wide = metrics.horizontalAdvance(QLatin1Char('M'));
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    const bool fixedWidth = narrow == wide && space == wide;
    const qreal column = fixedWidth ? space : metrics.averageCharWidth();
    memo->setTabStopDistance(8 * column);
}
