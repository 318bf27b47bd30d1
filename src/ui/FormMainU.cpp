#include "FormMainU.h"
#include "ui_FormMainU.h"

#include "AboutText.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "FileIO.h"
#include "FocusKeys.h"
#include "Fonts.h"
#include "InputError.h"
#include "MakefileReader.h"
#include "MemoText.h"
#include "OverlayMapForm.h"
#include "Request.h"
#include "ShowAlgoFormU.h"
#include "TextFile.h"
#include "Version.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStringEncoder>
#include <QStyle>

namespace {

/// Moves `right` (and with it the widgets in `followers`) to the right until it stands at
/// least `gap` pixels after the x position `leftEnd`.
void KeepRightOf(int leftEnd, QWidget* right, int gap, const QList<QWidget*>& followers = {}) {
    const int shift = leftEnd + gap - right->x();
    if (shift <= 0)
        return;
    for (QWidget* widget : QList<QWidget*>{right} + followers)
        widget->move(widget->x() + shift, widget->y());
}

/// Moves `right` (and with it the widgets in `followers`) to the right until it stands at
/// least `gap` pixels after `left`.
void KeepRightOf(const QWidget* left, QWidget* right, int gap,
                 const QList<QWidget*>& followers = {}) {
    KeepRightOf(left->geometry().right() + 1, right, gap, followers);
}

/// Where the text of `label` ends, without the blanks after it: a label's blank at the end
/// is room before its neighbour, not text to keep clear of.
int TextEnd(const QLabel* label) {
    QString text = label->text();
    while (text.endsWith(u' '))
        text.chop(1);
    return label->x() + label->contentsMargins().left() +
           label->fontMetrics().horizontalAdvance(text);
}

/// The width that shows the text of `button` with the frame and margins that its style draws
/// around it. The style's own size hint is no help: it never goes below 80 pixels.
int TextWidth(const QPushButton* button) {
    const QStyle* style = button->style();
    const int indicator =
        button->autoDefault()
            ? 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button)
            : 0;
    return button->fontMetrics().horizontalAdvance(button->text()) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + indicator;
}

/// The 8-bit encoding of a saved result: the ANSI code page on Windows, ISO 8859-1 elsewhere;
/// both write "?" for a character they lack.
QStringConverter::Encoding SaveEncoding() {
#ifdef Q_OS_WIN
    return QStringConverter::System;
#else
    return QStringConverter::Latin1;
#endif
}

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
    setFixedSize(1007, 620);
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
    // The layout is drawn for "MS Sans Serif" 8 pt. With a wider font the labels take the size
    // of their text, buttons grow to theirs, and what stands to their right makes room; where
    // that is not enough, the font gets smaller in half points until nothing overlaps.
    for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!widget->isWindow())
            DesignGeometry.insert(widget, widget->geometry());

    QFont font = WindowFont();
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): each step of 0.5 is exact.
    for (qreal points = font.pointSizeF(); points >= 6; points -= 0.5) {
        for (auto it = DesignGeometry.cbegin(); it != DesignGeometry.cend(); ++it)
            it.key()->setGeometry(it.value());
        font.setPointSizeF(points);
        setFont(font);
        FitToText();
        if (Overlaps().isEmpty())
            return;
    }
}

void TForm1::FitToText() {
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const int width = qMax(button->width(), TextWidth(button));
        // The paste buttons end where their text area ends.
        const bool growLeft = button == ui->OrgMakePasteButton || button == ui->SizeOPasteButton;
        button->setGeometry(growLeft ? button->geometry().right() + 1 - width : button->x(),
                            button->y(), width, button->height());
    }
    // Room for five digits, more than any enlargement of a base of at most 57344 bytes needs;
    // a longer text scrolls.
    QLineEdit* enlargement = ui->UnixOEnlargementEdit;
    enlargement->resize(
        qMax(enlargement->width(),
             enlargement->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8),
        enlargement->height());
    // The information line stands just under the result; a taller font must not hide it.
    ui->ResultMemoInfoLabel->move(
        ui->ResultMemoInfoLabel->x(),
        qMax(ui->ResultMemoInfoLabel->y(), ui->ResultMemo->geometry().bottom() + 2));
    KeepRightOf(ui->Label3, ui->Label4, 8);
    KeepRightOf(TextEnd(ui->Label7), enlargement, 0, {ui->GenerateMakefileButton});
    // The label's blank at the end lies under the field, where the label ends.
    ui->Label7->resize(qMin(ui->Label7->width(), enlargement->x() - ui->Label7->x()),
                       ui->Label7->height());
    KeepRightOf(enlargement, ui->GenerateMakefileButton, 6);
    // "Fewest moves" stands under "Generate", in the row of the result's heading, where the
    // window has room to its right; in the row of "Generate" a wider font would push it out
    // of the window, and the window would take a smaller font for that alone.
    QCheckBox* fewestMoves = ui->FewestMovesCheckBox;
    fewestMoves->resize(fewestMoves->sizeHint());
    fewestMoves->move(ui->GenerateMakefileButton->x(),
                      ui->Label4->y() + (ui->Label4->height() - fewestMoves->height()) / 2);
    KeepRightOf(ui->Label4, fewestMoves, 8);
    KeepRightOf(ui->CopyResultToCLipboardButton, ui->SaveResultButton, 8, {ui->ShowAlgoButton});
    KeepRightOf(ui->SaveResultButton, ui->ShowAlgoButton, 8);
}

QStringList TForm1::Overlaps() const {
    QStringList overlaps;
    const QRect client(0, 0, width(), height());
    const QList<QWidget*> widgets = DesignGeometry.keys();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QWidget* one = widgets[i];
        if (!client.contains(one->geometry()))
            overlaps.append(one->objectName());
        for (qsizetype j = i + 1; j < widgets.size(); ++j) {
            const QWidget* other = widgets[j];
            // The drawn layout lets a few neighbours touch; only new overlaps count.
            if (one->geometry().intersects(other->geometry()) &&
                !DesignGeometry.value(widgets[i]).intersects(DesignGeometry.value(widgets[j])))
                overlaps.append(one->objectName() + u'/' + other->objectName());
        }
    }
    return overlaps;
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
    memo->viewport()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    QPlainTextEdit* memo = watched == ui->OrgMakefileMemo->viewport() ? ui->OrgMakefileMemo
                           : watched == ui->SizeOMemo->viewport()     ? ui->SizeOMemo
                                                                      : nullptr;
    const bool dragging = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!memo || (!dragging && event->type() != QEvent::Drop))
        return QWidget::eventFilter(watched, event);
    // A dropped file replaces the text; any other drop is the text area's own business.
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->hasUrls() ? drop->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return QWidget::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        RunShowingErrors([&] { LoadFileInto(memo, urls.constFirst().toLocalFile()); });
    return true;
}

void TForm1::OpenFileInto(QPlainTextEdit* memo) {
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        LoadFileInto(memo, OpenDialog1->selectedFiles().constFirst());
}

void TForm1::LoadFileInto(QPlainTextEdit* memo, const QString& path) {
    SetMemoText(memo, ReadTextFile(path));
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
    SetMemoText(ui->OrgMakefileMemo, QApplication::clipboard()->text());
}

void TForm1::SizeOPasteButtonClick() {
    SetMemoText(ui->SizeOMemo, QApplication::clipboard()->text());
}

void TForm1::GenerateMakefileButtonClick() {
    TRequest request;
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
            throw TErrorWithHint(failure, FewestMovesHintText(*failure.HintMoves));
        throw;
    }
    ShowResult(result.Generate.Lines);

    ui->ResultMemoInfoLabel->setText(ResultInformation(*KernelMakefile, result));
    ui->ResultMemoInfoLabel->adjustSize();

    LastMap = BuildOverlayMap(result.Summary);
    if (OverlayMapForm)
        OverlayMapForm->ShowMap(*LastMap);
}

void TForm1::ShowResult(const TextLines& makefileLines) {
    ui->ResultMemo->setPlainText(QString::fromUtf16(kPasteCommand) + u'\n' +
                                 JoinLines(makefileLines, u"\n"));
}

void TForm1::CopyResultToCLipboardButtonClick() {
    QApplication::clipboard()->setText(WithLineBreaks(MemoText(ui->ResultMemo), u"\r\n"));
}

void TForm1::SaveResultButtonClick() {
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString path = QFileInfo(SaveDialog1->selectedFiles().constFirst()).absoluteFilePath();
    SaveDialog1->selectFile(path);

    QStringEncoder encoder(SaveEncoding());
    const QByteArray bytes = encoder(WithLineBreaks(MemoText(ui->ResultMemo), u"\r\n"));

    // A failed save never destroys the file it was to replace.
    const TFileResult result = WriteWholeFile(QFile::encodeName(path), bytes);
    if (result.Outcome == TFileResult::CannotOpen)
        RaiseError(u"Datei \"%s\" kann nicht erstellt werden. %s",
                   {QDir::toNativeSeparators(path), result.Reason});
    // The message stays the platform's own; the system's reason ("File too large") goes under
    // it.
    if (!result)
        throw TErrorWithHint(Exception(QStringLiteral("Stream-Schreibfehler")), result.Reason);
}

void TForm1::ShowAlgoButtonClick() {
    if (ShowAlgoForm)
        ShowAlgoForm->exec();
}
