#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QStringList>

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

    /// Gives the components `font`: labels and buttons take the size of their texts and what
    /// stands to their right makes room; where that is not enough, the font gets smaller in
    /// half points until nothing overlaps.
    void FitToFont(QFont font);

    /// The components that overlap where the drawn layout has them apart, or that leave the
    /// surface ("A/B" for a pair, "A" for one outside).
    QStringList Overlaps() const;

private:
    /// Lets labels and buttons take the size of their texts in the surface's font, and keeps
    /// what stands to their right clear of them.
    void FitToText();

    QWidget* surface_;
    Ui::TForm1& ui_;
    /// Where the form puts every component, for the font it was drawn with.
    QHash<QWidget*, QRect> designGeometry_;
};
