#pragma once

#include "Generate.h"
#include "OverlayMapModel.h"
#include "ui_FormMainU.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class QFileDialog;
class TOverlayMapForm;

/// The main window: the kernel Makefile, the size listing and the enlargement go in, the new
/// Makefile comes out. It owns the program's one model.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// The file-save dialog of "Save result"; it remembers the file last chosen.
    QFileDialog* SaveDialog1 = nullptr;
    /// The model that every handler works on.
    std::unique_ptr<TMakefile> KernelMakefile;

    /// Creates the model and puts the version into the caption.
    void FormCreate();
    /// Destroys the model.
    void FormDestroy();
    /// Reads the Makefile text into the model, on every change of it.
    void OrgMakefileMemoChange();
    /// Clipboard text into the Makefile area.
    void OrgMakePasteButtonClick();
    /// Clipboard text into the size listing area.
    void SizeOPasteButtonClick();
    /// Reads both texts and the enlargement, packs, shows the new Makefile and the
    /// information line.
    void GenerateMakefileButtonClick();
    /// The result text onto the clipboard, with CR LF line breaks.
    void CopyResultToCLipboardButtonClick();
    /// The result text into a file that the user chooses.
    void SaveResultButtonClick();
    /// Shows the explanation window modally.
    void ShowAlgoButtonClick();

    /// Makes "cat >Makefile" and `makefileLines` the text of the result area, in one step.
    void ShowResult(const TextLines& makefileLines);

    /// Opens the overlay map window, showing the map of the last successful "Generate".
    void ShowOverlayMapButtonClick();
    /// Asks for a file and makes its text the text of `memo`, as pasting does.
    void OpenFileInto(QPlainTextEdit* memo);
    /// Makes the text of the file at `path` the text of `memo`, as pasting does.
    void LoadFileInto(QPlainTextEdit* memo, const QString& path);

    /// The file-open dialog of the two input areas.
    QFileDialog* OpenDialog1 = nullptr;
    /// The overlay map window, once it has been opened.
    TOverlayMapForm* OverlayMapForm = nullptr;
    /// The map of the last successful "Generate".
    std::optional<TOverlayMap> LastMap;

    /// The widgets that overlap where the drawn layout has them apart, or that leave the
    /// client area ("A/B" for a pair, "A" for one outside).
    QStringList Overlaps(const QHash<QWidget*, QRect>& design) const;
    /// Where the form puts every widget, for the font it was drawn with.
    QHash<QWidget*, QRect> DesignGeometry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepTextsVisible();
    void FitToText();
    void OfferOpening(QPlainTextEdit* memo);
};
