#include "OverlayMapForm.h"
#include "ui_OverlayMapForm.h"

#include "EngineStrings.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "FileIO.h"
#include "OverlayMapWidget.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

TOverlayMapForm::TOverlayMapForm(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TOverlayMapForm>()) {
    // Must come first: the steps below reach into components that setupUi creates.
    ui->setupUi(this);
    // With a parent, a QWidget would be drawn inside it; this flag makes it a window of its own
    // that the parent still owns.
    setWindowFlags(Qt::Window);
    CreateMapArea();
    CreateDialogs();
    ConnectHandlers();
}

// Defined here because the header only declares Ui::TOverlayMapForm, and unique_ptr needs the
// complete type to delete it.
TOverlayMapForm::~TOverlayMapForm() = default;

void TOverlayMapForm::CreateMapArea() {
    MapWidget = new OverlayMapWidget;
    MapWidget->setObjectName(QStringLiteral("MapWidget"));
    MapWidget->setAccessibleName(QStringLiteral("Overlay map"));
    ui->MapArea->setWidget(MapWidget);
    ui->MapArea->setVisible(false);
    ui->LegendLabel->setVisible(false);
    ui->PackingLabel->setVisible(false);
}

void TOverlayMapForm::CreateDialogs() {
    SaveImageDialog = NewFileDialog(this, QStringLiteral("save overlay map"));
    SaveImageDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveImageDialog->setNameFilter(QStringLiteral("PNG images (*.png)"));
    SaveImageDialog->setDefaultSuffix(QStringLiteral("png"));
    SaveImageDialog->selectFile(QStringLiteral("overlay-map.png"));
}

void TOverlayMapForm::ConnectHandlers() {
    connect(ui->SaveImageButton, &QPushButton::clicked, this,
            Guarded(this, &TOverlayMapForm::SaveImageButtonClick));
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TOverlayMapForm::ShowMap(const TOverlayMap& map) {
    hasMap_ = true;
    MapWidget->SetMap(map);
    ui->StateLabel->setVisible(false);
    ui->MapArea->setVisible(true);
    ui->LegendLabel->setVisible(true);
    ui->SaveImageButton->setEnabled(true);
    // How the groups were packed, above both lists and as wide as the window: in the list of
    // moves it took two lines.
    ui->PackingLabel->setText(FromEngine(map.Packing));
    ui->PackingLabel->setVisible(true);
    ui->MovesList->clear();
    ui->MovesList->addItems(map.Moves.empty() ? QStringList{QStringLiteral("(none)")}
                                              : FromEngine(map.Moves));
    ui->WarningsList->clear();
    if (map.Warnings.empty())
        ui->WarningsList->addItem(QStringLiteral("(none)"));
    // A list: each warning an item of its own, with a bullet and a gap before the next.
    for (const std::string& warning : map.Warnings)
        ui->WarningsList->addItem(QStringLiteral("\u2022 ") + FromEngine(warning));
}

void TOverlayMapForm::SaveImageButtonClick() {
    if (SaveImageDialog->exec() != QDialog::Accepted || SaveImageDialog->selectedFiles().isEmpty())
        return;
    const QString path =
        QFileInfo(SaveImageDialog->selectedFiles().constFirst()).absoluteFilePath();
    // The next save opens in this folder and proposes this file, as "Save result" does.
    SaveImageDialog->selectFile(path);
    SaveImage(path);
}

void TOverlayMapForm::SaveImage(const QString& path) const {
    // The whole map, also the part that the window scrolls away: the widget is as tall as
    // its rows.
    QPixmap image(MapWidget->size());
    MapWidget->render(&image);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        RaiseError("Cannot write the image \"%s\": %s",
                   {ToEngine(path), ToEngine(png.errorString())});
    const TFileResult result =
        WriteWholeFile(QFile::encodeName(path).toStdString(), png.data().toStdString());
    const QString reason = QString::fromLocal8Bit(result.Reason);
    if (result.Outcome == TFileResult::CannotOpen)
        RaiseError("Cannot create \"%s\": %s", {ToEngine(path), ToEngine(reason)});
    if (!result)
        RaiseError("Cannot write the image \"%s\": %s", {ToEngine(path), ToEngine(reason)});
}
