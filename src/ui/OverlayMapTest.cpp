/*
 * Tests the drawn overlay map and its window, in two ways. Some tests give an `OverlayMapWidget` a
 * map built by hand and ask it for rectangles and tooltips. The others work the main window that
 * `init` creates anew for each test: `Generate` fills the two memos and clicks the button, and the
 * outcome is read from components found by name or through `Inside()`. Error boxes are collected
 * in `boxes_` instead of being shown, so a test can require that there was none, or exactly one.
 */
#include "Components.h"
#include "EngineStrings.h"
#include "ErrorBox.h"
#include "FormMainU.h"
#include "MessageOf.h"
#include "ModalHelper.h"
#include "OverlayMapForm.h"
#include "OverlayMapWidget.h"
#include "QtMessageOf.h"
#include "QtTestFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class OverlayMapTest : public QObject, private TComponents {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void widgetScalesBarsToTheirLimits();
    void partsOfBaseShowAtLeastTheirMinimum();
    void namesWithPercentSignsStayWhole();
    void windowSaysSoBeforeAnyResultAndFollowsGenerate();
    void savesMapAsPng();
    void pngDialogOpensWhereTheLastImageWent();
    void enterPressesTheFocusedButton();
    void windowOpensWhollyOnTheScreenOfTheMainWindow();

private:
    TForm1::TestAccess Inside() const { return TForm1::TestAccess(*form_); }
    void Generate(const QString& makefile, const QString& listing);

    std::unique_ptr<TForm1> form_;
    // The texts of the error boxes raised since `init`, in order.
    QStringList boxes_;
};

void OverlayMapTest::init() {
    boxes_.clear();
    // Set before the window exists, so that an error while it is built is collected as well. The
    // lambda holds `this`, which is why `cleanup` takes it out again.
    SetErrorBoxPresenter([this](const TErrorBox& box) { boxes_.append(box.Text); });
    form_ = std::make_unique<TForm1>();
    SetWindow(form_.get());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void OverlayMapTest::cleanup() {
    // The window goes first, while the presenter is still there for any error it raises on the way
    // out.
    form_.reset();
    SetErrorBoxPresenter({});
}

// The tests read the result directly after this call, so the button's handler has to finish its
// work within `click()`.
void OverlayMapTest::Generate(const QString& makefile, const QString& listing) {
    Memo("OrgMakefileMemo")->setPlainText(makefile);
    Memo("SizeOMemo")->setPlainText(listing);
    Button("GenerateMakefileButton")->click();
}

void OverlayMapTest::widgetScalesBarsToTheirLimits() {
    TOverlayMap map;
    // The numbers after the name are the effective size, the limit, the drawing limit and the
    // minimum. The 28672 bytes of a.o are half of 57344, as the 4096 of d.o are half of 8192.
    map.Rows.push_back({"BASE",
                        57344,
                        57344,
                        57344,
                        49152,
                        {{"a.o", 28672, TMapSegment::ObjectFile, false, {}},
                         {"b.o", 0, TMapSegment::ObjectFile, false, {}},
                         {"c.o", 28672, TMapSegment::ObjectFile, true, "OV1"}}});
    map.Rows.push_back(
        {"OV1", 4096, 8192, 8192, 0, {{"d.o", 4096, TMapSegment::ObjectFile, false, {}}}});
    OverlayMapWidget widget;
    widget.SetMap(map);
    // The widget is never shown, so no layout sizes it. The height is asked for after `SetMap`,
    // because it depends on the rows.
    widget.resize(800, widget.sizeHint().height());

    // Half of BASE and half of OV1 are equally long: each bar stands for its own limit.
    const QRectF a = widget.SegmentRect(0, 0);
    const QRectF c = widget.SegmentRect(0, 2);
    const QRectF d = widget.SegmentRect(1, 0);
    QCOMPARE(a.width(), d.width());
    // An empty object file takes no width at all, so c.o begins exactly where a.o ends.
    QCOMPARE(widget.SegmentRect(0, 1).width(), 0.0);
    QCOMPARE(c.left(), a.right());
    // 28672 + 0 + 28672 = 57344: a full group reaches its limit exactly.
    QCOMPARE(widget.BarX(0, 57344), c.right());
    // The minimum of 49152 lies between 28672 and 57344, so its position falls inside c.o.
    QVERIFY(widget.BarX(0, 49152) > a.right() && widget.BarX(0, 49152) < c.right());

    QCOMPARE(widget.ToolTipAt(c.center().toPoint()),
             QStringLiteral("c.o: 28672 bytes (moved from OV1)"));
    QCOMPARE(widget.ToolTipAt(d.center().toPoint()), QStringLiteral("d.o: 4096 bytes"));
    // The corner of the widget belongs to no segment and gives an empty tooltip.
    QCOMPARE(widget.ToolTipAt(QPoint(1, 1)), QString());
}

void OverlayMapTest::partsOfBaseShowAtLeastTheirMinimum() {
    // 16 bytes of thunks and 100 of CONF would be a pixel or two wide to scale.
    TOverlayMap map;
    map.Rows.push_back({"BASE",
                        53184,
                        57344,
                        57344,
                        49152,
                        {{"a.o", 50000, TMapSegment::ObjectFile, false, {}},
                         {"CONF", 100, TMapSegment::ConfGroup, false, {}},
                         {"constant", 3000, TMapSegment::Enlargement, false, {}},
                         {"thunks", 16, TMapSegment::Thunks, false, {}}}});
    OverlayMapWidget widget;
    widget.SetMap(map);
    widget.resize(800, widget.sizeHint().height());
    const QRectF a = widget.SegmentRect(0, 0);
    QCOMPARE(a.left(), widget.BarX(0, 0));
    // To scale, a.o would end at 50000; it is drawn shorter to make room for the widened parts
    // behind it.
    QVERIFY(a.right() < widget.BarX(0, 50000));
    for (std::size_t part = 1; part <= 3; ++part) {
        const QRectF rect = widget.SegmentRect(0, part);
        // Even if all 800 pixels stood for the 57344 bytes, CONF's 100 would get about 1.4 of them
        // and the 16 of the thunks about 0.2, too little to see or to hover over.
        QVERIFY2(rect.width() >= 24, qPrintable(QString::number(rect.width())));
        // Side by side, in their order, after the object files.
        QCOMPARE(rect.left(), widget.SegmentRect(0, part - 1).right());
    }
    // The bar still ends where its bytes do, and hovering names each part.
    QCOMPARE(widget.SegmentRect(0, 3).right(), widget.BarX(0, 53116));
    // The tooltip gives the true size, not the one that the widened rectangle would suggest.
    QCOMPARE(widget.ToolTipAt(widget.SegmentRect(0, 3).center().toPoint()),
             QStringLiteral("thunks: 16 bytes"));
    QCOMPARE(widget.ToolTipAt(widget.SegmentRect(0, 1).center().toPoint()),
             QStringLiteral("CONF: 100 bytes"));
}

// Filling texts with chained `QString::arg` calls would take the "%1" and "%2" in these names for
// place markers. OV1 holds 4000 + 5000 = 9000 bytes, 808 more than 8192, so moving x%2.o is
// enough.
void OverlayMapTest::namesWithPercentSignsStayWhole() {
    // x%2.o ends the excess of OV1 on its own and moves into a new group.
    Generate(QStringLiteral("CONF=\tc.o\nBASE=\tscb.o k.o\nOV1=\tx%2.o y%1.o\nKERNOBJ=\n"),
             QStringLiteral("text data bss\n4000 0 0 0 0 x%2.o\n5000 0 0 0 0 y%1.o\n"));
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.join(u'\n')));
    // Dereferenced only after the check for error boxes, which returns from the test if "Generate"
    // failed.
    const TOverlayMap& map = *Inside().LastMap();
    QCOMPARE(FromEngine(map.Moves),
             QStringList{QString::fromUtf8("x%2.o (4000 bytes): OV1 \u2192 OV2")});

    OverlayMapWidget widget;
    widget.SetMap(map);
    widget.resize(800, widget.sizeHint().height());
    // Looks the group up by name and hovers over the middle of the given segment, so the test does
    // not depend on the order of the rows.
    auto tipOver = [&](const QString& group, std::size_t segment) {
        for (std::size_t row = 0; row < map.Rows.size(); ++row)
            if (FromEngine(map.Rows[row].Name) == group)
                return widget.ToolTipAt(widget.SegmentRect(row, segment).center().toPoint());
        // A missing group yields a text that matches no expected tooltip, so the comparison fails
        // and names the group.
        return QStringLiteral("<no %1>").arg(group);
    };
    QCOMPARE(tipOver(QStringLiteral("OV2"), 0),
             QStringLiteral("x%2.o: 4000 bytes (moved from OV1)"));
    QCOMPARE(tipOver(QStringLiteral("OV1"), 0), QStringLiteral("y%1.o: 5000 bytes"));
}

void OverlayMapTest::windowSaysSoBeforeAnyResultAndFollowsGenerate() {
    Button("ShowOverlayMapButton")->click();
    TOverlayMapForm* window = Inside().OverlayMapForm();
    QVERIFY(window && window->isVisible());
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the QVERIFY above returns on null.
    QVERIFY(!window->HasMap());
    // `isVisible` also needs the window itself to be open, so this is asked only after the click.
    QVERIFY(Find<QLabel>(window, "StateLabel")->isVisible());
    QVERIFY(!Find<QPushButton>(window, "SaveImageButton")->isEnabled());

    // The window stays open during this run and has to pick up the new map by itself.
    Generate(ExampleQText("Makefile"), ExampleQText("size.txt"));
    QVERIFY(window->HasMap());
    QVERIFY(!Find<QLabel>(window, "StateLabel")->isVisible());
    // CONF, BASE and the nine overlays of the example.
    QCOMPARE(Find<OverlayMapWidget>(window, "MapWidget")->Map().Rows.size(), std::size_t(11));
    QCOMPARE(Find<QListWidget>(window, "MovesList")->count(), 2);
    // The packing line stands above the lists, in one line of the window's width; the lists
    // wrap: none of it is cut off.
    const QLabel* packing = Find<QLabel>(window, "PackingLabel");
    QVERIFY(packing->text().startsWith(
        QStringLiteral("Packed by the rules: 2 moves, BASE 58368 -> 57280, in ")));
    // One line of text plus the margin above and below; a wrapped line would make the label
    // higher.
    QCOMPARE(packing->height(), packing->fontMetrics().height() + packing->margin() * 2);
    for (const char* name : {"MovesList", "WarningsList"}) {
        const QListWidget* list = Find<QListWidget>(window, name);
        QVERIFY2(list->wordWrap(), name);
        // The first item must lie wholly inside the visible part of the list, without scrolling.
        QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(0))), name);
    }
    QCOMPARE(Find<QListWidget>(window, "WarningsList")->item(0)->text(), QStringLiteral("(none)"));

    // A failed "Generate" leaves the map of the last good one; the next good one replaces it.
    Generate(QStringLiteral("CONF=\tc.o\n"), QString());
    // The failed run raises exactly one box, and the eleven rows of the example stay.
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(Find<OverlayMapWidget>(window, "MapWidget")->Map().Rows.size(), std::size_t(11));
    Generate(QStringLiteral("CONF=\tscb.o\nBASE=\tk.o\nOV1=\ta.o\nOV3=\tb.o\n"),
             QStringLiteral("text data bss\n10 0 0 0 0 a.o\n10 0 0 0 0 b.o\n"));
    // CONF, BASE, OV1 and OV3. OV2 is not in this makefile: it gets a warning below but no row.
    QCOMPARE(Find<OverlayMapWidget>(window, "MapWidget")->Map().Rows.size(), std::size_t(4));
    QCOMPARE(Find<QListWidget>(window, "MovesList")->item(0)->text(), QStringLiteral("(none)"));
    // One item per warning, each with its bullet, each beginning with a capital letter.
    QStringList warnings;
    for (int i = 0; i < Find<QListWidget>(window, "WarningsList")->count(); ++i)
        warnings.append(
            Find<QListWidget>(window, "WarningsList")->item(i)->text().section(u' ', 0, 2));
    QCOMPARE(warnings,
             (QStringList{QString::fromUtf8("\u2022 BASE is"), QString::fromUtf8("\u2022 OV2 is"),
                          QString::fromUtf8("\u2022 The size")}));
    QVERIFY(Find<QListWidget>(window, "WarningsList")->spacing() > 0);

    // Opened again, the window keeps what it shows.
    window->close();
    Button("ShowOverlayMapButton")->click();
    // The same object is shown again; a window created anew would have lost its map.
    QCOMPARE(Inside().OverlayMapForm(), window);
    QCOMPARE(Find<OverlayMapWidget>(window, "MapWidget")->Map().Rows.size(), std::size_t(4));
}

void OverlayMapTest::savesMapAsPng() {
    Generate(ExampleQText("Makefile"), ExampleQText("size.txt"));
    Button("ShowOverlayMapButton")->click();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.png"));
    Inside().OverlayMapForm()->SaveImage(path);
    QImage image(path);
    QVERIFY(!image.isNull());
    // The image has the height of the whole map, not just of the part that the scroll area shows.
    QCOMPARE(image.height(),
             Find<OverlayMapWidget>(Inside().OverlayMapForm(), "MapWidget")->sizeHint().height());

    // A save that fails halfway says so and leaves the old image whole, also when the image
    // of a small kernel is smaller than any buffer of the I/O libraries.
    Generate(QStringLiteral("CONF=\tc.o\nBASE=\tscb.o k.o\nKERNOBJ=\n"),
             QStringLiteral("text data bss\n100 0 0 0 0 c.o\n1000 0 0 0 0 scb.o\n"));
    // Replaces the image of the example with the small one, which then serves as the old image.
    Inside().OverlayMapForm()->SaveImage(path);
    const QByteArray old = ReadBytes(path);
    // Above 1024 bytes, so that the limit below stops the write midway; below 16384, so that the
    // image is a small one.
    QVERIFY(old.size() > 1024 && old.size() < 16384);
    QString message;
    {
        // Applies only inside this block, so what the test writes afterwards is not limited.
        FileSizeLimit limit(1024);
        message = QMessageOf([&] { Inside().OverlayMapForm()->SaveImage(path); });
    }
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write the image \"") + path + u'"'),
             qPrintable(message));
    QCOMPARE(ReadBytes(path), old);
    // Hidden files are listed too, so a temporary file left beside the image would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("map.png")});
}

void OverlayMapTest::pngDialogOpensWhereTheLastImageWent() {
    Generate(ExampleQText("Makefile"), ExampleQText("size.txt"));
    Button("ShowOverlayMapButton")->click();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kernel-map.png"));
    // Registered before the click, because the click does not return until the modal dialog is
    // closed.
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        // Typed into the file name box, as a person does.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // `done` is protected in `QFileDialog` but public in `QDialog`; being virtual, it still
        // runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    Find<QPushButton>(Inside().OverlayMapForm(), "SaveImageButton")->click();
    QVERIFY(!QImage(path).isNull());

    QString folder;
    QString proposed;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        // Only noted here and compared after the click: a failing `QCOMPARE` would return from
        // this lambda alone and not from the test.
        folder = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles().value(0);
        // Cancelled, so `SaveImageButtonClick` returns without saving a second time.
        dialog->reject();
    });
    Find<QPushButton>(Inside().OverlayMapForm(), "SaveImageButton")->click();
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(proposed, path);
    QVERIFY(boxes_.isEmpty());
}

void OverlayMapTest::enterPressesTheFocusedButton() {
    Button("ShowOverlayMapButton")->click();
    TOverlayMapForm* window = Inside().OverlayMapForm();
    // Keyboard focus takes effect only in the active window, so the key press has to wait for
    // this.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* close = Find<QPushButton>(window, "CloseButton");
    close->setFocus(Qt::TabFocusReason);
    // Qt makes push buttons react to Return by default only inside a `QDialog`, and this window is
    // a plain `QWidget`, so the behaviour needs a test of its own.
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(!window->isVisible());
}

void OverlayMapTest::windowOpensWhollyOnTheScreenOfTheMainWindow() {
    // The main window near the far corner of its screen: centred over it, the map would
    // stand half off the screen.
    const QRect screen = form_->screen()->availableGeometry();
    // Only 300 by 200 pixels remain to the right and below, far less than the map window needs.
    form_->move(screen.right() - 300, screen.bottom() - 200);
    Button("ShowOverlayMapButton")->click();
    TOverlayMapForm* window = Inside().OverlayMapForm();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The frame geometry includes the title bar and borders, so these must be on the screen as
    // well.
    QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(window->x())
                                                                      .arg(window->y())
                                                                      .arg(window->width())
                                                                      .arg(window->height())));
    // 760 by 560, or less where the screen itself is smaller.
    QCOMPARE(window->size(), QSize(760, 560).boundedTo(screen.size()));

    // Left partly off the screen and opened again, it comes back onto it, as large as before.
    window->move(screen.left() - 200, screen.bottom() - 100);
    window->close();
    Button("ShowOverlayMapButton")->click();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(screen.contains(window->frameGeometry()));
    QCOMPARE(window->size(), QSize(760, 560).boundedTo(screen.size()));
    // It is pushed back just as far as needed: from 200 pixels beyond the left edge to the edge
    // itself, not to the centre.
    QCOMPARE(window->frameGeometry().left(), screen.left());
}

// Widgets need a full `QApplication`, unlike the tests of the model.
QTEST_MAIN(OverlayMapTest)
#include "OverlayMapTest.moc"
