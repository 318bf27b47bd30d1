#include "AboutText.h"
#include "Components.h"
#include "EngineStrings.h"
#include "ErrorBox.h"
#include "FormMainU.h"
#include "MemoText.h"
#include "MessageOf.h"
#include "ModalHelper.h"
#include "OffscreenScreen.h"
#include "OverlayMapForm.h"
#include "ProgramRun.h"
#include "QtMessageOf.h"
#include "QtTestFiles.h"
#include "ShowAlgoFormU.h"
#include "TestFiles.h"
#include "Version.h"

#include "Capture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <cerrno>
#include <cstring>

namespace {

/// A tiny kernel that packs without moving anything: BASE 3000 + CONF 100 + 4200.
const QString kSmallMakefile = QStringLiteral("CONF=\tc.o\nBASE=\tscb.o k.o\nKERNOBJ=\n");
/// `text` with the line ends that the window copies and saves on this system.
QByteArray HostLineEnds(QByteArray text) {
    return text.replace("\n", QString::fromUtf16(kHostLineEnd).toLatin1());
}

const QString kSmallListing = QStringLiteral("text data bss dec hex\n100 0 0 0 0 c.o\n"
                                             "1000 0 0 0 0 scb.o\n2000 0 0 0 0 k.o\n");

} // namespace

/// While it lives, the application's font is `font`: the window lays itself out in it.
struct TApplicationFont {
    // Create it before the window under test. Locals are destroyed in reverse order, so that
    // window is gone before the old font comes back and is not laid out a second time.
    explicit TApplicationFont(const QFont& font) { QApplication::setFont(font); }
    ~TApplicationFont() { QApplication::setFont(Former); }
    // A copy would set the old font back when the copy dies, while the original still promises the
    // new one.
    TApplicationFont(const TApplicationFont&) = delete;
    TApplicationFont& operator=(const TApplicationFont&) = delete;
    // The default initializer runs before the constructor's body, so this reads the font in force
    // before setFont replaces it. Moving the read into the body after setFont would save the new
    // font instead.
    QFont Former = QGuiApplication::font();
};

/// `family` in the system font's size: the window takes the family and keeps its size.
QFont SystemSized(const QString& family) {
    return QFont(family, QGuiApplication::font().pointSize());
}

/// The fonts that the window is tried in: the system's, a wider one, and where fontconfig has
/// it, a taller one (URW Bookman, whose lines are a fifth taller than DejaVu Sans's).
void AddFontRows() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("system") << QGuiApplication::font();
    QTest::newRow("wider") << SystemSized(QStringLiteral("DejaVu Serif"));
    if (QFontDatabase::hasFamily(QStringLiteral("URW Bookman")))
        QTest::newRow("taller") << SystemSized(QStringLiteral("URW Bookman"));
}

/// The folders that stand for the user's own while the window tests run, so that nothing
/// the tests do reaches the real ones and `storesNothing` sees whatever the program stores.
/// The configuration folder holds one planted settings file of the toolkit's file dialogs:
/// `Planted` as their last folder and history, and their list view.
struct TUserFolders {
    QString Home;
    QString Config;
    QString Data;
    QString Planted;
};

class FormMainTest : public QObject, private TComponents {
    Q_OBJECT

public:
    explicit FormMainTest(TUserFolders folders) : folders_(std::move(folders)) {}

private slots:
    // Qt Test finds these slots by name: init and cleanup run around each test function and each
    // of its data rows, and a slot ending in _data fills the table for the function with the same
    // name. The others run in the order declared here.
    void init();
    void cleanup();

    void startsEmptyWithVersionInCaption();
    void storesNothing();
    void keepsFixedFrameAndEveryTextVisible();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void keepsDrawnPlacesInEveryFont_data();
    void keepsDrawnPlacesInEveryFont();
    void tabOrderFollowsTheSteps();
    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void enterInTextAreasBreaksLinesAndClicksNothing();
    void ctrlTabLeavesTextAreas_data();
    void ctrlTabLeavesTextAreas();
    void tabsStopEveryEightColumns_data();
    void tabsStopEveryEightColumns();
    void pasteReadsMakefileOnceAndOnlyWhenChanged();
    void pasteSizeListingReadsNothing();
    void generateShowsWhatTheBatchCommandWrites_data();
    void generateShowsWhatTheBatchCommandWrites();
    void generateHintsAtFewestMoves();
    void generateErrors_data();
    void generateErrors();
    void refusedMakefileShowsAtEveryKeystroke();
    void longLinesReachReadersCut();
    void copyPutsResultWithHostLineEnds();
    void saveWritesHostLineEndsIn8BitEncoding();
    void saveProposesLastFileAndReplacesIt();
    void failedSaveLeavesOldFileWhole();
    void showAlgorithmOpensModallyAndKeepsState();
    void opensFileIntoArea();
    void openByTypedNameKeepsCtrlOWorking();
    void dropsFileOntoArea();
    void informationLineShowsItsWholeText_data();
    void informationLineShowsItsWholeText();
    void undoBringsBackWhatAReplacementTookAway_data();
    void undoBringsBackWhatAReplacementTookAway();
    void fitsTheScreenItOpensOn_data();
    void fitsTheScreenItOpensOn();
    void stateBadgeLeadsToTheMap();
    void captureFillsBothAreas_data();
    void captureFillsBothAreas();
    void captureDoubtsAreWarnings();
    void pasteFormShowsTheResultInTheChosenForm();
    void undoOfAFormChangeBringsBackTheChoice();
    void failedGenerateMarksTheEarlierResult();
    void badgeShowsItsWholeText_data();
    void badgeShowsItsWholeText();
    void everyControlIsNamed();

private:
    // Makes a new accessor for the current form_ at each call, so form_ must not be null. After
    // storesNothing has reset the window, it may not be called there any more.
    TForm1::TestAccess Inside() const { return TForm1::TestAccess(*form_); }
    void Paste(QPushButton* button, const QString& text);
    /// Clicks "Save result" and, in the save dialog, chooses `path` (empty: cancels).
    void SaveAs(const QString& path);

    // The same paths that main put into the environment. storesNothing compares the contents of
    // these folders with what main planted.
    const TUserFolders folders_;
    std::unique_ptr<TForm1> form_;
    // Built with a pointer to form_, so it has to be destroyed first. Declared after form_, it
    // also goes first when the members are destroyed in reverse order.
    std::unique_ptr<TShowAlgoForm> explanation_;
    // What the program reported during the current test, in order. Many tests end by asking that
    // it is empty, so an unexpected error fails them even where its text is not looked at.
    QList<TErrorBox> boxes_;
};

namespace {

/// The file dialogs' settings as the toolkit would have stored them, pointing at `folder`.
QByteArray PlantedDialogSettings(const QString& folder) {
    // main writes these bytes and storesNothing compares the file with a second call, so the
    // result may depend on nothing but the folder. The list view is planted because it differs
    // from the detailed view that an untouched dialog shows, which tells whether the settings were
    // read.
    const QByteArray url = QUrl::fromLocalFile(folder).toEncoded();
    return "[FileDialog]\nhistory=" + url + "\nlastVisited=" + url + "\nviewMode=List\n";
}

/// The names in `folder`, hidden ones included.
QStringList EntriesOf(const QString& folder) {
    // Without NoDotAndDotDot the list would hold "." and ".." and could not be empty. A folder
    // that does not exist also gives an empty list, which is why main creates the folders
    // beforehand.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The presenter is in place before the window is built, so an error raised during construction is
// recorded too. The dialog is also put into the global ShowAlgoForm, since the button that opens
// it is expected to show this very object. Waiting for exposure matters because later checks ask
// for visibility, places and focus.
void FormMainTest::init() {
    boxes_.clear();
    SetErrorBoxPresenter([this](const TErrorBox& box) { boxes_.append(box); });
    form_ = std::make_unique<TForm1>();
    SetWindow(form_.get());
    explanation_ = std::make_unique<TShowAlgoForm>(form_.get());
    ShowAlgoForm = explanation_.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Takes down in the reverse order of init: the global pointer first, so that it does not dangle,
// then the dialog, then the window it was built with. The presenter goes after them, because it
// captures this object and can still record an error while the windows are destroyed. Emptying the
// clipboard keeps one test's text from the next. Resetting pointers that storesNothing has already
// reset does nothing.
void FormMainTest::cleanup() {
    ShowAlgoForm = nullptr;
    explanation_.reset();
    form_.reset();
    SetErrorBoxPresenter({});
    QGuiApplication::clipboard()->clear();
}

// Goes through the real clipboard, as the user's copy does. click() emits its signal before it
// returns, so callers can check the areas at once; it needs no focus. The text stays on the
// clipboard until something replaces it or cleanup empties it.
void FormMainTest::Paste(QPushButton* button, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    button->click();
}

void FormMainTest::startsEmptyWithVersionInCaption() {
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Ovlpack " OVLPACK_VERSION " - pack overlays in Makefile for 2.11BSD "
                            "kernel on PDP-11"));
    QVERIFY(Memo("OrgMakefileMemo")->toPlainText().isEmpty());
    QVERIFY(Memo("SizeOMemo")->toPlainText().isEmpty());
    QVERIFY(Memo("ResultMemo")->toPlainText().isEmpty());
    QCOMPARE(Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit")->text(), QStringLiteral("4200"));
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), QStringLiteral("(no result)"));
    QVERIFY(Inside().KernelMakefile().Overlays.empty());
    QCOMPARE(Inside().KernelMakefile().Enlargement, 0);
    // Memo1 points to the README of the program that runs, here the one of the source tree.
    QCOMPARE(MemoText(Memo("Memo1")), ProgramAboutText());
    const QStringList about = FromEngine(MemoLines(Memo("Memo1")));
    QCOMPARE(QFileInfo(about.value(1)).canonicalFilePath(),
             QFileInfo(QStringLiteral(OVLPACK_EXAMPLES_DIR "/../README.md")).canonicalFilePath());
    // The contact line is there only with an address.
    QCOMPARE(about.size(), about.value(6).startsWith(QStringLiteral("Contact: ")) ? 8 : 7);
    QVERIFY(Memo("Memo1")->isReadOnly());
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::storesNothing() {
    // A dialog that read the planted settings would show their list view (it shows details
    // by default), and might open in the planted folder.
    QFileDialog::ViewMode view = QFileDialog::List;
    QString folder;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        view = dialog->viewMode();
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    Button("SaveResultButton")->click();
    QCOMPARE(view, QFileDialog::Detail);
    QVERIFY(folder != folders_.Planted);

    // A save, the overlay map window with its dialog, and the end as the program ends.
    QTemporaryDir dir;
    Memo("ResultMemo")->setPlainText(QStringLiteral("cat >Makefile\n"));
    SaveAs(dir.filePath(QStringLiteral("Makefile")));
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("Makefile"))), HostLineEnds("cat >Makefile\n"));
    Button("ShowOverlayMapButton")->click();
    form_->close();
    ShowAlgoForm = nullptr;
    explanation_.reset();
    form_.reset();

    QCOMPARE(EntriesOf(folders_.Config), QStringList{QStringLiteral("QtProject.conf")});
    QCOMPARE(ReadBytes(folders_.Config + QStringLiteral("/QtProject.conf")),
             PlantedDialogSettings(folders_.Planted));
    QCOMPARE(EntriesOf(folders_.Home), QStringList());
    QCOMPARE(EntriesOf(folders_.Data), QStringList());
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::keepsFixedFrameAndEveryTextVisible() {
    QCOMPARE(form_->size(), QSize(1007, 620));
    // Equal minimum and maximum sizes are what makes the frame fixed; the missing minimize and
    // maximize buttons go with it.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    QCOMPARE(Inside().Overlaps(), QStringList());
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
        // A blank at the end of a text need not show.
        const QString visible =
            label->text().replace(QRegularExpression(QStringLiteral(" +$")), QString());
        // Measures the text with the label's own font. Flags of 0 still honour line breaks, so a
        // label with several lines is measured by its widest one.
        const QSize text = label->fontMetrics().size(0, visible);
        QVERIFY2(label->width() >= text.width(), qPrintable(label->objectName()));
    }
    for (const QPushButton* button : form_->findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                 qPrintable(button->objectName()));
    // Memo1 is left out, as it is read-only text and not an area to edit. Without wrapping, a line
    // of the Makefile stays one line on the screen, and with both bars always on, the view inside
    // keeps its size however long the text gets.
    for (const QPlainTextEdit* memo :
         {Memo("OrgMakefileMemo"), Memo("SizeOMemo"), Memo("ResultMemo")}) {
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!memo->isReadOnly());
        // Columns of the size listing line up: every character is as wide as every other.
        QCOMPARE(memo->fontMetrics().horizontalAdvance(QStringLiteral("iiii")),
                 memo->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    }
}

void FormMainTest::everyTextShowsWhole_data() {
    AddFontRows();
}

void FormMainTest::everyTextShowsWhole() {
    QFETCH(QFont, font);
    // Set before the form is built, because the form lays itself out for the font it finds. The
    // window that init made is still there, but nothing below looks at it.
    const TApplicationFont applicationFont(font);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(TForm1::TestAccess(form).Overlaps(), QStringList());
    // Searches below "Surface" only, so labels elsewhere in the window do not count. The contents
    // rectangle is compared and not the widget's size, since a frame or margin takes room from the
    // text.
    for (const QLabel* label : Find<QWidget>(&form, "Surface")->findChildren<QLabel*>()) {
        // A blank at the end of a text need not show.
        const QString visible =
            label->text().replace(QRegularExpression(QStringLiteral(" +$")), QString());
        const QSize text = label->fontMetrics().size(0, visible);
        QVERIFY2(label->contentsRect().width() >= text.width() &&
                     label->contentsRect().height() >= text.height(),
                 qPrintable(label->objectName()));
    }
    // Every line of Memo1, the last one with text included, within the area's view.
    const QPlainTextEdit* about = Find<QPlainTextEdit>(&form, "Memo1");
    QTextCursor cursor(about->document());
    const QRect view = about->viewport()->rect();
    for (QTextBlock block = about->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        // A block's length counts its line end, so one less is the position after the last
        // character. A block "abc" at position 10 has length 4, and the cursor goes to 10 + 4 - 1
        // = 13.
        cursor.setPosition(block.position() + block.length() - 1);
        // The rectangle is in the viewport's coordinates. A line that could be seen only by
        // scrolling therefore lies outside the view and fails, which is how text too tall for the
        // area is found.
        const QRect end = about->cursorRect(cursor);
        QVERIFY2(end.bottom() <= view.bottom() && end.left() <= view.right(),
                 qPrintable(block.text()));
    }
}

void FormMainTest::keepsDrawnPlacesInEveryFont_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("drawnPlaces");
    QTest::addColumn<bool>("keepsSize");
    const QFont system = QGuiApplication::font();
    // As narrow as the font that the window is drawn for: the question before the
    // enlargement ends a blank before the field.
    QFont narrow = system;
    narrow.setLetterSpacing(QFont::PercentageSpacing, 85);
    // Wider: the question runs past the field's place and pushes it and "Generate" on.
    QFont wider = SystemSized(QStringLiteral("DejaVu Serif"));
    wider.setLetterSpacing(QFont::PercentageSpacing, 90);
    QTest::newRow("narrow") << narrow << true << true;
    QTest::newRow("wider") << wider << false << true;
    // Here the first heading and its paste button need a smaller font.
    QTest::newRow("system") << system << false << false;
}

// The form is never shown: the places are those that its construction has already computed.
// Expected places are calculated from the question's width in the form's own font, so the test
// holds for fonts of different widths.
void FormMainTest::keepsDrawnPlacesInEveryFont() {
    QFETCH(QFont, font);
    QFETCH(bool, drawnPlaces);
    QFETCH(bool, keepsSize);
    const TApplicationFont applicationFont(font);
    TForm1 form;
    TForm1::TestAccess inside(form);

    // A wider font moves what it must; it never makes the whole window take a smaller font.
    if (keepsSize)
        QCOMPARE(form.font().pointSizeF(), 8.0);
    QCOMPARE(inside.Overlaps(), QStringList());

    const QLabel* question = Find<QLabel>(&form, "Label7");
    const auto* enlargement = Find<QLineEdit>(&form, "UnixOEnlargementEdit");
    const QPushButton* generate = Find<QPushButton>(&form, "GenerateMakefileButton");
    const QString asked = question->text().trimmed();
    // The question's blank at its end stays as a gap before the field.
    const int askedEnd = question->x() + question->fontMetrics().horizontalAdvance(asked) +
                         question->fontMetrics().horizontalAdvance(u' ');
    // The field stands at its drawn x of 755 unless the question reaches further. If the question
    // with its blank ended at 770, the field would have to start at 770; if it ended at 750, the
    // field would stay at 755.
    QCOMPARE(enlargement->geometry(), QRect(qMax(755, askedEnd), 51, 43, 21));
    // Narrower than the 80 pixels that the style asks of every button.
    QCOMPARE(generate->geometry(),
             QRect(qMax(804, enlargement->geometry().right() + 7), 51, 75, 23));
    // The checks above also accept controls that were moved on. For the narrow font this demands
    // the drawn places themselves, so a layout that moves things without need fails.
    if (drawnPlaces) {
        QCOMPARE(enlargement->geometry(), QRect(755, 51, 43, 21));
        QCOMPARE(generate->geometry(), QRect(804, 51, 75, 23));
    }

    const auto* fewestMoves = Find<QCheckBox>(&form, "FewestMovesCheckBox");
    // The box must be wide enough for its whole text, lie inside the drawn surface of 1007 x 620,
    // and not start to the left of "Generate", which may have been pushed on.
    QVERIFY(fewestMoves->width() >= fewestMoves->sizeHint().width());
    QVERIFY(QRect(0, 0, 1007, 620).contains(fewestMoves->geometry()));
    QVERIFY(fewestMoves->x() >= generate->x());
}

// Walks the focus chain, which is a ring, from the Makefile area until it comes back there.
// Widgets that are not in the expected list, such as scroll bars or "Show overlay map", are
// skipped. A new control between two listed ones therefore does not fail the test; a changed order
// or a listed control missing from the chain does.
void FormMainTest::tabOrderFollowsTheSteps() {
    const QList<QWidget*> expected{Memo("OrgMakefileMemo"),
                                   Memo("SizeOMemo"),
                                   Memo("ResultMemo"),
                                   Button("SaveResultButton"),
                                   Button("ShowAlgoButton"),
                                   Memo("Memo1"),
                                   Button("OrgMakePasteButton"),
                                   Button("SizeOPasteButton"),
                                   Button("CopyResultToCLipboardButton"),
                                   Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit"),
                                   Button("GenerateMakefileButton")};
    QList<QWidget*> chain;
    QWidget* widget = Memo("OrgMakefileMemo");
    do {
        if (expected.contains(widget))
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != Memo("OrgMakefileMemo"));
    QCOMPARE(chain, expected);
}

void FormMainTest::enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key and modifier travel as plain int and are cast back in the test. The Enter key of the
    // keypad has its own key code and comes with KeypadModifier, so it needs its own row.
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void FormMainTest::enterAndSpacePressTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // A widget gets the keyboard focus only in an active window; without the wait, focusWidget()
    // could still be null.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The buttons whose click opens no window.
    for (const char* name : {"OrgMakePasteButton", "SizeOPasteButton", "GenerateMakefileButton",
                             "CopyResultToCLipboardButton"}) {
        QPushButton* button = Button(name);
        // A new spy for each button counts that button's clicks alone. Exactly one is wanted: none
        // means that the key was ignored, two that it was handled twice.
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(clicks.size() == 1, name);
    }
}

void FormMainTest::enterInTextAreasBreaksLinesAndClicksNothing() {
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> clicks;
    for (QPushButton* button : form_->findChildren<QPushButton*>())
        clicks.emplace_back(button->objectName(),
                            std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    for (const char* name : {"OrgMakefileMemo", "SizeOMemo", "ResultMemo"}) {
        // A button that had the focus before takes Enter no longer.
        Button("GenerateMakefileButton")->setFocus(Qt::TabFocusReason);
        QPlainTextEdit* memo = Memo(name);
        memo->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(MemoText(memo), QStringLiteral("\n\n"));
        // Only a button with the focus is the one that Enter presses; no other is the default.
        for (const QPushButton* button : form_->findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    }
    for (const auto& [name, spy] : clicks)
        QVERIFY2(spy->isEmpty(), qPrintable(name));
    // Enter in the enlargement box asks for the result, as its next step.
    auto* edit = Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit");
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
    for (const auto& [name, spy] : clicks)
        QVERIFY2(spy->size() == (name == u"GenerateMakefileButton" ? 1 : 0), qPrintable(name));
}

void FormMainTest::ctrlTabLeavesTextAreas_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::newRow("Makefile") << "OrgMakefileMemo"
                              << "SizeOMemo"
                              << "ResultStateButton";
    QTest::newRow("size listing") << "SizeOMemo"
                                  << "ResultMemo"
                                  << "OrgMakefileMemo";
    QTest::newRow("result") << "ResultMemo"
                            << "SaveResultButton"
                            << "SizeOMemo";
}

// Plain Tab has to type a tab, because Makefile lines need them, so the areas need Ctrl+Tab as the
// way out. The last check finds the single typed tab still there: moving on and moving back have
// added none.
void FormMainTest::ctrlTabLeavesTextAreas() {
    QFETCH(QString, memo);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QPlainTextEdit* area = Memo(qPrintable(memo));
    area->setFocus(Qt::TabFocusReason);
    QTest::keyClick(area, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), area);
    QCOMPARE(MemoText(area), QStringLiteral("\t"));

    QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    // Ctrl+Tab has taken the focus to the next control, so the area needs it back before the way
    // to the previous one is tried.
    area->setFocus(Qt::TabFocusReason);
    // Shift+Tab arrives as Backtab, with Shift held.
    QTest::keyClick(area, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), previous);
    QCOMPARE(MemoText(area), QStringLiteral("\t"));
}

void FormMainTest::tabsStopEveryEightColumns_data() {
    // The same line with its tabs and with spaces up to the next multiple of 8 columns.
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("spaces");
    QTest::newRow("tab first") << "\tX" << QString(8, u' ') + u'X';
    // Seven characters leave one column before the stop at 8, so the tab is as wide as one space.
    // Eight characters already stand on a stop, so in the next row the tab fills all eight columns
    // up to 16.
    QTest::newRow("seven characters") << "OV1=a.o\tX"
                                      << "OV1=a.o X";
    QTest::newRow("eight characters") << "KERNOBJ=\t${CONF}"
                                      << "KERNOBJ=        ${CONF}";
    // Four columns make four stops: "text" and "data" are filled up with 4 spaces each, "bss" and
    // "dec" with 5 each, so X stands in column 32 either way.
    QTest::newRow("size listing") << "text\tdata\tbss\tdec\tX"
                                  << "text    data    bss     dec     X";
    // Where a stop that is off by a fraction of a pixel has added up to whole ones.
    QTest::newRow("sixteen tabs") << QString(16, u'\t') + u'X' << QString(128, u' ') + u'X';
}

void FormMainTest::tabsStopEveryEightColumns() {
    QFETCH(QString, tabs);
    QFETCH(QString, spaces);
    // The x of the last character in the area's own drawing.
    auto lastX = [](QPlainTextEdit* memo, const QString& line) {
        // The position before the last character is size - 1, so the cursor's left edge is where
        // the final X begins. Comparing this x for tabs and for spaces tests the drawn tab width
        // without knowing how wide a character is.
        memo->setPlainText(line);
        QTextCursor cursor(memo->document());
        cursor.setPosition(int(line.size() - 1));
        return memo->cursorRect(cursor).left();
    };
    for (const char* name : {"OrgMakefileMemo", "SizeOMemo", "ResultMemo"})
        QCOMPARE(lastX(Memo(name), tabs), lastX(Memo(name), spaces));
}

void FormMainTest::pasteReadsMakefileOnceAndOnlyWhenChanged() {
    QSignalSpy changes(Memo("OrgMakefileMemo"), &QPlainTextEdit::textChanged);
    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    QCOMPARE(changes.size(), 1);
    // Two groups come from the three lines, CONF and BASE; the empty KERNOBJ line adds none.
    QCOMPARE(Inside().KernelMakefile().Overlays.size(), std::size_t(2));

    // The same text again, also with other line breaks, is no change and is not read again.
    Inside().KernelMakefile().Clear();
    // The model has been emptied behind the window's back, so it would fill again if either paste
    // were read. It is still empty afterwards, which proves more than the count of changes alone.
    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    Paste(Button("OrgMakePasteButton"),
          QString(kSmallMakefile).replace(u'\n', QStringLiteral("\r\n")));
    QCOMPARE(changes.size(), 1);
    QVERIFY(Inside().KernelMakefile().Overlays.empty());

    // An empty clipboard empties the area, once.
    QGuiApplication::clipboard()->clear();
    // The first click empties the area and counts as the second change. The second click finds
    // nothing to change, so the count stays at 2.
    Button("OrgMakePasteButton")->click();
    Button("OrgMakePasteButton")->click();
    QCOMPARE(changes.size(), 2);
    QVERIFY(Memo("OrgMakefileMemo")->toPlainText().isEmpty());
    QVERIFY(Inside().KernelMakefile().Overlays.empty());
    QVERIFY(boxes_.isEmpty());
}

// The Makefile is read as soon as it changes, but the listing is not: after the paste the object
// files still have a text size of 0. Their sizes are taken over later, when a result is generated.
void FormMainTest::pasteSizeListingReadsNothing() {
    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    QSignalSpy changes(Memo("SizeOMemo"), &QPlainTextEdit::textChanged);
    Paste(Button("SizeOPasteButton"), kSmallListing);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(MemoText(Memo("SizeOMemo")), kSmallListing);
    for (const auto& objectFile : Inside().KernelMakefile().ObjectFiles)
        QCOMPARE(objectFile->TextSize, 0);
}

void FormMainTest::generateShowsWhatTheBatchCommandWrites_data() {
    QTest::addColumn<bool>("fewestMoves");
    // It follows from the end of the packing text less the enlargement of 4200: 57280 - 4200 =
    // 53080 for the rules and 57344 - 4200 = 53144 for the fewest moves. The packing text is
    // compared only up to "in ", and whatever follows is left open.
    QTest::addColumn<int>("base"); // BASE+CONF without the enlargement
    QTest::addColumn<QString>("packing");
    QTest::newRow("rules") << false << 53080
                           << "Packed by the rules: 2 moves, BASE 58368 -> 57280, in ";
    QTest::newRow("fewest moves")
        << true << 53144
        << "Packed with the fewest moves (proven optimal): 2 moves, BASE 58368 -> 57344, in ";
}

void FormMainTest::generateShowsWhatTheBatchCommandWrites() {
    QFETCH(bool, fewestMoves);
    QFETCH(int, base);
    QFETCH(QString, packing);

    Paste(Button("OrgMakePasteButton"), ExampleQText("Makefile"));
    Paste(Button("SizeOPasteButton"), ExampleQText("size.txt"));
    Find<QCheckBox>(form_.get(), "FewestMovesCheckBox")->setChecked(fewestMoves);
    Button("GenerateMakefileButton")->click();
    QVERIFY(boxes_.isEmpty());

    QStringList arguments{QStringLiteral("--paste"), ExampleQPath("Makefile"),
                          ExampleQPath("size.txt")};
    if (fewestMoves)
        arguments.prepend(QStringLiteral("--fewest-moves"));
    const TProgramRun cli = RunProgram(QStringLiteral(OVLPACK_CLI_PATH), arguments);
    const QString expected = QString::fromUtf8(cli.Output);
    QCOMPARE(cli.Status, 0);
    QCOMPARE(MemoText(Memo("ResultMemo")), expected);

    QCOMPARE(Label("ResultMemoInfoLabel")->text(),
             QStringLiteral("%1 lines. BASE+CONV without enlaregment=%2")
                 .arg(expected.count(u'\n'))
                 .arg(base));
    QVERIFY(Label("ResultMemoInfoLabel")->width() >=
            Label("ResultMemoInfoLabel")
                ->fontMetrics()
                .horizontalAdvance(Label("ResultMemoInfoLabel")->text()));
    QVERIFY2(FromEngine(Inside().LastMap()->Packing).startsWith(packing),
             Inside().LastMap()->Packing.c_str());
}

void FormMainTest::generateHintsAtFewestMoves() {
    // OV1 holds a file too big for any overlay, and the rules can only move it on.
    const QString tooBig = QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\n");
    const QString sizes = QStringLiteral("text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n"
                                         "34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n");
    Memo("OrgMakefileMemo")->setPlainText(tooBig);
    Memo("SizeOMemo")->setPlainText(sizes);
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(boxes_.front().Text,
             QStringLiteral("Can remove no more object files from overlay \"OV1\"?!"));
    QCOMPARE(boxes_.front().Informative,
             QStringLiteral("Ticking \"Fewest moves\" finds a packing the kernel accepts (1 "
                            "move)."));

    Find<QCheckBox>(form_.get(), "FewestMovesCheckBox")->setChecked(true);
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 1);
    QVERIFY(MemoText(Memo("ResultMemo")).contains(QStringLiteral("BASE=\tscb.o big.o big2.o \n")));

    // The rules leave BASE at 44032 bytes, which the kernel refuses; the map says what helps.
    Find<QCheckBox>(form_.get(), "FewestMovesCheckBox")->setChecked(false);
    Memo("OrgMakefileMemo")
        ->setPlainText(QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\n"));
    Memo("SizeOMemo")
        ->setPlainText(QString(sizes).replace(QStringLiteral("9000 0 0 0 0 big2.o"),
                                              QStringLiteral("6000 0 0 0 0 a.o")));
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(FromEngine(Inside().LastMap()->Warnings.back()),
             QStringLiteral("Ticking \"Fewest moves\" finds a packing the kernel accepts (1 "
                            "move)."));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void FormMainTest::generateErrors_data() {
    QTest::addColumn<QString>("makefile");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("enlargement");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("resultShown");

    const QString badSize = kSmallListing + QStringLiteral("12a 0 0 0 0 k.o\n");
    QTest::newRow("size that is no number")
        << kSmallMakefile << badSize << "4200"
        << QStringLiteral("line 5 of the size listing has \"12a\" where the text size of k.o was "
                          "expected, a whole number.")
        << false;
    QTest::newRow("enlargement with a blank after it")
        << kSmallMakefile << kSmallListing << "4200 "
        << QString::fromUtf8("''4200 '' ist kein gültiger Integer-Wert.") << false;
    QTest::newRow("empty enlargement")
        << kSmallMakefile << kSmallListing << ""
        << QString::fromUtf8("'''' ist kein gültiger Integer-Wert.") << false;
    QTest::newRow("both areas empty") << ""
                                      << ""
                                      << "4200"
                                      << "Object file \"scb.o\" not found." << false;
    QTest::newRow("group that cannot be emptied")
        << kSmallMakefile << kSmallListing << "60000"
        << "Can remove no more object files from overlay \"BASE\"?!" << false;
    QTest::newRow("no BASE after a successful pack") << "CONF=\tscb.o\nOV1=\ta.o\n"
                                                     << kSmallListing << "4200"
                                                     << "Overlay \"BASE\" not found." << true;
}

void FormMainTest::generateErrors() {
    QFETCH(QString, makefile);
    QFETCH(QString, listing);
    QFETCH(QString, enlargement);
    QFETCH(QString, message);
    QFETCH(bool, resultShown);

    // An earlier result and its information line stay unless the new text was shown.
    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    Paste(Button("SizeOPasteButton"), kSmallListing);
    Button("GenerateMakefileButton")->click();
    QVERIFY(boxes_.isEmpty());
    const QString earlierResult = MemoText(Memo("ResultMemo"));
    const QString earlierInfo = Label("ResultMemoInfoLabel")->text();
    QCOMPARE(earlierInfo, QStringLiteral("13 lines. BASE+CONV without enlaregment=3160"));

    Memo("OrgMakefileMemo")->setPlainText(makefile);
    Memo("SizeOMemo")->setPlainText(listing);
    Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit")->setText(enlargement);
    Button("GenerateMakefileButton")->click();

    // Exactly one box, although the Makefile area was filled anew as well: putting the text in
    // must raise nothing, and the single error has to come from "Generate".
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(boxes_.front().Title, QStringLiteral("Formmaintest"));
    QCOMPARE(boxes_.front().Text, message);
    QCOMPARE(boxes_.front().Informative, QString());
    // The information line keeps describing the earlier result in every row, even in the one where
    // the result area already shows the new text.
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), earlierInfo);
    if (resultShown)
        QVERIFY(MemoText(Memo("ResultMemo"))
                    .startsWith(QStringLiteral("cat >Makefile\nCONF=\tscb.o ")));
    else
        QCOMPARE(MemoText(Memo("ResultMemo")), earlierResult);
}

void FormMainTest::refusedMakefileShowsAtEveryKeystroke() {
    Memo("OrgMakefileMemo")->setPlainText(QStringLiteral("CONF=\tc.o\n"));
    Memo("OrgMakefileMemo")->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo("OrgMakefileMemo"), QStringLiteral("LD=ab"));
    // "LD=" has nothing after its equals sign yet; "LD=a" and "LD=ab" are refused.
    QCOMPARE(boxes_.size(), 2);
    QCOMPARE(boxes_.back().Text, QStringLiteral("\"LD\" is not a valid overlay name!"));
    QCOMPARE(Memo("OrgMakefileMemo")->toPlainText(), QStringLiteral("CONF=\tc.o\nLD=ab"));
    // The model holds what the lines before the refused one gave.
    QCOMPARE(Inside().KernelMakefile().Overlays.size(), std::size_t(1));

    // "Generate" reads the Makefile again, meets the same refused line and adds the third box.
    // Nothing was generated, so the information line stays as at the start.
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 3);
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), QStringLiteral("(no result)"));
}

void FormMainTest::longLinesReachReadersCut() {
    // The 4097th character of the line is "x.o": cut, only the group's first object remains.
    const QString line =
        QStringLiteral("OV1=\t") + QString(4096 - 5 - 1, u'a') + QStringLiteral("  x.o");
    Memo("OrgMakefileMemo")->setPlainText(QStringLiteral("CONF=\tc.o\n") + line);
    const TOverlay& overlay = *Inside().KernelMakefile().Overlays.back();
    QCOMPARE(FromEngine(overlay.Name), QStringLiteral("OV1"));
    QCOMPARE(std::ssize(overlay.ObjectFiles), 0);
    QCOMPARE(std::ssize(MemoLines(Memo("OrgMakefileMemo")).back()), 4096);
    // The area itself keeps the whole line.
    QCOMPARE(Memo("OrgMakefileMemo")->toPlainText().size(), 10 + line.size());
}

void FormMainTest::copyPutsResultWithHostLineEnds() {
    Button("CopyResultToCLipboardButton")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());

    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    Paste(Button("SizeOPasteButton"), kSmallListing);
    Button("GenerateMakefileButton")->click();
    // What the user changed in the result is copied too.
    Memo("ResultMemo")->moveCursor(QTextCursor::End);
    Memo("ResultMemo")->insertPlainText(QStringLiteral("# edited\n"));
    Button("CopyResultToCLipboardButton")->click();

    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QString::fromLatin1(HostLineEnds("cat >Makefile\nCONF=\tc.o \n"))));
    QVERIFY(copied.endsWith(QString::fromLatin1(HostLineEnds("KERNOBJ=\n# edited\n"))));
    QCOMPARE(copied.count(u'\n'), copied.count(QString::fromUtf16(kHostLineEnd)));
}

void FormMainTest::SaveAs(const QString& path) {
    // Set before the click, which returns only when the dialog has closed. The path is captured by
    // value, so the callback does not depend on the caller's string.
    WhenModalShown([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the file name box, as a person does; accepted without the dialog's own
        // checks, so that the program meets paths that cannot be written.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // done() is public in QDialog but protected in QFileDialog, hence the cast. It is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    Button("SaveResultButton")->click();
}

void FormMainTest::saveWritesHostLineEndsIn8BitEncoding() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Makefile"));

    // An empty result gives an empty file.
    SaveAs(path);
    QCOMPARE(ReadBytes(path), QByteArray());

    Memo("ResultMemo")->setPlainText(QString::fromUtf8("cat >Makefile\n# K\u00e4se \u20ac\nx\n"));
    SaveAs(path);
    QCOMPARE(ReadBytes(path), HostLineEnds("cat >Makefile\n# K\xe4se ?\nx\n"));

    // Cancelling writes nothing.
    Memo("ResultMemo")->setPlainText(QStringLiteral("other\n"));
    SaveAs(QString());
    QCOMPARE(ReadBytes(path), HostLineEnds("cat >Makefile\n# K\xe4se ?\nx\n"));
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::saveProposesLastFileAndReplacesIt() {
    QCOMPARE(Inside().SaveDialog1()->windowTitle(), QStringLiteral("save resulting Makefile"));
    QCOMPARE(Inside().SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(Inside().SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));

    QString proposed;
    QStringList typeWidgets;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // No list of file types, not even "All Files (*)".
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            const auto* box = qobject_cast<const QComboBox*>(widget);
            const bool listsTypes = widget->objectName().startsWith(u"fileType") ||
                                    (box && box->findText(QStringLiteral("All Files (*)")) >= 0);
            if (widget->isVisible() && listsTypes)
                typeWidgets.append(widget->objectName());
        }
        dialog->reject();
    });
    Button("SaveResultButton")->click();
    QCOMPARE(proposed, QStringLiteral("Makefile"));
    QCOMPARE(typeWidgets, QStringList());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Makefile.new"));
    WriteBytes(path, "an older and much longer file\r\n");
    Memo("ResultMemo")->setPlainText(QStringLiteral("new\n"));
    SaveAs(path);
    QCOMPARE(ReadBytes(path), HostLineEnds("new\n"));

    const auto proposal = [&] {
        WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        Button("SaveResultButton")->click();
        return proposed;
    };
    QCOMPARE(proposal(), path);
    // A paste script is no Makefile: its own name, in the folder last saved to.
    auto* form = form_->findChild<QComboBox*>(QStringLiteral("PasteFormComboBox"));
    form->setCurrentIndex(1);
    QCOMPARE(proposal(), dir.filePath(QStringLiteral("ovlpack-paste.sh")));
    form->setCurrentIndex(2);
    QCOMPARE(proposal(), dir.filePath(QStringLiteral("ovlpack-changes.sh")));
    form->setCurrentIndex(0);
    QCOMPARE(proposal(), path);
}

void FormMainTest::failedSaveLeavesOldFileWhole() {
    QTemporaryDir dir;
    // A regular file stands where the path needs a folder, so creating the target fails for every
    // user. Taking away write permission would not stop a test that runs as root.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    WriteBytes(blocker, "x");
    const QString impossible = blocker + QStringLiteral("/Makefile");
    Memo("ResultMemo")->setPlainText(QStringLiteral("cat >Makefile\n"));
    SaveAs(impossible);
    QCOMPARE(boxes_.size(), 1);
    // The inherited German message, literally (kCannotCreateFile).
    const QString prefix = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ")
                               .arg(QDir::toNativeSeparators(impossible));
    QVERIFY2(boxes_.front().Text.startsWith(prefix), qPrintable(boxes_.front().Text));
    // The system's reason has to follow the fixed part of the message. Its wording depends on the
    // system, so only its presence is checked.
    QVERIFY(boxes_.front().Text.size() > prefix.size() + 1);
    QVERIFY(!QFile::exists(impossible));

    // Writing fails halfway: the file keeps its old content.
    const QString path = dir.filePath(QStringLiteral("Makefile"));
    const QByteArray old = "old Makefile\r\n";
    WriteBytes(path, old);
    // As large as a real result, and so smaller than any buffer of the I/O libraries.
    Memo("ResultMemo")->setPlainText(QStringLiteral("BASE=\tscb.o kern_clock.o\n").repeated(350));
    {
        // The text takes 350 lines of 26 bytes with CR LF, which is 9100 bytes and well above the
        // limit of 4096, so writing breaks off with EFBIG. The limit holds only within this block,
        // because the checks below and later tests need to write normally.
        FileSizeLimit limit(4096);
        SaveAs(path);
    }
    QCOMPARE(boxes_.size(), 2);
    // The inherited German message, literally (kStreamWriteError).
    QCOMPARE(boxes_.back().Text, QStringLiteral("Stream-Schreibfehler."));
    QCOMPARE(boxes_.back().Informative, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(ReadBytes(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // found beside the two expected ones.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
             (QStringList{QStringLiteral("file"), QStringLiteral("Makefile")}));
}

void FormMainTest::showAlgorithmOpensModallyAndKeepsState() {
    // The scroll bar belongs to the explanation dialog, which lives through both openings, so the
    // pointer stays valid and its value can be compared between them.
    QScrollBar* scroll = Find<QPlainTextEdit>(explanation_.get(), "Memo1")->verticalScrollBar();
    bool modal = false;
    bool openAfterEscape = false;
    int firstScroll = -1;
    WhenModalShown([&](QWidget* shown) {
        // Only one modal window may answer the button, and it has to be the object that init put
        // into ShowAlgoForm. Escape must leave it open, unlike in an ordinary dialog, so
        // visibility is noted right after the key.
        modal = shown == explanation_.get();
        firstScroll = scroll->value();
        QTest::keyClick(shown, Qt::Key_Escape);
        openAfterEscape = explanation_->isVisible();
        // Moved by the user, through the window system: the window is not told to move.
        explanation_->windowHandle()->setFramePosition(QPoint(40, 30));
        // The window system moves the window some time after the request, so the check is repeated
        // until the new place is reported. Closing sooner could lose the place that the second
        // opening is to show.
        QTRY_COMPARE(explanation_->frameGeometry().topLeft(), QPoint(40, 30));
        explanation_->resize(600, 500);
        scroll->setValue(scroll->maximum() / 2);
        Find<QPushButton>(explanation_.get(), "OKButton")->click();
    });
    Button("ShowAlgoButton")->click();
    QVERIFY(modal);
    QVERIFY(openAfterEscape);
    QCOMPARE(firstScroll, 0);
    QVERIFY(!explanation_->isVisible());
    QCOMPARE(explanation_->result(), int(QDialog::Accepted));
    const int leftAt = scroll->value();
    QVERIFY(leftAt > 0);

    // Shown again as it was left; the close box closes it like OK.
    QSize size;
    QPoint place;
    int scrolled = -1;
    // Size, place and scroll position are read while the dialog is open, before close(), since
    // what counts is how the user sees it the second time.
    WhenModalShown([&](QWidget*) {
        size = explanation_->size();
        place = explanation_->frameGeometry().topLeft();
        scrolled = scroll->value();
        explanation_->close();
    });
    Button("ShowAlgoButton")->click();
    QCOMPARE(size, QSize(600, 500));
    QCOMPARE(place, QPoint(40, 30));
    QCOMPARE(scrolled, leftAt);
    QVERIFY(!explanation_->isVisible());
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::opensFileIntoArea() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Makefile"));
    WriteBytes(path, "# caf\xe9\nCONF=\tscb.o\n");
    QSignalSpy changes(Memo("OrgMakefileMemo"), &QPlainTextEdit::textChanged);

    auto choose = [](const QString& file) {
        WhenModalShown([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    };
    auto open = [&] {
        choose(path);
        Memo("OrgMakefileMemo")->setFocus();
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    };
    open();
    // Not UTF-8, so read as ISO 8859-1; read into the model once, as a paste is.
    QCOMPARE(MemoText(Memo("OrgMakefileMemo")), QString::fromUtf8("# caf\u00e9\nCONF=\tscb.o\n"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(Inside().KernelMakefile().Overlays.size(), std::size_t(1));
    open();
    QCOMPARE(changes.size(), 1);

    choose(path);
    Inside().OpenFileInto(Memo("SizeOMemo"));
    QVERIFY(MemoText(Memo("SizeOMemo")).startsWith(u'#'));

    // Only existing files can be chosen; one that went away meanwhile raises.
    QCOMPARE(QMessageOf([&] {
                 Inside().LoadFileInto(Memo("SizeOMemo"), dir.filePath(QStringLiteral("gone")));
             }).section(u':', 0, 0),
             QStringLiteral("Cannot open \"%1\"").arg(dir.filePath(QStringLiteral("gone"))));
    QVERIFY(MemoText(Memo("SizeOMemo")).startsWith(u'#'));
}

void FormMainTest::openByTypedNameKeepsCtrlOWorking() {
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.mk"));
    WriteBytes(path, "CONF=\tscb.o\n");
    // Typed into the name box key by key, until the box offers the name in its popup, and
    // taken with Enter, as a person does.
    bool offered = false;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // In the file's folder, once the dialog's list of it has come in from the thread that
        // reads it: the names it offers come from that list.
        dialog->setDirectory(dir.path());
        const auto* files = dialog->findChild<QFileSystemModel*>();
        QVERIFY(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) > 0; }));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("typed.mk"));
        QAbstractItemView* popup = name->completer()->popup();
        offered = QTest::qWaitFor([&] { return popup->isVisible(); });
        QTest::keyClick(offered ? static_cast<QWidget*>(popup) : name, Qt::Key_Return);
        // Never left waiting for a person.
        if (dialog->isVisible())
            dialog->reject();
    });
    Memo("OrgMakefileMemo")->setFocus();
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(offered);
    QCOMPARE(MemoText(Memo("OrgMakefileMemo")), QStringLiteral("CONF=\tscb.o\n"));
    QVERIFY(QApplication::activePopupWidget() == nullptr);

    // The window is active again, the next key reaches the area, and Ctrl+O opens the
    // dialog again.
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoText(Memo("OrgMakefileMemo")), QString());
    bool again = false;
    WhenModalShown([&](QWidget* modal) {
        again = qobject_cast<QFileDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(again);
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::dropsFileOntoArea() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("size.txt"));
    WriteBytes(path, "text data bss\n10 0 0 0 0 a.o\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Drag events for a scrolling text area arrive at its viewport, so they are sent there and not
    // to the area itself.
    QWidget* viewport = Memo("SizeOMemo")->viewport();
    const QPoint middle = viewport->rect().center();

    // A drop counts only where the drag was accepted on entering, so both events are sent in this
    // order. The mime data is owned by the test and has to outlive them.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(MemoText(Memo("SizeOMemo")), QStringLiteral("text data bss\n10 0 0 0 0 a.o\n"));

    // A file that cannot be read shows its error; the text stays.
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.txt")))});
    QDragEnterEvent again(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &again);
    QDropEvent failing(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &failing);
    QCOMPARE(boxes_.size(), 1);
    QVERIFY(boxes_.front().Text.startsWith(QStringLiteral("Cannot open \"")));
    QCOMPARE(MemoText(Memo("SizeOMemo")), QStringLiteral("text data bss\n10 0 0 0 0 a.o\n"));
}

void FormMainTest::informationLineShowsItsWholeText_data() {
    AddFontRows();
}

void FormMainTest::informationLineShowsItsWholeText() {
    QFETCH(QFont, font);
    const TApplicationFont applicationFont(font);
    TForm1 form;
    SetWindow(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // With the linker's figures the line is longer than the result area is wide.
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("SizeOMemo")->setPlainText(ExampleQText("size-nm.txt"));
    Button("GenerateMakefileButton")->click();
    QVERIFY(boxes_.isEmpty());

    const QLabel* info = Label("ResultMemoInfoLabel");
    const QString text = info->text();
    QVERIFY2(text.endsWith(QStringLiteral("the unix line replaces the enlargement)")),
             qPrintable(text));
    QCOMPARE(info->toolTip(), QString());
    // The first part stays where it was, under the result, and no line leaves the result's
    // width.
    const QRect result = Memo("ResultMemo")->geometry();
    QCOMPARE(info->pos(), QPoint(512, qMax(385, result.bottom() + 2)));
    QVERIFY(info->geometry().right() <= result.right());
    const QRect room = info->contentsRect();
    const QRect needed =
        info->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
    for (const QWidget* other :
         info->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == info || !other->isVisible() ||
                     !other->geometry().intersects(info->geometry()),
                 qPrintable(other->objectName()));

    // A shorter line takes one line again.
    Memo("SizeOMemo")->setPlainText(ExampleQText("size.txt"));
    Button("GenerateMakefileButton")->click();
    QCOMPARE(info->height(), info->sizeHint().height());
    QVERIFY(info->width() >= info->fontMetrics().horizontalAdvance(info->text()));
    SetWindow(form_.get());
}

// One row for each way of replacing a whole text. They have to be undoable in the same manner,
// whichever control or event brings the new text.
void FormMainTest::undoBringsBackWhatAReplacementTookAway_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("Paste org makefile") << "OrgMakefileMemo"
                                        << "paste";
    QTest::newRow("Paste size listing") << "SizeOMemo"
                                        << "paste";
    QTest::newRow("Open...") << "OrgMakefileMemo"
                             << "open";
    QTest::newRow("drop") << "SizeOMemo"
                          << "drop";
    QTest::newRow("Generate") << "ResultMemo"
                              << "generate";
}

void FormMainTest::undoBringsBackWhatAReplacementTookAway() {
    QFETCH(QString, memo);
    QFETCH(QString, replacement);
    QPlainTextEdit* area = Memo(qPrintable(memo));
    // A text edited by hand: some lines set, then a few typed.
    area->setPlainText(QStringLiteral("# by hand\n"));
    area->moveCursor(QTextCursor::End);
    QTest::keyClicks(area, QStringLiteral("# typed"));
    const QString handEdited = QStringLiteral("# by hand\n# typed");
    QCOMPARE(MemoText(area), handEdited);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    WriteBytes(path, kSmallMakefile.toUtf8());
    if (replacement == u"paste") {
        Paste(Button(memo == u"SizeOMemo" ? "SizeOPasteButton" : "OrgMakePasteButton"),
              kSmallMakefile);
    } else if (replacement == u"open") {
        // What "Open..." does with the file chosen (opensFileIntoArea shows the dialog).
        Inside().LoadFileInto(area, path);
    } else if (replacement == u"drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint middle = area->viewport()->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &enter);
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &drop);
    } else {
        // Here the area under test is the result, so filling the other two leaves the text written
        // by hand alone until "Generate" replaces it.
        Memo("OrgMakefileMemo")->setPlainText(kSmallMakefile);
        Memo("SizeOMemo")->setPlainText(kSmallListing);
        Button("GenerateMakefileButton")->click();
    }
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    const QString replaced = MemoText(area);
    QVERIFY2(replaced.startsWith(replacement == u"generate" ? QStringLiteral("cat >Makefile\n")
                                                            : kSmallMakefile),
             qPrintable(replaced));

    // One Undo brings back the text by hand, and the Makefile is read again; Redo replaces it
    // again.
    QSignalSpy changes(area, &QPlainTextEdit::textChanged);
    // A replacement done as a deletion and an insertion in two steps would need two Undos or show
    // an empty area in between. One key press and one change are therefore demanded.
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoText(area), handEdited);
    QCOMPARE(changes.size(), 1);
    // The text by hand holds nothing but comment lines, so an empty model shows that Undo made the
    // window read the area again.
    if (memo == u"OrgMakefileMemo")
        QVERIFY(Inside().KernelMakefile().Overlays.empty());
    area->redo();
    QCOMPARE(MemoText(area), replaced);
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::fitsTheScreenItOpensOn_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("scrollsAcross");
    QTest::addColumn<bool>("scrollsDown");
    // What the window sees of a screen when the whole window is scaled: 1280 x 900 at 144 dots
    // per inch, less a panel of 30 pixels; 1366 x 768 at 120 dots per inch, the same.
    QTest::newRow("room enough") << QRect(0, 0, 1600, 1000) << false << false;
    // At 144 dots per inch the scale is 144 / 96 = 1.5: 1280 / 1.5 is 853, and 900 / 1.5 less a
    // panel of 20 is 580. Both are smaller than the drawn 1007 x 620, so both scroll bars are
    // needed.
    QTest::newRow("1280x900 at 144 dpi") << QRect(0, 20, 853, 580) << true << true;
    // The scale is 1.25: 1366 / 1.25 is about 1093, and 768 / 1.25 less a panel of 24 is about
    // 590. The width is enough even with a vertical bar beside the 1007 pixels, so only the height
    // scrolls.
    QTest::newRow("1366x768 at 120 dpi") << QRect(0, 24, 1093, 590) << false << true;
}

void FormMainTest::fitsTheScreenItOpensOn() {
    QFETCH(QRect, available);
    QFETCH(bool, scrollsAcross);
    QFETCH(bool, scrollsDown);
    Inside().FitToScreen(available);
    const auto* area = Find<QScrollArea>(form_.get(), "SurfaceArea");
    const QSize drawn(1007, 620);
    QCOMPARE(Find<QWidget>(form_.get(), "Surface")->size(), drawn);
    QTRY_VERIFY(available.size().width() >= form_->frameGeometry().width() &&
                available.size().height() >= form_->frameGeometry().height());
    if (!scrollsAcross && !scrollsDown) {
        // As drawn: a fixed frame and no scroll bars.
        QCOMPARE(form_->size(), drawn);
        QCOMPARE(form_->minimumSize(), drawn);
        QCOMPARE(form_->maximumSize(), drawn);
    } else {
        // At most as large as drawn, with a scroll bar's room beside what scrolls.
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        QCOMPARE(form_->maximumSize(), drawn + QSize(bar, scrollsAcross ? bar : 0));
        QVERIFY(form_->minimumSize().width() < form_->width());
    }
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), scrollsAcross);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), scrollsDown);

    // Every control can be reached: taking the focus, it scrolls into view.
    for (const char* name : {"GenerateMakefileButton", "ShowAlgoButton", "ShowOverlayMapButton",
                             "FewestMovesCheckBox", "OrgMakePasteButton"}) {
        auto* control = Find<QWidget>(form_.get(), name);
        control->setFocus(Qt::TabFocusReason);
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(area->viewport()->rect().contains(shown), name);
    }
}

void FormMainTest::stateBadgeLeadsToTheMap() {
    QPushButton* badge = Button("ResultStateButton");
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->text(), QStringLiteral("No result yet"));
    // The size listing names neither scb.o nor k.o, and BASE is far below its minimum.
    Memo("OrgMakefileMemo")->setPlainText(kSmallMakefile);
    Memo("SizeOMemo")->setPlainText(QStringLiteral("text data bss\n100 0 0 0 0 c.o\n"));
    Button("GenerateMakefileButton")->click();
    QVERIFY(boxes_.isEmpty());
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->text(), QStringLiteral("2 warnings; refused"));
    QVERIFY(badge->toolTip().startsWith(QStringLiteral("<p>") + badge->text() + u'<'));
    // Beside "Show overlay map", within the result's width.
    QCOMPARE(badge->y(), Button("ShowOverlayMapButton")->y());
    QVERIFY(badge->x() > Button("ShowOverlayMapButton")->geometry().right());
    QVERIFY(badge->geometry().right() <= Memo("ResultMemo")->geometry().right());

    badge->click();
    QVERIFY(Inside().OverlayMapForm() && Inside().OverlayMapForm()->isVisible());

    Memo("SizeOMemo")->setPlainText(kSmallListing);
    Button("GenerateMakefileButton")->click();
    QCOMPARE(badge->text(), QStringLiteral("1 warning; refused"));
}

void FormMainTest::pasteFormShowsTheResultInTheChosenForm() {
    auto* form = form_->findChild<QComboBox*>(QStringLiteral("PasteFormComboBox"));
    QVERIFY(form);
    // Offered from the start, under its label.
    QVERIFY(form->isVisible());
    QCOMPARE(Label("PasteFormLabel")->buddy(), form);
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("SizeOMemo")->setPlainText(ExampleQText("size.txt"));
    Button("GenerateMakefileButton")->click();
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    QVERIFY(form->isVisible());
    QCOMPARE(form->currentIndex(), 0);
    const QString plain = MemoText(Memo("ResultMemo"));
    QVERIFY(plain.startsWith(QStringLiteral("cat >Makefile\n")));
    const QString plainInformation = Label("ResultMemoInfoLabel")->text();

    for (int choice : {1, 2}) {
        form->setCurrentIndex(choice);
        QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
        const QString shown = MemoText(Memo("ResultMemo"));
        QVERIFY2(shown.startsWith(QStringLiteral("sh <<\\)\\)\ncase x in x) ( ##/<<\\)\\)\n")),
                 qPrintable(shown.left(80)));
        QVERIFY(shown.contains(QStringLiteral("Makefile replaced; old one in Makefile.old")));
        // The information line counts the lines shown.
        QVERIFY2(Label("ResultMemoInfoLabel")
                     ->text()
                     .startsWith(QString::number(shown.count(u'\n')) + QStringLiteral(" lines.")),
                 qPrintable(Label("ResultMemoInfoLabel")->text()));
    }
    form->setCurrentIndex(0);
    QCOMPARE(MemoText(Memo("ResultMemo")), plain);
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), plainInformation);
}

void FormMainTest::undoOfAFormChangeBringsBackTheChoice() {
    auto* form = form_->findChild<QComboBox*>(QStringLiteral("PasteFormComboBox"));
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("SizeOMemo")->setPlainText(ExampleQText("size.txt"));
    Button("GenerateMakefileButton")->click();
    const QString plain = MemoText(Memo("ResultMemo"));
    const QString plainInformation = Label("ResultMemoInfoLabel")->text();
    form->setCurrentIndex(1);
    const QString checked = MemoText(Memo("ResultMemo"));
    const QString checkedInformation = Label("ResultMemoInfoLabel")->text();
    QVERIFY(checked != plain && checkedInformation != plainInformation);

    QTest::keyClick(Memo("ResultMemo"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoText(Memo("ResultMemo")), plain);
    QCOMPARE(form->currentIndex(), 0);
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), plainInformation);
    Memo("ResultMemo")->redo();
    QCOMPARE(form->currentIndex(), 1);
    QCOMPARE(Label("ResultMemoInfoLabel")->text(), checkedInformation);

    // An edit by hand is no form: the choice stays.
    QTest::keyClicks(Memo("ResultMemo"), QStringLiteral("# mine"));
    QCOMPARE(form->currentIndex(), 1);
    QVERIFY(boxes_.isEmpty());
}

void FormMainTest::failedGenerateMarksTheEarlierResult() {
    QPlainTextEdit* result = Memo("ResultMemo");
    QLabel* info = Label("ResultMemoInfoLabel");
    QPushButton* badge = Button("ResultStateButton");
    const QColor normal = result->palette().color(QPalette::Text);
    auto grey = [](const QWidget* widget, QPalette::ColorRole role) {
        return widget->palette().color(QPalette::Active, role) ==
               widget->palette().color(QPalette::Disabled, QPalette::Text);
    };
    Paste(Button("OrgMakePasteButton"), kSmallMakefile);
    Paste(Button("SizeOPasteButton"), kSmallListing);
    Button("GenerateMakefileButton")->click();
    const QString shown = MemoText(result);
    const QString information = info->text();
    const QString state = badge->text();
    QVERIFY(!grey(result, QPalette::Text) && !grey(info, QPalette::WindowText));

    // The texts stay as they were, marked as of an earlier input.
    Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit")->setText(QStringLiteral("lots"));
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(MemoText(result), shown);
    QCOMPARE(info->text(), information);
    QVERIFY(grey(result, QPalette::Text) && grey(info, QPalette::WindowText));
    QVERIFY(!result->toolTip().isEmpty());
    QCOMPARE(badge->text(), QStringLiteral("Generate failed: result out of date"));
    // Nor does another form bring the old result back.
    form_->findChild<QComboBox*>(QStringLiteral("PasteFormComboBox"))->setCurrentIndex(1);
    QCOMPARE(MemoText(result), shown);

    Find<QLineEdit>(form_.get(), "UnixOEnlargementEdit")->setText(QStringLiteral("4200"));
    form_->findChild<QComboBox*>(QStringLiteral("PasteFormComboBox"))->setCurrentIndex(0);
    Button("GenerateMakefileButton")->click();
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(result->palette().color(QPalette::Text), normal);
    QVERIFY(!grey(info, QPalette::WindowText));
    QCOMPARE(result->toolTip(), QString());
    QCOMPARE(badge->text(), state);
}

void FormMainTest::badgeShowsItsWholeText_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("system") << QGuiApplication::font();
    QFont larger = QGuiApplication::font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    QTest::newRow("a desktop's larger font") << larger;
}

void FormMainTest::badgeShowsItsWholeText() {
    QFETCH(QFont, font);
    const TApplicationFont applicationFont(font);
    TForm1 form;
    SetWindow(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The longest state that a kernel the kernel accepts gives.
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("SizeOMemo")->setPlainText(ExampleQText("size-nm.txt"));
    Find<QCheckBox>(&form, "FewestMovesCheckBox")->setChecked(true);
    Button("GenerateMakefileButton")->click();
    SetWindow(form_.get());
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    const QPushButton* badge = Find<QPushButton>(&form, "ResultStateButton");
    QCOMPARE(badge->text(), QStringLiteral("No warnings; fewest moves proven optimal"));
    QVERIFY(badge->width() >= badge->sizeHint().width());
    QVERIFY(badge->geometry().right() <= Find<QWidget>(&form, "ResultMemo")->geometry().right());
    QCOMPARE(TForm1::TestAccess(form).Overlaps(), QStringList());
    // The window's fonts and its drawn layout take the desktop's size: 8 points and 1007 x 620
    // at Qt's 9 points, as much larger at a larger size.
    const qreal scale = qMax(1.0, QFontInfo(font).pointSizeF() / 9);
    QCOMPARE(Find<QWidget>(&form, "Surface")->size(), QSize(int(1007 * scale), int(620 * scale)));
    // Half a point less where the first heading needs it, as in the window's own size.
    QVERIFY(badge->font().pointSizeF() <= 8 * scale && badge->font().pointSizeF() >= 8 * scale - 1);
}

void FormMainTest::everyControlIsNamed() {
    for (QWidget* control : Find<QWidget>(form_.get(), "Surface")->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
            qobject_cast<QScrollBar*>(control))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName()));
    }
    // Each field's label leads to it.
    const QList<std::pair<const char*, const char*>> buddies{
        {"Label1", "OrgMakefileMemo"},
        {"Label2", "SizeOMemo"},
        {"Label3", "ResultMemo"},
        {"Label7", "UnixOEnlargementEdit"},
        {"PasteFormLabel", "PasteFormComboBox"}};
    for (const auto& [label, field] : buddies)
        QVERIFY2(Label(label)->buddy() == Find<QWidget>(form_.get(), field), label);
    // The flat badge shows that it has the focus.
    QPushButton* badge = Button("ResultStateButton");
    QVERIFY(badge->isFlat());
    badge->setFocus(Qt::TabFocusReason);
    QVERIFY(!badge->isFlat());
    Memo("OrgMakefileMemo")->setFocus(Qt::TabFocusReason);
    QVERIFY(badge->isFlat());
}

// A capture holds the Makefile and the listing together. The rows bring it in by button, by key
// and from a file, aimed at either area, since both areas have to be filled whichever one receives
// it.
void FormMainTest::captureFillsBothAreas_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("how");
    QTest::newRow("Paste org makefile") << "OrgMakefileMemo"
                                        << "button";
    QTest::newRow("Paste size listing") << "SizeOMemo"
                                        << "button";
    QTest::newRow("Ctrl+V in the Makefile area") << "OrgMakefileMemo"
                                                 << "keys";
    QTest::newRow("Ctrl+V in the listing area") << "SizeOMemo"
                                                << "keys";
    QTest::newRow("Open... in the listing area") << "SizeOMemo"
                                                 << "open";
}

void FormMainTest::captureFillsBothAreas() {
    QFETCH(QString, memo);
    QFETCH(QString, how);
    QPlainTextEdit* makefileArea = Memo("OrgMakefileMemo");
    QPlainTextEdit* listingArea = Memo("SizeOMemo");
    makefileArea->setPlainText(QStringLiteral("# old Makefile\n"));
    listingArea->setPlainText(QStringLiteral("# old listing\n"));
    // The example captured with CR LF, as a terminal copies it.
    const QString capture = ExampleQText("capture.txt").replace(u'\n', QStringLiteral("\r\n"));
    QPlainTextEdit* area = Memo(qPrintable(memo));
    if (how == u"button") {
        Paste(Button(memo == u"SizeOMemo" ? "SizeOPasteButton" : "OrgMakePasteButton"), capture);
    } else if (how == u"keys") {
        QGuiApplication::clipboard()->setText(capture);
        area->setFocus();
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("capture.txt"));
        WriteBytes(path, capture.toUtf8());
        Inside().LoadFileInto(area, path);
    }
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    const std::optional<TCapture> parts = SplitCapture(SplitLines(ToEngine(capture)));
    QVERIFY(parts);
    QCOMPARE(MemoText(makefileArea), ExampleQText("Makefile"));
    QCOMPARE(MemoLines(listingArea), parts->ListingLines);

    // Generate gives what the two parts give apart.
    Button("GenerateMakefileButton")->click();
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    QVERIFY(Label("ResultMemoInfoLabel")->text().contains(u"_etext"));

    // Each area's Undo brings back what it held.
    QTest::keyClick(makefileArea, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(listingArea, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoText(makefileArea), QStringLiteral("# old Makefile\n"));
    QCOMPARE(MemoText(listingArea), QStringLiteral("# old listing\n"));

    // Text that is no capture is pasted where the cursor is, as always.
    QGuiApplication::clipboard()->setText(QStringLiteral("# pasted"));
    makefileArea->setFocus();
    makefileArea->moveCursor(QTextCursor::End);
    QTest::keyClick(makefileArea, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(MemoText(makefileArea), QStringLiteral("# old Makefile\n# pasted"));
    QCOMPARE(MemoText(listingArea), QStringLiteral("# old listing\n"));
}

void FormMainTest::captureDoubtsAreWarnings() {
    // Boot lines and no cat command line before the Makefile: where the Makefile begins is in
    // doubt, and the result says so for as long as the areas hold what the capture gave.
    const QString capture = QStringLiteral("2.11 BSD UNIX #1: Fri Jun 9 1995\n") +
                            ExampleQText("Makefile") + ExampleQText("size.txt");
    QVERIFY(!SplitCapture(SplitLines(ToEngine(capture)))->Doubts.empty());
    Paste(Button("OrgMakePasteButton"), capture);
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    QCOMPARE(MemoText(Memo("OrgMakefileMemo")), ExampleQText("Makefile"));
    QPushButton* badge = Button("ResultStateButton");
    const QString doubt = QStringLiteral("cat command line shows where the Makefile begins");
    Button("GenerateMakefileButton")->click();
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    QVERIFY2(badge->toolTip().contains(doubt), qPrintable(badge->toolTip()));

    // Once the Makefile is the user's own text, the doubt is no longer of it.
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("OrgMakefileMemo")->appendPlainText(QStringLiteral("# edited"));
    Button("GenerateMakefileButton")->click();
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.value(0).Text));
    QVERIFY(!badge->toolTip().contains(doubt));
}

// The order matters: folders and environment first, then the screen, then the application, and the
// test object last. The temporary folder is declared first and so removed last, after the
// application that uses the paths in it.
int main(int argc, char** argv) {
    // Set before the application starts, so that the toolkit finds these folders only.
    QTemporaryDir root;
    const TUserFolders folders{
        root.filePath(QStringLiteral("home")), root.filePath(QStringLiteral("config")),
        root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("planted"))};
    // They have to exist, because storesNothing lists them and a missing folder would look just as
    // empty as an untouched one.
    for (const QString& folder : {folders.Home, folders.Config, folders.Data, folders.Planted})
        QDir().mkpath(folder);
    WriteBytes(folders.Config + QStringLiteral("/QtProject.conf"),
               PlantedDialogSettings(folders.Planted));
    qputenv("HOME", QFile::encodeName(folders.Home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.Config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folders.Data));
    // Font caches are the system's business, not the program's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    // A screen with room for the drawn window, frame and all.
    UseOffscreenScreen(root.path(), QSize(1600, 1000));

    QApplication application(argc, argv);
    // Font sizes in points turn into pixels by the resolution. A fixed 96 dots per inch keeps the
    // pixel places that the tests compare independent of the machine; it is set before the first
    // window is built.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    FormMainTest test(folders);

    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "FormMainTest.moc"
