/*
 * Tests the explanation window: its text, its layout and the keys that may or may not close it.
 * Each test builds a form of its own, so text typed in one cannot reach another, and gets at the
 * child widgets by object name through Find. Checks of the wording work on a form that is never
 * shown, while those of geometry, wrapping and keys first show it and wait for the window system.
 */
#include "Components.h"
#include "EngineStrings.h"
#include "MemoText.h"
#include "ShowAlgoFormU.h"

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class ShowAlgoFormTest : public QObject {
    Q_OBJECT

private slots:
    void holdsTheExplanation();
    void memoFillsWindowAbovePanel();
    void noLineWrapsAtTheFirstSize();
    void agreesWithTheProgramsLimits();
    void enterAddsLineBreakWithoutClosing();
    void ctrlTabLeavesTheText();
    void onlyOkAndTheCloseBoxClose_data();
    void onlyOkAndTheCloseBoxClose();
};

void ShowAlgoFormTest::holdsTheExplanation() {
    TShowAlgoForm form;
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Explanation of the 2.11BSD on PDP-11 overlay problem"));
    QCOMPARE(form.size(), QSize(451, 361));
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    // In a QDialog, Return pressed elsewhere clicks the default button, and an autoDefault button
    // can become the default by itself. With both off, Return in the text cannot press OK.
    QVERIFY(!Find<QPushButton>(&form, "OKButton")->isDefault());
    QVERIFY(!Find<QPushButton>(&form, "OKButton")->autoDefault());

    const QStringList lines = FromEngine(MemoLines(Find<QPlainTextEdit>(&form, "Memo1")));
    QVERIFY2(lines.size() >= 150 && lines.size() <= 250, qPrintable(QString::number(lines.size())));
    // The length is checked line by line, so a failure prints the line that is too long.
    for (const QString& line : lines)
        QVERIFY2(line.size() <= 78, qPrintable(line));
    const QString text = MemoText(Find<QPlainTextEdit>(&form, "Memo1"));
    // On failure the message is the first string that is missing from the text.
    for (const char* fact : {"57344", "8192", "OV15", "48", "size *.o", "> "})
        QVERIFY2(text.contains(QString::fromUtf8(fact)), fact);
}

void ShowAlgoFormTest::memoFillsWindowAbovePanel() {
    TShowAlgoForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* memo = Find<QPlainTextEdit>(&form, "Memo1");
    for (const QSize size : {QSize(451, 361), QSize(800, 300), QSize(300, 600)}) {
        form.resize(size);
        // A resize may take effect only once events are processed, so this comparison is retried
        // until the panel has moved; the plain comparisons after it rely on that. At 800 x 300 the
        // panel starts at y 268 and the memo is 794 x 262.
        QTRY_COMPARE(Find<QFrame>(&form, "Panel1")->geometry(),
                     QRect(0, size.height() - 32, size.width(), 32));
        QCOMPARE(memo->geometry(), QRect(3, 3, size.width() - 6, size.height() - 32 - 6));
        QCOMPARE(Find<QPushButton>(&form, "OKButton")->geometry(), QRect(159, 4, 75, 25));
    }
    // Long lines wrap at the widget's width, so a narrow window needs no horizontal scroll bar.
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void ShowAlgoFormTest::noLineWrapsAtTheFirstSize() {
    // Wrapped, a quoted line would go on without its ">", and a sentence would break mid-line.
    TShowAlgoForm form;
    form.show();
    // The number of lines in a block depends on the width the memo has been given, so the form
    // must be on screen before they are counted.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPlainTextEdit* memo = Find<QPlainTextEdit>(&form, "Memo1");
    QStringList wrapped;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        if (block.layout()->lineCount() > 1)
            wrapped.append(block.text());
    // Comparing lists instead of a count makes a failure show a line that wrapped.
    QCOMPARE(wrapped, QStringList());
}

void ShowAlgoFormTest::agreesWithTheProgramsLimits() {
    TShowAlgoForm form;
    const QString text = MemoText(Find<QPlainTextEdit>(&form, "Memo1"));
    // The kernel refuses a base of 49152 bytes itself, and an overlay must stay below 8192.
    QVERIFY(text.contains(QStringLiteral("more than 48 KiB (49152 bytes)")));
    // This phrase and the next would put the boundary on the wrong side: "at least 48 KiB" takes
    // in 49152 itself, and "within 8192" takes in 8192.
    QVERIFY(!text.contains(QStringLiteral("at least 48 KiB")));
    QVERIFY(!text.contains(QStringLiteral("within 8192")));
    QVERIFY(text.contains(QStringLiteral("below 8192")));
    // The sentence that once broke before its last words, mid-line.
    QVERIFY(!text.contains(QStringLiteral("again\nin /sys/MYKERN.")));
}

void ShowAlgoFormTest::enterAddsLineBreakWithoutClosing() {
    TShowAlgoForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* memo = Find<QPlainTextEdit>(&form, "Memo1");
    memo->setFocus();
    const qsizetype before = memo->toPlainText().size();
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(form.isVisible());
    // A line break counts as one character in toPlainText().
    QCOMPARE(memo->toPlainText().size(), before + 1);
}

void ShowAlgoFormTest::ctrlTabLeavesTheText() {
    TShowAlgoForm form;
    form.show();
    // Waits for an active window, not just an exposed one, because QApplication::focusWidget() is
    // null while no window of the program is active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* memo = Find<QPlainTextEdit>(&form, "Memo1");
    memo->setFocus(Qt::TabFocusReason);
    const QString text = memo->toPlainText();
    // A plain Tab would be typed into the text, so Ctrl+Tab is the way out by keyboard. The last
    // comparison makes sure that neither key left a character behind.
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(&form, "OKButton"));
    // Shift+Tab reaches a widget as Key_Backtab, so this is Ctrl+Shift+Tab, sent to whichever
    // widget now has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), text);
}

void ShowAlgoFormTest::onlyOkAndTheCloseBoxClose_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // QDialog by itself closes on Escape, so the Escape rows check that this form does not,
    // wherever the focus is.
    QTest::newRow("Escape in the text") << "Memo1" << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape on OK") << "OKButton" << int(Qt::Key_Escape) << false;
    QTest::newRow("Return on OK") << "OKButton" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on OK") << "OKButton" << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on OK") << "OKButton" << int(Qt::Key_Space) << true;
}

void ShowAlgoFormTest::onlyOkAndTheCloseBoxClose() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    TShowAlgoForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* target = Find<QWidget>(&form, qPrintable(focus));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    const QString text = Find<QPlainTextEdit>(&form, "Memo1")->toPlainText();

    // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it too.
    QTest::keyClick(target, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(form.isVisible(), !closes);
    // Accepted tells a press of OK from a dialog that was merely rejected.
    if (closes)
        QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Find<QPlainTextEdit>(&form, "Memo1")->toPlainText(), text);

    // The close box closes it whatever has the focus.
    form.show();
    // The show() before this brings back a form that the key has closed; in the Escape rows the
    // form is still visible and it changes nothing.
    form.close();
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(ShowAlgoFormTest)
#include "ShowAlgoFormTest.moc"
