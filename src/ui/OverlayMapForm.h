#pragma once

#include "OverlayMapModel.h"

#include <QWidget>

#include <memory>

class OverlayMapWidget;
class QFileDialog;

namespace Ui {
class TOverlayMapForm;
}

/// The window with the overlay map of the last successful "Generate", the moved object files
/// and the warnings. It follows every new result while it is open. Its components bear the
/// names of its form (`StateLabel`, `MovesList`, ...); the drawn map is `MapWidget`.
class TOverlayMapForm : public QWidget {
    Q_OBJECT

public:
    explicit TOverlayMapForm(QWidget* parent = nullptr);
    ~TOverlayMapForm() override;

    /// Shows `map` (and leaves the "no map yet" state).
    void ShowMap(const TOverlayMap& map);
    /// Whether a map is shown.
    bool HasMap() const { return hasMap_; }
    /// Writes the drawn map as a PNG image to `path`; raises when it cannot.
    void SaveImage(const QString& path) const;

private slots:
    /// Saves the drawn map as a PNG image into a file that the user chooses.
    void SaveImageButtonClick();

private:
    // The steps of building the window, in the order in which the constructor takes them.
    /// Puts `MapWidget` into the scroll area, hidden with the legend until there is a map.
    void CreateMapArea();
    /// Creates `SaveImageDialog`.
    void CreateDialogs();
    /// Connects the buttons to their handlers.
    void ConnectHandlers();

    /// The components, as the form creates them.
    std::unique_ptr<Ui::TOverlayMapForm> ui;
    /// The drawn map, inside the form's scroll area.
    OverlayMapWidget* MapWidget = nullptr;
    /// The file-save dialog of "Save as PNG..."; it remembers the file last chosen.
    QFileDialog* SaveImageDialog = nullptr;
    /// Whether a map has been shown.
    bool hasMap_ = false;
};
