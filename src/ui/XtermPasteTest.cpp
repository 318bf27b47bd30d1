// The window's Copy, pasted with the middle button into a real terminal emulator: xterm, on a
// virtual X server, with a shell at its prompt in a folder that holds the old Makefile. xterm
// sends a CR for every line end it pastes, and the terminal driver makes a newline of each:
// only LF line ends on the clipboard give the Makefile line for line.

#include "Components.h"
#include "FormMainU.h"
#include "QtTestFiles.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// Runs xdotool with `arguments` and gives what it printed.
QString Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(20000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

} // namespace

class XtermPasteTest : public QObject, private TComponents {
    Q_OBJECT

private slots:
    void copiedResultPastedIntoXtermGivesTheMakefile();
};

void XtermPasteTest::copiedResultPastedIntoXtermGivesTheMakefile() {
    TForm1 form;
    SetWindow(&form);
    form.show();
    Memo("OrgMakefileMemo")->setPlainText(ExampleQText("Makefile"));
    Memo("SizeOMemo")->setPlainText(ExampleQText("size.txt"));
    Button("GenerateMakefileButton")->click();
    Button("CopyResultToCLipboardButton")->click();
    QString expected = Memo("ResultMemo")->toPlainText();
    QVERIFY(expected.startsWith(QStringLiteral("cat >Makefile\n")));
    expected.remove(0, expected.indexOf(u'\n') + 1);
    if (!expected.endsWith(u'\n'))
        expected.append(u'\n');

    QTemporaryDir folder;
    const QString makefile = folder.filePath(QStringLiteral("Makefile"));
    WriteBytes(makefile, ExampleQText("Makefile").toUtf8());
    // The middle button pastes the clipboard, where Copy puts the result.
    QProcess xterm;
    xterm.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ENV"), QStringLiteral("/dev/null"));
    xterm.setProcessEnvironment(environment);
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-geometry"), QStringLiteral("100x40+0+0"), QStringLiteral("-xrm"),
                 QStringLiteral("XTerm*VT100.translations: #override <Btn2Up>: "
                                "insert-selection(CLIPBOARD)"),
                 QStringLiteral("-e"), QStringLiteral("dash"), QStringLiteral("-i")});
    QVERIFY(xterm.waitForStarted());
    const QString window = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--pid"), QString::number(xterm.processId())})
                               .section(u'\n', 0, 0);
    QVERIFY(!window.isEmpty());
    QTest::qWait(1000); // the shell's prompt
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("200"),
             QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("2")});
    // The window serves the clipboard while xterm pastes it.
    const QByteArray whole = expected.toUtf8();
    for (int wait = 0; wait < 200 && ReadBytes(makefile).size() < whole.size(); ++wait)
        QTest::qWait(50);
    QTest::qWait(300);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d")});
    QTest::qWait(300);
    xterm.kill();
    xterm.waitForFinished();
    QCOMPARE(ReadBytes(makefile), whole);
}

QTEST_MAIN(XtermPasteTest)
#include "XtermPasteTest.moc"
