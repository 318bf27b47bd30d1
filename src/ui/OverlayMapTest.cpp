#include "ErrorBox.h"
#include "FormMainU.h"
#include "MemoText.h"
#include "MessageOf.h"
#include "ModalHelper.h"
#include "OverlayMapForm.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ReadExample(const char* name) {
    return ReadTextFile(QStringLiteral(OVLPACK_EXAMPLES_DIR "/") + QString::fromUtf8(name));
}

const TMapRow& Row(const TOverlayMap& map, const QString& name) {
    for (const TMapRow& row : map.Rows)
        if (row.Name == name)
            return row;
    qFatal("no row %s", qPrintable(name));
}

/// The segments of `row` as "name size" with a "*" for a moved one.
QStringList Segments(const TMapRow& row) {
    QStringList segments;
    for (const TMapSegment& segment : row.Segments)
        segments.append(segment.Name + u' ' + QString::number(segment.Size) +
                        (segment.Moved ? QStringLiteral("*") : QString()));
    return segments;
}

} // namespace

class OverlayMapTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mapOfTheExample();
    void widgetScalesBarsToTheirLimits();
    void windowSaysSoBeforeAnyResultAndFollowsGenerate();
    void savesMapAsPng();
    void opensFileIntoArea();
    void dropsFileOntoArea();

private:
    void Generate(const QString& makefile, const QString& listing);

    std::unique_ptr<TForm1> form_;
    QStringList boxes_;
};

void OverlayMapTest::init() {
    boxes_.clear();
    SetErrorBoxPresenter([this](const TErrorBox& box) { boxes_.append(box.Text); });
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void OverlayMapTest::cleanup() {
    form_.reset();
    SetErrorBoxPresenter({});
}

void OverlayMapTest::Generate(const QString& makefile, const QString& listing) {
    form_->OrgMakefileMemo->setPlainText(makefile);
    form_->SizeOMemo->setPlainText(listing);
    form_->GenerateMakefileButton->click();
}

void OverlayMapTest::mapOfTheExample() {
    Generate(ReadExample("Makefile"), ReadExample("size.txt"));
    QVERIFY(boxes_.isEmpty());
    QVERIFY(form_->LastMap);
    const TOverlayMap& map = *form_->LastMap;

    QStringList names;
    for (const TMapRow& row : map.Rows)
        names.append(row.Name);
    QCOMPARE(names, (QStringList{"CONF", "BASE", "OV1", "OV2", "OV3", "OV4", "OV5", "OV7", "OV8",
                                 "OV9", "OV6"}));

    const TMapRow& base = Row(map, QStringLiteral("BASE"));
    QCOMPARE(base.Limit, 57344);
    QCOMPARE(base.Minimum, 49152);
    QCOMPARE(base.Effective, 57280);
    QCOMPARE(Segments(base).mid(base.Segments.size() - 2),
             (QStringList{"CONF 5208", "enlargement 4200"}));
    QCOMPARE(base.Segments.size(), std::size_t(29 + 2));
    QCOMPARE(Row(map, QStringLiteral("CONF")).Limit, 0);
    QVERIFY(Segments(Row(map, QStringLiteral("OV4"))).contains(QStringLiteral("ufs_fio.o 1104*")));
    QCOMPARE(Segments(Row(map, QStringLiteral("OV6"))), QStringList{"subr_log.o 512*"});
    QCOMPARE(Row(map, QStringLiteral("OV6")).Segments.front().From, QStringLiteral("OV8"));
    QCOMPARE(map.Moves, (QStringList{QString::fromUtf8("ufs_fio.o (1104 bytes): BASE \u2192 OV4"),
                                     QString::fromUtf8("subr_log.o (512 bytes): OV8 \u2192 OV6")}));
    QCOMPARE(map.Warnings, QStringList());
}

void OverlayMapTest::widgetScalesBarsToTheirLimits() {
    TOverlayMap map;
    map.Rows.push_back(
        {QStringLiteral("BASE"),
         57344,
         57344,
         49152,
         {{QStringLiteral("a.o"), 28672, TMapSegment::ObjectFile, false, {}},
          {QStringLiteral("b.o"), 0, TMapSegment::ObjectFile, false, {}},
          {QStringLiteral("c.o"), 28672, TMapSegment::ObjectFile, true, QStringLiteral("OV1")}}});
    map.Rows.push_back({QStringLiteral("OV1"),
                        4096,
                        8192,
                        0,
                        {{QStringLiteral("d.o"), 4096, TMapSegment::ObjectFile, false, {}}}});
    OverlayMapWidget widget;
    widget.SetMap(map);
    widget.resize(800, widget.sizeHint().height());

    // Half of BASE and half of OV1 are equally long: each bar stands for its own limit.
    const QRectF a = widget.SegmentRect(0, 0);
    const QRectF c = widget.SegmentRect(0, 2);
    const QRectF d = widget.SegmentRect(1, 0);
    QCOMPARE(a.width(), d.width());
    QCOMPARE(widget.SegmentRect(0, 1).width(), 0.0);
    QCOMPARE(c.left(), a.right());
    QCOMPARE(widget.BarX(0, 57344), c.right());
    QVERIFY(widget.BarX(0, 49152) > a.right() && widget.BarX(0, 49152) < c.right());

    QCOMPARE(widget.ToolTipAt(c.center().toPoint()),
             QStringLiteral("c.o: 28672 bytes (moved from OV1)"));
    QCOMPARE(widget.ToolTipAt(d.center().toPoint()), QStringLiteral("d.o: 4096 bytes"));
    QCOMPARE(widget.ToolTipAt(QPoint(1, 1)), QString());
}

void OverlayMapTest::windowSaysSoBeforeAnyResultAndFollowsGenerate() {
    form_->ShowOverlayMapButton->click();
    TOverlayMapForm* window = form_->OverlayMapForm;
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->HasMap());
    QVERIFY(window->StateLabel->isVisible());
    QVERIFY(!window->SaveImageButton->isEnabled());

    Generate(ReadExample("Makefile"), ReadExample("size.txt"));
    QVERIFY(window->HasMap());
    QVERIFY(!window->StateLabel->isVisible());
    QCOMPARE(window->MapWidget->Map().Rows.size(), std::size_t(11));
    QCOMPARE(window->MovesList->count(), 2);
    QCOMPARE(window->WarningsList->item(0)->text(), QStringLiteral("(none)"));

    // A failed "Generate" leaves the map of the last good one; the next good one replaces it.
    Generate(QStringLiteral("CONF=\tc.o\n"), QString());
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(window->MapWidget->Map().Rows.size(), std::size_t(11));
    Generate(QStringLiteral("CONF=\tscb.o\nBASE=\tk.o\nOV1=\ta.o\nOV3=\tb.o\n"),
             QStringLiteral("text data bss\n10 0 0 0 0 a.o\n10 0 0 0 0 b.o\n"));
    QCOMPARE(window->MapWidget->Map().Rows.size(), std::size_t(4));
    QCOMPARE(window->MovesList->item(0)->text(), QStringLiteral("(none)"));
    QStringList warnings;
    for (int i = 0; i < window->WarningsList->count(); ++i)
        warnings.append(window->WarningsList->item(i)->text().section(u' ', 0, 1));
    QCOMPARE(warnings, (QStringList{"BASE is", "OV2 is", "the size"}));

    // Opened again, the window keeps what it shows.
    window->close();
    form_->ShowOverlayMapButton->click();
    QCOMPARE(form_->OverlayMapForm, window);
    QCOMPARE(window->MapWidget->Map().Rows.size(), std::size_t(4));
}

void OverlayMapTest::savesMapAsPng() {
    Generate(ReadExample("Makefile"), ReadExample("size.txt"));
    form_->ShowOverlayMapButton->click();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.png"));
    form_->OverlayMapForm->SaveImage(path);
    QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.height(), form_->OverlayMapForm->MapWidget->sizeHint().height());

    // A save that fails halfway says so and leaves the old image whole, also when the image
    // of a small kernel is smaller than any buffer of the I/O libraries.
    Generate(QStringLiteral("CONF=\tc.o\nBASE=\tscb.o k.o\nKERNOBJ=\n"),
             QStringLiteral("text data bss\n100 0 0 0 0 c.o\n1000 0 0 0 0 scb.o\n"));
    form_->OverlayMapForm->SaveImage(path);
    const QByteArray old = ReadBytes(path);
    QVERIFY(old.size() > 1024 && old.size() < 16384);
    QString message;
    {
        FileSizeLimit limit(1024);
        message = MessageOf([&] { form_->OverlayMapForm->SaveImage(path); });
    }
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write the image \"") + path + u'"'),
             qPrintable(message));
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("map.png")});
}

void OverlayMapTest::opensFileIntoArea() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Makefile"));
    WriteBytes(path, "# caf\xe9\nCONF=\tscb.o\n");
    QSignalSpy changes(form_->OrgMakefileMemo, &QPlainTextEdit::textChanged);

    auto choose = [](const QString& file) {
        WhenModalShown([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    };
    auto open = [&] {
        choose(path);
        form_->OrgMakefileMemo->setFocus();
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    };
    open();
    // Not UTF-8, so read as ISO 8859-1; read into the model once, as a paste is.
    QCOMPARE(MemoText(form_->OrgMakefileMemo), QString::fromUtf8("# caf\u00e9\nCONF=\tscb.o\n"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(form_->KernelMakefile->Overlays.size(), std::size_t(1));
    open();
    QCOMPARE(changes.size(), 1);

    choose(path);
    form_->OpenFileInto(form_->SizeOMemo);
    QVERIFY(MemoText(form_->SizeOMemo).startsWith(u'#'));

    // Only existing files can be chosen; one that went away meanwhile raises.
    QCOMPARE(MessageOf([&] {
                 form_->LoadFileInto(form_->SizeOMemo, dir.filePath(QStringLiteral("gone")));
             }).section(u':', 0, 0),
             QStringLiteral("Cannot open \"%1\"").arg(dir.filePath(QStringLiteral("gone"))));
    QVERIFY(MemoText(form_->SizeOMemo).startsWith(u'#'));
}

void OverlayMapTest::dropsFileOntoArea() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("size.txt"));
    WriteBytes(path, "text data bss\n10 0 0 0 0 a.o\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* viewport = form_->SizeOMemo->viewport();
    const QPoint middle = viewport->rect().center();

    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(MemoText(form_->SizeOMemo), QStringLiteral("text data bss\n10 0 0 0 0 a.o\n"));

    // A file that cannot be read shows its error; the text stays.
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.txt")))});
    QDragEnterEvent again(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &again);
    QDropEvent failing(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &failing);
    QCOMPARE(boxes_.size(), 1);
    QVERIFY(boxes_.front().startsWith(QStringLiteral("Cannot open \"")));
    QCOMPARE(MemoText(form_->SizeOMemo), QStringLiteral("text data bss\n10 0 0 0 0 a.o\n"));
}

QTEST_MAIN(OverlayMapTest)
#include "OverlayMapTest.moc"
