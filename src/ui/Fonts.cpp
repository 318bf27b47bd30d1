#include "Fonts.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>

QFont PreferredFont(const QString& family, QFontDatabase::SystemFont fallback) {
    QFont font =
        QFontDatabase::hasFamily(family) ? QFont(family) : QFontDatabase::systemFont(fallback);
    font.setPointSize(8);
    return font;
}

QFont WindowFont() {
    return PreferredFont(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont);
}

QFont MemoFont() {
    QFont font = PreferredFont(QStringLiteral("Courier New"), QFontDatabase::FixedFont);
    // Some platforms name no particular font as their fixed one; ask for any of fixed pitch.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void SetEightColumnTabs(QPlainTextEdit* memo) {
    memo->setTabStopDistance(8 * QFontMetricsF(memo->font()).averageCharWidth());
}
