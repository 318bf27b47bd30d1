#pragma once

#include "OverlayMapWidget.h"
#include "ui_OverlayMapForm.h"

#include <QWidget>

class QFileDialog;

/// The window with the overlay map of the last successful "Generate", the moved object files
/// and the warnings. It follows every new result while it is open.
class TOverlayMapForm : public QWidget, public Ui::TOverlayMapForm {
    Q_OBJECT

public:
    explicit TOverlayMapForm(QWidget* parent = nullptr);

    /// Shows `map` (and leaves the "no map yet" state).
    void ShowMap(const TOverlayMap& map);
    /// Whether a map is shown.
    bool HasMap() const { return hasMap_; }

    /// Saves the drawn map as a PNG image into a file that the user chooses.
    void SaveImageButtonClick();
    /// Writes the drawn map as a PNG image to `path`; raises when it cannot.
    void SaveImage(const QString& path) const;

    OverlayMapWidget* MapWidget = nullptr;
    QFileDialog* SaveImageDialog = nullptr;

private:
    bool hasMap_ = false;
};
