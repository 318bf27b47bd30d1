#include "FormMainU.h"
#include "ui_FormMainU.h"

#include "AboutText.h"
#include "Capture.h"
#include "CapturePaste.h"
#include "EngineStrings.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "FileDrop.h"
#include "FileIO.h"
#include "FocusKeys.h"
#include "Fonts.h"
#include "InputError.h"
#include "MakefileReader.h"
#include "MemoText.h"
#include "OverlayMapForm.h"
#include "PasteForms.h"
#include "Request.h"
#include "ShowAlgoFormU.h"
#include "TextFile.h"
#include "Version.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>

#include <chrono>
#include <cmath>

namespace {

/// While it lives, the mouse pointer shows that the program is busy.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each push here needs exactly one pop. The
    // destructor does it on every way out of the scope, a thrown exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would pop a second time for a single push.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

/// Shows `widget` in the colours of disabled text, with a tooltip that says why, while
/// `outdated`; else as before.
void MarkOutdated(QWidget* widget, bool outdated) {
    if (!outdated) {
        widget->setPalette(QPalette());
        widget->setToolTip(QString());
        return;
    }
    QPalette palette = widget->palette();
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, grey);
    widget->setPalette(palette);
    widget->setToolTip(FromEngine(kOutdatedMark));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    ui->UnixOEnlargementEdit->setText(QString::number(kDefaultEnlargement));
    SetUpTextAreas();
    KeepTextsVisible();
    SetUpFrame();
    CreateDialogs();
    ConnectHandlers();
    OfferOpeningFiles();
    RunShowingErrors([this] { FormCreate(); });
}

TForm1::~TForm1() {
    // The components go before the window does; the focus that leaves them is no more its
    // business.
    disconnect(qApp, nullptr, this, nullptr);
    RunShowingErrors([this] { FormDestroy(); });
}

void TForm1::SetUpFrame() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    FitToScreen(screen()->availableGeometry());
    // A control that takes the focus scrolls into view where the window scrolls.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ui->Surface->isAncestorOf(now))
            ui->SurfaceArea->ensureWidgetVisible(now);
        // The badge is flat, and a flat button shows no focus; with the focus it stands out as a
        // button.
        ui->ResultStateButton->setFlat(!now || now != ui->ResultStateButton);
    });
}

void TForm1::FitToScreen(const QRect& available) {
    const QSize drawn = ui->Surface->size();
    QMargins frame = FrameMargins(this);
    // At a scale such as 1.5 the frame's logical size is rounded and may be a device pixel short.
    if (devicePixelRatioF() != std::floor(devicePixelRatioF()))
        frame += QMargins(1, 1, 1, 1);
    const QSize room = available.size().shrunkBy(frame);
    const bool fits = drawn.width() <= room.width() && drawn.height() <= room.height();
    if (!isVisible())
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, fits);
    if (fits) {
        setFixedSize(drawn);
        return;
    }
    // The screen is too small for the drawn layout at this font (a high dots-per-inch setting
    // scales the whole window): the window takes what the screen has and scrolls the rest. The
    // scroll bar of one direction takes room from the other, which the window gives back where
    // the screen has it, so that a window too tall for the screen need not scroll across too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->SurfaceArea);
    const bool down = drawn.height() > room.height();
    const bool across = drawn.width() + (down ? bar : 0) > room.width();
    const QSize largest = drawn + QSize(down || across ? bar : 0, across ? bar : 0);
    setMinimumSize(drawn.boundedTo(QSize(320, 240)));
    setMaximumSize(largest);
    resize(largest.boundedTo(room));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The window may open on another screen than the one it was built for.
    KeepOnScreen();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager frames the window some time after its first showing, and places it as
    // it likes; once the frame is known, the window is fitted again, frame and all.
    if (!shownOnce_ || framed_ || frameGeometry() == geometry())
        return;
    framed_ = true;
    KeepOnScreen();
}

void TForm1::KeepOnScreen() {
    const QRect available = screen()->availableGeometry();
    FitToScreen(available);
    if (!FitWithin(frameGeometry(), available).contains(frameGeometry()))
        PlaceOnScreenOf(this, this, false);
}

void TForm1::SetUpTextAreas() {
    const QFont memoFont = MemoFont();
    for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo, ui->ResultMemo}) {
        // Tab stops are distances in pixels, so eight columns depend on the font, which is
        // therefore set first.
        memo->setFont(memoFont);
        SetEightColumnTabs(memo);
    }
    // Tab inserts a tab there, so leaving an area takes Ctrl+Tab.
    LetCtrlTabMoveFocus(this);
    ui->Memo1->setPlainText(ProgramAboutText());
}

void TForm1::CreateDialogs() {
    SaveDialog1 = NewFileDialog(this, QStringLiteral("save resulting Makefile"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->selectFile(QStringLiteral("Makefile"));
    HideFileTypes(SaveDialog1);

    OpenDialog1 = NewFileDialog(this, QStringLiteral("open text file"));
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // This mode yields one existing file, which is why OpenFileInto reads just the first selected
    // path.
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
}

void TForm1::ConnectHandlers() {
    connect(ui->OrgMakefileMemo, &QPlainTextEdit::textChanged, this,
            Guarded(this, &TForm1::OrgMakefileMemoChange));
    connect(ui->OrgMakePasteButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::OrgMakePasteButtonClick));
    connect(ui->SizeOPasteButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::SizeOPasteButtonClick));
    connect(ui->GenerateMakefileButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::GenerateMakefileButtonClick));
    connect(ui->CopyResultToCLipboardButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::CopyResultToCLipboardButtonClick));
    connect(ui->SaveResultButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::SaveResultButtonClick));
    connect(ui->ShowAlgoButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::ShowAlgoButtonClick));
    connect(ui->ShowOverlayMapButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::ShowOverlayMapButtonClick));
    connect(ui->ResultStateButton, &QPushButton::clicked, this,
            Guarded(this, &TForm1::ShowOverlayMapButtonClick));
    connect(ui->PasteFormComboBox, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TForm1::PasteFormComboBoxChange));
    connect(ui->ResultMemo, &QPlainTextEdit::textChanged, this, &TForm1::ResultMemoChange);
    // Enter in the enlargement box asks for the result, as the next step is; no button is the
    // window's default.
    connect(ui->UnixOEnlargementEdit, &QLineEdit::returnPressed, ui->GenerateMakefileButton,
            &QPushButton::click);
}

void TForm1::OfferOpeningFiles() {
    for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo})
        OfferOpening(memo);
    auto* open = new QAction(this);
    open->setShortcut(QKeySequence::Open);
    addAction(open);
    connect(open, &QAction::triggered, this, [this] {
        RunShowingErrors([this] {
            // The shortcut belongs to the whole window, so the focus decides which area receives
            // the file. With the focus anywhere else, nothing opens.
            for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo})
                if (memo->hasFocus())
                    OpenFileInto(memo);
        });
    });
}

void TForm1::KeepTextsVisible() {
    Layout = std::make_unique<TFormMainLayout>(ui->Surface, *ui);
    // Where the desktop asks for larger text, the whole drawn layout grows with it.
    Layout->Scale(DesktopFontScale());
    Layout->FitToFont(WindowFont());
}

void TForm1::OfferOpening(QPlainTextEdit* memo) {
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](QPoint position) {
        // Qt hands the standard menu to the caller, who must delete it. exec blocks until the menu
        // closes, so the menu outlives the choice made in it.
        std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
        menu->addSeparator();
        QAction* open = menu->addAction(QStringLiteral("Open..."));
        open->setShortcut(QKeySequence::Open);
        connect(open, &QAction::triggered, this,
                [this, memo] { RunShowingErrors([this, memo] { OpenFileInto(memo); }); });
        // For a scrolling text area the requested position is relative to the viewport, not to the
        // widget with its frame.
        menu->exec(memo->viewport()->mapToGlobal(position));
    });
    // Drops arrive at the viewport, whereas keys go to the text area itself, hence the two
    // different objects that get a filter.
    memo->viewport()->installEventFilter(new TFileDropFilter(
        [this, memo](const QString& path) { RunShowingErrors([&] { LoadFileInto(memo, path); }); },
        memo));
    memo->installEventFilter(new TCapturePasteFilter(
        [this](const QString& text) {
            // Stays false both when the text is no capture and when PutCapture throws.
            bool taken = false;
            RunShowingErrors([&] { taken = PutCapture(text); });
            return taken;
        },
        memo));
}

bool TForm1::PutCapture(const QString& text) {
    const std::optional<TCapture> capture = SplitCapture(SplitLines(ToEngine(text)));
    if (!capture)
        return false;
    // Each area takes its part as one change that its own Undo takes back.
    SetMemoText(ui->OrgMakefileMemo, FromEngine(JoinLines(capture->MakefileLines, "\n")));
    SetMemoText(ui->SizeOMemo, FromEngine(JoinLines(capture->ListingLines, "\n")));
    CaptureDoubts = {MemoText(ui->OrgMakefileMemo), MemoText(ui->SizeOMemo), capture->Doubts};
    return true;
}

void TForm1::PutText(QPlainTextEdit* memo, const QString& text) {
    if (!PutCapture(text))
        SetMemoText(memo, text);
}

void TForm1::OpenFileInto(QPlainTextEdit* memo) {
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        LoadFileInto(memo, OpenDialog1->selectedFiles().constFirst());
}

void TForm1::LoadFileInto(QPlainTextEdit* memo, const QString& path) {
    // The file is read before the area changes, so a read that throws leaves the old text in
    // place.
    PutText(memo, ReadTextFile(path));
}

void TForm1::ShowOverlayMapButtonClick() {
    const bool first = !OverlayMapForm;
    if (first) {
        OverlayMapForm = new TOverlayMapForm(this);
        // A result generated before this window existed is waiting in LastMap; later ones are
        // passed on by GenerateMakefileButtonClick.
        if (LastMap)
            OverlayMapForm->ShowMap(*LastMap);
    }
    // It opens wholly on this window's screen: over this window the first time, and where
    // the user left it later, as far as that is on the screen.
    if (!OverlayMapForm->isVisible())
        PlaceOnScreenOf(OverlayMapForm, this, first);
    OverlayMapForm->show();
    OverlayMapForm->raise();
    OverlayMapForm->activateWindow();
}

void TForm1::FormCreate() {
    KernelMakefile = std::make_unique<TMakefile>();
    setWindowTitle(
        QStringLiteral("Ovlpack %1 - pack overlays in Makefile for 2.11BSD kernel on PDP-11")
            .arg(QStringLiteral(OVLPACK_VERSION)));
}

void TForm1::FormDestroy() {
    KernelMakefile.reset();
}

void TForm1::OrgMakefileMemoChange() {
    // Parsing overwrites the model, including what a run of the packer left in it. Anything that
    // needs the packed state must be taken before the next edit.
    ParseMakefile(*KernelMakefile, MemoLines(ui->OrgMakefileMemo));
}

void TForm1::OrgMakePasteButtonClick() {
    PutText(ui->OrgMakefileMemo, QApplication::clipboard()->text());
}

void TForm1::SizeOPasteButtonClick() {
    PutText(ui->SizeOMemo, QApplication::clipboard()->text());
}

void TForm1::GenerateMakefileButtonClick() {
    TRequest request;
    // The time limit covers the whole request, as in the batch command.
    request.Pack.Started = std::chrono::steady_clock::now();
    request.MakefileLines = MemoLines(ui->OrgMakefileMemo);
    request.ListingLines = MemoLines(ui->SizeOMemo);
    request.EnlargementText = ToEngine(ui->UnixOEnlargementEdit->text());
    if (MemoText(ui->OrgMakefileMemo) == CaptureDoubts.MakefileText &&
        MemoText(ui->SizeOMemo) == CaptureDoubts.ListingText)
        request.CaptureDoubts = CaptureDoubts.Doubts;
    if (ui->FewestMovesCheckBox->isChecked())
        request.Pack.Strategy = TPackStrategy::FewestMoves;
    // The search may take up to its time limit.
    const BusyCursor busy;
    // Until each part is replaced, what the window shows of the last result belongs to an
    // earlier input; where this request fails, it stays marked so.
    if (!LastForms.empty())
        MarkResultOutdated();
    LastForms.clear();

    TRequestResult result;
    try {
        result = RunRequest(*KernelMakefile, request);
    } catch (const TPackingFailure& failure) {
        // Where the rules fail, a short search on the same texts tells whether ticking
        // "Fewest moves" would help.
        throw Exception(failure.Message(), PackingFailureHint(failure));
    }
    // Every form now, while the model is the packed one: the choice may change later.
    for (const TPasteForm form : {TPasteForm::Plain, TPasteForm::Checked, TPasteForm::Changes}) {
        TShownForm shown;
        try {
            shown.Lines =
                PasteLines(form, result.Generate.Lines, *KernelMakefile, request.MakefileLines);
            shown.Text = FromEngine(JoinLines(shown.Lines, "\n"));
        } catch (const Exception& error) {
            shown.Failure = FromEngine(error.Message());
        }
        try {
            shown.Information =
                FromEngine(ResultInformation(*KernelMakefile, result, std::ssize(shown.Lines)));
        } catch (const Exception& error) {
            shown.InformationFailure = FromEngine(error.Message());
        }
        LastForms.push_back(std::move(shown));
    }
    ShowResult();
    ShowResultState(result.Summary);

    LastMap = BuildOverlayMap(result.Summary);
    if (OverlayMapForm)
        OverlayMapForm->ShowMap(*LastMap);
}

void TForm1::ShowResult() {
    const std::size_t form = std::size_t(qMax(0, ui->PasteFormComboBox->currentIndex()));
    if (form >= LastForms.size())
        return;
    const TShownForm& shown = LastForms[form];
    if (!shown.Failure.isEmpty())
        throw Exception(ToEngine(shown.Failure));
    // As every other replacement of a text, one that Undo takes back.
    SetMemoText(ui->ResultMemo, shown.Text);
    MarkOutdated(ui->ResultMemo, false);
    if (!shown.InformationFailure.isEmpty())
        throw Exception(ToEngine(shown.InformationFailure));
    Layout->ShowInformation(shown.Information);
    MarkOutdated(ui->ResultMemoInfoLabel, false);
}

void TForm1::ResultMemoChange() {
    // Undo and Redo in the result bring back the text of another form: the choice follows.
    const QString text = MemoText(ui->ResultMemo);
    QComboBox* choice = ui->PasteFormComboBox;
    for (std::size_t form = 0; form < LastForms.size(); ++form) {
        const TShownForm& shown = LastForms[form];
        if (!shown.Failure.isEmpty() || shown.Text != text)
            continue;
        if (int(form) != choice->currentIndex()) {
            const QSignalBlocker quiet(choice);
            choice->setCurrentIndex(int(form));
            if (shown.InformationFailure.isEmpty())
                Layout->ShowInformation(shown.Information);
        }
        return;
    }
}

void TForm1::MarkResultOutdated() {
    MarkOutdated(ui->ResultMemo, true);
    MarkOutdated(ui->ResultMemoInfoLabel, true);
    Layout->ShowState(FromEngine(kOutdatedStateText), FromEngine(kOutdatedStateToolTip),
                      style()->standardIcon(QStyle::SP_MessageBoxCritical));
}

void TForm1::PasteFormComboBoxChange() {
    ShowResult();
}

void TForm1::ShowResultState(const TPackSummary& summary) {
    const TResultLevel level = ResultLevel(summary);
    const QStyle::StandardPixmap icon =
        level == TResultLevel::Refused    ? QStyle::SP_MessageBoxCritical
        : level == TResultLevel::Warnings ? QStyle::SP_MessageBoxWarning
                                          : QStyle::SP_MessageBoxInformation;
    Layout->ShowState(FromEngine(ResultStateText(summary)), FromEngine(ResultStateToolTip(summary)),
                      style()->standardIcon(icon));
}

void TForm1::CopyResultToCLipboardButtonClick() {
    QApplication::clipboard()->setText(WithLineBreaks(MemoText(ui->ResultMemo), kHostLineEnd));
}

void TForm1::SaveResultButtonClick() {
    SaveDialog1->selectFile(ProposedSaveFile());
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString path = QFileInfo(SaveDialog1->selectedFiles().constFirst()).absoluteFilePath();
    SaveDialog1->selectFile(path);
    SavedFiles[PasteFormIndex()] = path;

    const QByteArray bytes =
        EncodeForSaving(WithLineBreaks(MemoText(ui->ResultMemo), kHostLineEnd));

    // A failed save never destroys the file it was to replace.
    const TFileResult result =
        WriteWholeFile(QFile::encodeName(path).toStdString(), bytes.toStdString());
    const QString reason = QString::fromLocal8Bit(result.Reason);
    if (result.Outcome == TFileResult::CannotOpen)
        RaiseError(kCannotCreateFile, {ToEngine(QDir::toNativeSeparators(path)), ToEngine(reason)});
    // The message stays the platform's own; the system's reason ("File too large") goes under
    // it.
    if (!result)
        throw Exception(kStreamWriteError, ToEngine(reason));
}

std::size_t TForm1::PasteFormIndex() const {
    return std::size_t(qBound(0, ui->PasteFormComboBox->currentIndex(), int(kPasteForms - 1)));
}

QString TForm1::ProposedSaveFile() const {
    const std::size_t form = PasteFormIndex();
    if (!SavedFiles[form].isEmpty())
        return SavedFiles[form];
    // A paste script is no Makefile: each form has a name of its own, in the folder of the last
    // file saved.
    static const char16_t* const names[kPasteForms] = {u"Makefile", u"ovlpack-paste.sh",
                                                       u"ovlpack-changes.sh"};
    QString name = QString::fromUtf16(names[form]);
    for (const QString& saved : SavedFiles)
        if (!saved.isEmpty())
            return QFileInfo(saved).dir().filePath(name);
    return name;
}

void TForm1::ShowAlgoButtonClick() {
    // exec is modal: this window takes no input until the form closes.
    if (ShowAlgoForm)
        ShowAlgoForm->exec();
}
