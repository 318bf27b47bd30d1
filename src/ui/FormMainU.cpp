#include "FormMainU.h"
#include "ui_FormMainU.h"

#include "AboutText.h"
#include "Capture.h"
#include "CapturePaste.h"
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
#include <QStyle>

#include <chrono>

namespace {

/// While it lives, the mouse pointer shows that the program is busy.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    ui->UnixOEnlargementEdit->setText(QString::number(kDefaultEnlargement));
    SetUpFrame();
    SetUpTextAreas();
    KeepTextsVisible();
    CreateDialogs();
    ConnectHandlers();
    OfferOpeningFiles();
    RunShowingErrors([this] { FormCreate(); });
}

TForm1::~TForm1() {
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
    });
}

void TForm1::FitToScreen(const QRect& available) {
    const QSize drawn = ui->Surface->size();
    const QSize room = available.size().shrunkBy(FrameMargins(this));
    const bool fits = drawn.width() <= room.width() && drawn.height() <= room.height();
    if (!isVisible())
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, fits);
    if (fits) {
        setFixedSize(drawn);
        return;
    }
    // The screen is too small for the drawn layout at this font (a high dots-per-inch setting
    // scales the whole window): the window takes what the screen has and scrolls the rest.
    setMinimumSize(drawn.boundedTo(QSize(320, 240)));
    setMaximumSize(drawn);
    resize(drawn.boundedTo(room));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The window may open on another screen than the one it was built for; now its frame is
    // known too.
    const QRect available = screen()->availableGeometry();
    FitToScreen(available);
    if (!FitWithin(frameGeometry(), available).contains(frameGeometry()))
        PlaceOnScreenOf(this, this, false);
}

void TForm1::SetUpTextAreas() {
    const QFont memoFont = MemoFont();
    for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo, ui->ResultMemo}) {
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
}

void TForm1::OfferOpeningFiles() {
    for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo})
        OfferOpening(memo);
    auto* open = new QAction(this);
    open->setShortcut(QKeySequence::Open);
    addAction(open);
    connect(open, &QAction::triggered, this, [this] {
        RunShowingErrors([this] {
            for (QPlainTextEdit* memo : {ui->OrgMakefileMemo, ui->SizeOMemo})
                if (memo->hasFocus())
                    OpenFileInto(memo);
        });
    });
}

void TForm1::KeepTextsVisible() {
    Layout = std::make_unique<TFormMainLayout>(ui->Surface, *ui);
    Layout->FitToFont(WindowFont());
}

void TForm1::OfferOpening(QPlainTextEdit* memo) {
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](QPoint position) {
        std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
        menu->addSeparator();
        QAction* open = menu->addAction(QStringLiteral("Open..."));
        open->setShortcut(QKeySequence::Open);
        connect(open, &QAction::triggered, this,
                [this, memo] { RunShowingErrors([this, memo] { OpenFileInto(memo); }); });
        menu->exec(memo->viewport()->mapToGlobal(position));
    });
    memo->viewport()->installEventFilter(new TFileDropFilter(
        [this, memo](const QString& path) { RunShowingErrors([&] { LoadFileInto(memo, path); }); },
        memo));
    memo->installEventFilter(new TCapturePasteFilter(
        [this](const QString& text) {
            bool taken = false;
            RunShowingErrors([&] { taken = PutCapture(text); });
            return taken;
        },
        memo));
}

bool TForm1::PutCapture(const QString& text) {
    const std::optional<TCapture> capture = SplitCapture(SplitLines(text));
    if (!capture)
        return false;
    // Each area takes its part as one change that its own Undo takes back.
    SetMemoText(ui->OrgMakefileMemo, JoinLines(capture->MakefileLines, u"\n"));
    SetMemoText(ui->SizeOMemo, JoinLines(capture->ListingLines, u"\n"));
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
    PutText(memo, ReadTextFile(path));
}

void TForm1::ShowOverlayMapButtonClick() {
    const bool first = !OverlayMapForm;
    if (first) {
        OverlayMapForm = new TOverlayMapForm(this);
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
    request.EnlargementText = ui->UnixOEnlargementEdit->text();
    if (ui->FewestMovesCheckBox->isChecked())
        request.Pack.Strategy = TPackStrategy::FewestMoves;
    // The search may take up to its time limit.
    const BusyCursor busy;

    TRequestResult result;
    try {
        result = RunRequest(*KernelMakefile, request);
    } catch (const TPackingFailure& failure) {
        // Where the rules fail, a short search on the same texts tells whether ticking
        // "Fewest moves" would help.
        if (failure.HintMoves)
            throw Exception(failure.Message(), FewestMovesHintText(*failure.HintMoves));
        throw;
    }
    // Every form now, while the model is the packed one: the choice may change later.
    LastForms.clear();
    for (const TPasteForm form : {TPasteForm::Plain, TPasteForm::Checked, TPasteForm::Changes}) {
        TShownForm shown;
        try {
            shown.Lines =
                PasteLines(form, result.Generate.Lines, *KernelMakefile, request.MakefileLines);
        } catch (const Exception& error) {
            shown.Failure = error.Message();
        }
        try {
            shown.Information = ResultInformation(*KernelMakefile, result, shown.Lines.size());
        } catch (const Exception& error) {
            shown.InformationFailure = error.Message();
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
        throw Exception(shown.Failure);
    // As every other replacement of a text, one that Undo takes back.
    SetMemoText(ui->ResultMemo, JoinLines(shown.Lines, u"\n"));
    // Where there is a result, there is a choice of its form.
    ui->PasteFormComboBox->setVisible(true);
    if (!shown.InformationFailure.isEmpty())
        throw Exception(shown.InformationFailure);
    Layout->ShowInformation(shown.Information);
}

void TForm1::PasteFormComboBoxChange() {
    ShowResult();
}

void TForm1::ShowResultState(const TPackSummary& summary) {
    const QStyle::StandardPixmap icon =
        KernelRefuses(summary.Warnings) ? QStyle::SP_MessageBoxCritical
        : !summary.Warnings.empty()     ? QStyle::SP_MessageBoxWarning
                                        : QStyle::SP_MessageBoxInformation;
    Layout->ShowState(ResultStateText(summary), style()->standardIcon(icon));
}

void TForm1::CopyResultToCLipboardButtonClick() {
    QApplication::clipboard()->setText(WithLineBreaks(MemoText(ui->ResultMemo), kHostLineEnd));
}

void TForm1::SaveResultButtonClick() {
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString path = QFileInfo(SaveDialog1->selectedFiles().constFirst()).absoluteFilePath();
    SaveDialog1->selectFile(path);

    const QByteArray bytes =
        EncodeForSaving(WithLineBreaks(MemoText(ui->ResultMemo), kHostLineEnd));

    // A failed save never destroys the file it was to replace.
    const TFileResult result = WriteWholeFile(QFile::encodeName(path), bytes);
    if (result.Outcome == TFileResult::CannotOpen)
        RaiseError(kCannotCreateFile, {QDir::toNativeSeparators(path), result.Reason});
    // The message stays the platform's own; the system's reason ("File too large") goes under
    // it.
    if (!result)
        throw Exception(QString::fromUtf16(kStreamWriteError), result.Reason);
}

void TForm1::ShowAlgoButtonClick() {
    if (ShowAlgoForm)
        ShowAlgoForm->exec();
}
