/*
 * Checks how an error becomes a message box, from the wording up to the shown window. Tables feed
 * ApplicationTitle and ErrorBoxFor, which only return values; ShowError is run against a real
 * modal QMessageBox; Guarded and RunShowingErrors are run with a presenter that collects the boxes
 * instead. That presenter is set through a free function and outlives the test that sets it, so
 * those tests put an empty one back. For a real box, WhenModalShown has to be armed before
 * ShowError, because the box is read and closed while ShowError is still running.
 */
#include "ErrorBox.h"
#include "ModalHelper.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the suffix _data first, then the slot of the same name once for
    // each row.
    void titleIsTheProgramName_data();
    void titleIsTheProgramName();
    void fullStopAfterLettersDigitsAndQuestionMarks_data();
    void fullStopAfterLettersDigitsAndQuestionMarks();
    void showsModalCriticalBoxWithOneButton();
    void hintStandsSmallerUnderTheMessage();
    void errorLeavingHandlerIsShownAndProgramGoesOn();
    void outOfMemoryIsShownAsTheBatchCommandSaysIt();
};

void ErrorBoxTest::titleIsTheProgramName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("windows program") << "C:\\Tools/Ovlpack.exe"
                                     << "Ovlpack";
    QTest::newRow("installed program") << "/usr/bin/ovlpack"
                                       << "ovlpack";
    // Only the letters after the first are lowered. The first stays as it is, so "ovlpack" above
    // gets no capital.
    QTest::newRow("capitals after the first") << "/opt/OVLPACK"
                                              << "Ovlpack";
    QTest::newRow("cut before the first full stop") << "/x/My.Tool.exe"
                                                    << "My";
    // The name is cut at its first full stop, here at position 0, so nothing is left for the
    // title.
    QTest::newRow("name beginning with a full stop") << "/x/.hidden"
                                                     << "";
}

void ErrorBoxTest::titleIsTheProgramName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

void ErrorBoxTest::fullStopAfterLettersDigitsAndQuestionMarks_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("question mark") << "no overlays in phase 2?"
                                   << "no overlays in phase 2?.";
    // Only the last character decides: "?" alone gets a full stop, "?!" does not.
    QTest::newRow("question and exclamation mark")
        << "Can remove no more object files from overlay \"BASE\"?!"
        << "Can remove no more object files from overlay \"BASE\"?!";
    QTest::newRow("letter") << "Could not create new overlay name"
                            << "Could not create new overlay name.";
    QTest::newRow("digit") << "x1"
                           << "x1.";
    QTest::newRow("colon") << "x:"
                           << "x:.";
    QTest::newRow("double quote") << "Object file \"scb.o\""
                                  << "Object file \"scb.o\"";
    // The apostrophes stand at the front; the last character is the "t" of "ist", hence the full
    // stop. The next row really ends in one and stays as it is.
    QTest::newRow("apostrophe") << "'''' ist"
                                << "'''' ist.";
    QTest::newRow("ends in apostrophe") << "x''"
                                        << "x''";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("full stop") << "x."
                               << "x.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("umlaut") << QString::fromUtf8("gültig") << QString::fromUtf8("gültig.");
}

void ErrorBoxTest::fullStopAfterLettersDigitsAndQuestionMarks() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    const TErrorBox box = ErrorBoxFor(message);
    QCOMPARE(box.Text, text);
    // The title comes from the name of the running test program, so renaming the executable breaks
    // this comparison.
    QCOMPARE(box.Title, QStringLiteral("Errorboxtest"));
}

void ErrorBoxTest::showsModalCriticalBoxWithOneButton() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title, text;
    // The starting values differ from the expected ones, so the test fails if the lambda never
    // reaches a message box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool modal = false;
    WhenModalShown([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        modal = box->isModal();
        // Closes the box so that ShowError can return; everything needed from it has been copied
        // by now.
        box->button(QMessageBox::Ok)->click();
    });
    ShowError(QStringLiteral("no overlays in phase 2?"));

    QCOMPARE(title, QStringLiteral("Errorboxtest"));
    QCOMPARE(text, QStringLiteral("no overlays in phase 2?."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
}

void ErrorBoxTest::hintStandsSmallerUnderTheMessage() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // One line each, of the same characters: the hint's line must be lower.
    const QString line = QStringLiteral("File too large <b>&amp;");
    QString text;
    QString shown;
    int messageHeight = 0;
    int hintHeight = 0;
    WhenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        text = box->text();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            // These are the object names that Qt gives the labels inside QMessageBox. If one is
            // not found, its height stays 0 and a check below fails.
            if (label->objectName() == u"qt_msgbox_label")
                messageHeight = label->fontMetrics().height();
            if (label->objectName() == u"qt_msgbox_informativelabel") {
                // The line as the label lays it out, without the document's margins.
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setHtml(label->text());
                shown = document.toPlainText();
                hintHeight = qRound(
                    document.documentLayout()->blockBoundingRect(document.firstBlock()).height());
            }
        }
        box->button(QMessageBox::Ok)->click();
    });
    ShowError(line + u'!', line);

    QCOMPARE(text, line + u'!');
    // The hint must appear literally. Read as markup, "<b>" would vanish and "&amp;" would shrink
    // to "&".
    QCOMPARE(shown, line);
    QVERIFY(hintHeight > 0);
    QVERIFY2(
        hintHeight < messageHeight,
        qPrintable(QStringLiteral("hint %1 px, message %2 px").arg(hintHeight).arg(messageHeight)));
}

void ErrorBoxTest::errorLeavingHandlerIsShownAndProgramGoesOn() {
    QStringList shown;
    SetErrorBoxPresenter([&](const TErrorBox& box) { shown.append(box.Text); });
    QPushButton button;
    int after = 0;
    struct Handler {
        int* Calls;
        void Click() {
            // Counts before raising, so the count also covers calls that end in an error.
            ++*Calls;
            RaiseError("Overlay \"%s\" not found", {"BASE"});
        }
    } handler{&after};
    QObject::connect(&button, &QPushButton::clicked, Guarded(&handler, &Handler::Click));

    button.click();
    // The second click shows that the connection still works after the first error.
    button.click();
    SetErrorBoxPresenter({});
    QCOMPARE(after, 2);
    QCOMPARE(shown, QStringList(2, QStringLiteral("Overlay \"BASE\" not found.")));
    QVERIFY(!button.isDown());
}

void ErrorBoxTest::outOfMemoryIsShownAsTheBatchCommandSaysIt() {
    QStringList shown;
    SetErrorBoxPresenter([&](const TErrorBox& box) { shown.append(box.Text); });
    RunShowingErrors([] { throw std::bad_alloc(); });
    // Reset before the comparison: a failing QCOMPARE returns at once, and the presenter would
    // keep a reference to the dead local list.
    SetErrorBoxPresenter({});
    QCOMPARE(shown, QStringList{QStringLiteral("out of memory.")});
}

// The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
