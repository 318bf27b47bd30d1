#include "OverlayMapForm.h"

#include "ErrorBox.h"

#include <QFileDialog>
#include <QImageWriter>
#include <QSaveFile>

TOverlayMapForm::TOverlayMapForm(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window);
    MapWidget = new OverlayMapWidget;
    MapArea->setWidget(MapWidget);
    MapArea->setVisible(false);
    LegendLabel->setVisible(false);

    SaveImageDialog = new QFileDialog(this, QStringLiteral("save overlay map"));
    SaveImageDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveImageDialog->setNameFilter(QStringLiteral("PNG images (*.png)"));
    SaveImageDialog->setDefaultSuffix(QStringLiteral("png"));
    SaveImageDialog->selectFile(QStringLiteral("overlay-map.png"));

    connect(SaveImageButton, &QPushButton::clicked, this,
            Guarded(this, &TOverlayMapForm::SaveImageButtonClick));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TOverlayMapForm::ShowMap(const TOverlayMap& map) {
    hasMap_ = true;
    MapWidget->SetMap(map);
    StateLabel->setVisible(false);
    MapArea->setVisible(true);
    LegendLabel->setVisible(true);
    SaveImageButton->setEnabled(true);
    MovesList->clear();
    MovesList->addItems(map.Moves.isEmpty() ? QStringList{QStringLiteral("(none)")} : map.Moves);
    WarningsList->clear();
    WarningsList->addItems(map.Warnings.isEmpty() ? QStringList{QStringLiteral("(none)")}
                                                  : map.Warnings);
}

void TOverlayMapForm::SaveImageButtonClick() {
    if (SaveImageDialog->exec() != QDialog::Accepted || SaveImageDialog->selectedFiles().isEmpty())
        return;
    SaveImage(SaveImageDialog->selectedFiles().constFirst());
}

void TOverlayMapForm::SaveImage(const QString& path) const {
    // The whole map, also the part that the window scrolls away: the widget is as tall as
    // its rows.
    QPixmap image(MapWidget->size());
    MapWidget->render(&image);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseError(u"Cannot create \"%s\": %s", {path, file.errorString()});
    if (!image.save(&file, "PNG") || !file.commit())
        RaiseError(u"Cannot write the image \"%s\": %s", {path, file.errorString()});
}
