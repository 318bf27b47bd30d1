#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QStringList>

class QIcon;
class QWidget;

namespace Ui {
class TForm1;
}

/// The main window's drawn layout: the places that its form gives every component for the
/// font the window was drawn with ("MS Sans Serif" 8 pt), kept as drawn where the window's own
/// font leaves room, and moved apart where a wider font needs it.
class TFormMainLayout {
public:
    /// Records the drawn places of the components of `ui`, which stand on `surface`.
    TFormMainLayout(QWidget* surface, Ui::TForm1& ui);

    /// Makes the drawn layout, the surface included, `scale` times as large, for fonts that
    /// much larger than those it was drawn for.
    void Scale(qreal scale);

    /// Gives the components `font`: labels and buttons take the size of their texts and what
    /// stands to their right makes room; where that is not enough, the font gets smaller in
    /// half points until nothing overlaps.
    void FitToFont(QFont font);

    /// The components that overlap where the drawn layout has them apart, or that leave the
    /// surface ("A/B" for a pair, "A" for one outside).
    QStringList Overlaps() const;

    /// Makes `text` the information line under the result. It stays where the layout puts
    /// it, and where it is longer than the result area is wide, it goes on over a second line.
    void ShowInformation(const QString& text);

    /// Shows the badge of the result's state with `text`, `toolTip` and `icon`, as wide as its
    /// text where the room beside "Show overlay map" allows, else cut with "..." (its tooltip
    /// says all).
    void ShowState(const QString& text, const QString& toolTip, const QIcon& icon);

private:
    /// Lets labels and buttons take the size of their texts in the surface's font, and keeps
    /// what stands to their right clear of them.
    void FitToText();
    /// Lets `Memo1` take the height of its text, growing upwards into the free room above it,
    /// then down to the window's edge; where that is not enough it scrolls.
    void FitAboutText();
    /// Where `widget` stands for the overlap test: the information line with room for the
    /// two lines that the longest information needs.
    QRect Footprint(const QWidget* widget) const;
    /// The width that the information line may take: up to the right edge of the result.
    int InformationRoom() const;

    QWidget* surface_;
    Ui::TForm1& ui_;
    /// Where the form puts every component, for the font it was drawn with.
    QHash<QWidget*, QRect> designGeometry_;
    /// The room of the badge of the result's state, beside "Show overlay map".
    int stateRoom_ = 0;
};
