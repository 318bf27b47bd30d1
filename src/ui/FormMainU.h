#pragma once

#include "FormMainLayout.h"
#include "OverlayMapModel.h"
#include "Request.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
class QPlainTextEdit;
class TOverlayMapForm;

namespace Ui {
class TForm1;
}

/// The main window: the kernel Makefile, the size listing and the enlargement go in, the new
/// Makefile comes out. It owns the program's one model. Its components are those of its form
/// and bear the form's names (`OrgMakefileMemo`, `GenerateMakefileButton`, ...).
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// What the tests look at inside the window (below).
    class TestAccess;

private slots:
    /// Reads the Makefile text into the model, on every change of it.
    void OrgMakefileMemoChange();
    /// Clipboard text into the Makefile area.
    void OrgMakePasteButtonClick();
    /// Clipboard text into the size listing area.
    void SizeOPasteButtonClick();
    /// Reads both texts and the enlargement, packs, shows the new Makefile and the
    /// information line.
    void GenerateMakefileButtonClick();
    /// The result text onto the clipboard, with the line breaks of `kHostLineEnd`.
    void CopyResultToCLipboardButtonClick();
    /// The result text into a file that the user chooses.
    void SaveResultButtonClick();
    /// Shows the explanation window modally.
    void ShowAlgoButtonClick();
    /// Opens the overlay map window, showing the map of the last successful "Generate".
    void ShowOverlayMapButtonClick();
    /// Shows the last result in the paste form chosen.
    void PasteFormComboBoxChange();
    /// Where the result area holds the last result in another form than the one chosen (after
    /// Undo or Redo), chooses that form and shows its information line.
    void ResultMemoChange();

private:
    // The steps of building the window, in the order in which the constructor takes them.
    /// The fixed-width font and 8-column tabs of the three text areas, Ctrl+Tab to leave
    /// them, and the text of `Memo1`.
    void SetUpTextAreas();
    /// Fits the drawn layout to the window's font, the whole layout larger where the desktop
    /// asks for larger text (TFormMainLayout).
    void KeepTextsVisible();
    /// The fixed dialog frame of 1007 x 620 pixels, without minimise and maximise boxes, on a
    /// screen that has room for it (FitToScreen).
    void SetUpFrame();
    /// Fits the window to the `available` area of its screen: at the drawn size with a fixed
    /// frame where that fits, frame and all; else as large as fits, resizable up to the drawn
    /// size, scrolling the components.
    void FitToScreen(const QRect& available);
    /// Fits the window to its screen's available area and moves it wholly onto it, frame and
    /// all, as far as the frame is known.
    void KeepOnScreen();
    /// Creates `SaveDialog1` and `OpenDialog1`.
    void CreateDialogs();
    /// Connects every component's event to its handler, which shows what it raises.
    void ConnectHandlers();
    /// The context menu entry "Open...", Ctrl+O and dropping files for the two input areas.
    void OfferOpeningFiles();

    /// Creates the model and puts the version into the caption.
    void FormCreate();
    /// Destroys the model.
    void FormDestroy();
    /// Makes the last result, in the paste form chosen, the text of the result area, in one
    /// step, with its information line.
    void ShowResult();
    /// The badge of the result's state from `summary`: its warnings, whether the kernel refuses
    /// it, for Fewest moves whether proven.
    void ShowResultState(const TPackSummary& summary);
    /// Marks the result, its information line and the badge as of an earlier input; each loses
    /// its mark when it is replaced.
    void MarkResultOutdated();
    /// The paste form chosen, as an index of `LastForms`.
    std::size_t PasteFormIndex() const;
    /// The file that "Save result" proposes for the paste form chosen: the one last saved in
    /// that form, else the form's own name ("Makefile", "ovlpack-paste.sh",
    /// "ovlpack-changes.sh") in the folder of the last file saved.
    QString ProposedSaveFile() const;

protected:
    /// On the first showing, fits the window to the screen it opens on.
    void showEvent(QShowEvent* event) override;
    /// Once the window manager has framed the window, fits it again, frame and all.
    void moveEvent(QMoveEvent* event) override;

private:
    /// Asks for a file and makes its text the text of `memo`, as pasting does.
    void OpenFileInto(QPlainTextEdit* memo);
    /// Makes the text of the file at `path` the text of `memo`, as pasting does.
    void LoadFileInto(QPlainTextEdit* memo, const QString& path);
    /// Gives `memo` the "Open..." entry of its context menu and lets it take dropped files
    /// and pasted captures.
    void OfferOpening(QPlainTextEdit* memo);
    /// Where `text` is a capture of both inputs (SplitCapture), puts the Makefile into the
    /// Makefile area and the listing into the listing area, and returns true; else false.
    bool PutCapture(const QString& text);
    /// Makes `text` the text of `memo`, as pasting does; a capture fills both input areas.
    void PutText(QPlainTextEdit* memo, const QString& text);

    /// The components, as the form creates them.
    std::unique_ptr<Ui::TForm1> ui;
    /// The file-save dialog of "Save result"; it remembers the file last chosen.
    QFileDialog* SaveDialog1 = nullptr;
    /// The file-open dialog of the two input areas.
    QFileDialog* OpenDialog1 = nullptr;
    /// The model that every handler works on.
    std::unique_ptr<TMakefile> KernelMakefile;
    /// The overlay map window, once it has been opened.
    TOverlayMapForm* OverlayMapForm = nullptr;
    /// The map of the last successful "Generate".
    std::optional<TOverlayMap> LastMap;
    /// The texts that the last pasted capture put into the two areas, and where its split was
    /// in doubt: warnings of a "Generate" for as long as the areas hold those texts.
    struct TCaptureDoubts {
        QString MakefileText;
        QString ListingText;
        std::vector<std::string> Doubts;
    };
    TCaptureDoubts CaptureDoubts;
    /// The last successful "Generate" in every paste form, by TPasteForm: the text of the
    /// result area, or why that form cannot be made; and its information line, or why that
    /// cannot be made.
    struct TShownForm {
        TextLines Lines;
        /// `Lines` as the result area holds them.
        QString Text;
        QString Failure;
        QString Information;
        QString InformationFailure;
    };
    std::vector<TShownForm> LastForms;
    /// The number of paste forms that the choice offers.
    static constexpr std::size_t kPasteForms = 3;
    /// The file last saved in each paste form, by TPasteForm.
    std::array<QString, kPasteForms> SavedFiles;
    /// The drawn layout, fitted to the window's font.
    std::unique_ptr<TFormMainLayout> Layout;
    /// Whether the window has been shown (and fitted to its screen) once.
    bool shownOnce_ = false;
    /// Whether the window has been fitted to its screen with the frame of its window manager.
    bool framed_ = false;
};

/// For the window tests and the benchmark: what they look at inside a `TForm1` besides its
/// components, which they find by their names.
class TForm1::TestAccess {
public:
    explicit TestAccess(TForm1& form) : form_(form) {}

    /// The model that every handler works on.
    TMakefile& KernelMakefile() const { return *form_.KernelMakefile; }
    /// The map of the last successful "Generate", if there was one.
    const std::optional<TOverlayMap>& LastMap() const { return form_.LastMap; }
    /// The overlay map window; null until it has been opened.
    TOverlayMapForm* OverlayMapForm() const { return form_.OverlayMapForm; }
    /// The file-save dialog of "Save result".
    QFileDialog* SaveDialog1() const { return form_.SaveDialog1; }
    /// The widgets that overlap where the drawn layout has them apart, or that leave the
    /// client area; empty when every text is visible.
    QStringList Overlaps() const { return form_.Layout->Overlaps(); }

    /// Asks for a file and makes its text the text of `memo`, as pasting does.
    void OpenFileInto(QPlainTextEdit* memo) const { form_.OpenFileInto(memo); }
    /// Fits the window to a screen whose `available` area is given.
    void FitToScreen(const QRect& available) const { form_.FitToScreen(available); }
    /// Makes the text of the file at `path` the text of `memo`; raises when it cannot be read.
    void LoadFileInto(QPlainTextEdit* memo, const QString& path) const {
        form_.LoadFileInto(memo, path);
    }
    /// Runs the handler of a change of the Makefile text; an error raises.
    void OrgMakefileMemoChange() const { form_.OrgMakefileMemoChange(); }
    /// Runs the handler of "Generate"; an error raises.
    void GenerateMakefileButtonClick() const { form_.GenerateMakefileButtonClick(); }

private:
    TForm1& form_;
};
