// How the window program starts: its icon, what it does on a machine with no display, and
// its answers to --help and --version.

#include "CliSynopsis.h"
#include "DisplayCheck.h"
#include "EngineStrings.h"
#include "OvlpackApplication.h"
#include "Version.h"

#include <QProcess>
#include <QTest>

// The icon and NoDisplayReason are checked inside this process; the other tests run the window
// program as a child and look at its exit and its two output streams. Qt Test calls a slot ending
// in _data first, then the slot it belongs to once for each row.
class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void iconComesInTheSizesDesktopsUse();
    void noDisplayReason_data();
    void noDisplayReason();
    void withoutDisplayPrintsOneLineAndExitsWithOne_data();
    void withoutDisplayPrintsOneLineAndExitsWithOne();
    void helpAndVersionPrintAndExit_data();
    void helpAndVersionPrintAndExit();
};

namespace {

/// How the window program ended, and what it printed.
struct TWindowRun {
    // Compared before ExitCode, which means something only after a normal exit, not after a crash.
    QProcess::ExitStatus ExitStatus;
    int ExitCode;
    // Kept as raw bytes, while Errors is decoded from the local 8-bit encoding.
    QByteArray Output;
    QString Errors;
};

/// The window program run with `arguments` in `environment`, to its end.
TWindowRun RunWindow(const QProcessEnvironment& environment, const QStringList& arguments) {
    QProcess window;
    // Replaces the child's environment as a whole, so a variable removed from `environment` is not
    // inherited after all.
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(OVLPACK_WINDOW_PATH), arguments);
    // Waits up to 60 seconds. A program that could not be started also gives false here, and
    // qFatal ends the whole test run, not just the current row.
    if (!window.waitForFinished(60000))
        qFatal("the program did not end");
    return {window.exitStatus(), window.exitCode(), window.readAllStandardOutput(),
            QString::fromLocal8Bit(window.readAllStandardError())};
}

/// This process's environment without any display or chosen platform.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: if this test runs with it set to offscreen, a child inheriting it
    // would have a platform and need no display. Everything else in the environment is kept.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

// Reads the icon that the OvlpackApplication built in main() has set for all windows; a plain
// QApplication would leave it null.
void ProgramStartTest::iconComesInTheSizesDesktopsUse() {
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY2(sizes.contains(QSize(48, 48)) && sizes.contains(QSize(256, 256)),
             qPrintable(QDebug::toString(sizes)));
    QCOMPARE(icon.pixmap(48).size(), QSize(48, 48));
}

void ProgramStartTest::noDisplayReason_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("refused");
    const QStringList none;
    QTest::newRow("nothing set") << none << none << true;
    // A variable that is present but empty counts as not set.
    QTest::newRow("set but empty") << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << none << true;
    QTest::newRow("X display") << QStringList{"DISPLAY=:0"} << none << false;
    QTest::newRow("Wayland display") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << none << false;
    // A platform chosen by hand is accepted without any display variable.
    QTest::newRow("platform chosen by variable")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << none << false;
    QTest::newRow("platform variable empty") << QStringList{"QT_QPA_PLATFORM="} << none << true;
    QTest::newRow("platform chosen by argument")
        << none << QStringList{"-platform", "vnc"} << false;
    QTest::newRow("platform argument with =") << none << QStringList{"--platform=vnc"} << false;
    // The option has to match as a whole, not as a prefix.
    QTest::newRow("a file named like the option") << none << QStringList{"-platformx"} << true;
}

void ProgramStartTest::noDisplayReason() {
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, refused);
    // Starts empty rather than from the system, so the machine running the test has no influence
    // on the result.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/pdp"));
    // Splits at the first `=`: "DISPLAY=:0" becomes the name DISPLAY and the value ":0", while
    // "DISPLAY=" inserts the variable with an empty value.
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const QString reason = NoDisplayReason(environment, arguments);
    // Tests only whether there is a reason; the wording is checked on the running program.
    QCOMPARE(!reason.isEmpty(), refused);
}

// An empty `display` leaves DISPLAY unset, and `said` is how the message begins after "ovlpack: ".
void ProgramStartTest::withoutDisplayPrintsOneLineAndExitsWithOne_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("no display variables") << QString() << QStringList() << "no display found";
    // Display 987 has no X server here (nor socket): DISPLAY is set but stale, as after an
    // SSH session that once forwarded X.
    QTest::newRow("unreachable display")
        << ":987" << QStringList() << "cannot open the display \":987\"";
    // Choosing a platform is not enough when that platform itself needs a display, unlike the vnc
    // rows of noDisplayReason.
    QTest::newRow("X asked for without DISPLAY") << QString() << QStringList{"-platform", "xcb"}
                                                 << "no X display found (DISPLAY is not set)";
}

void ProgramStartTest::withoutDisplayPrintsOneLineAndExitsWithOne() {
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QProcessEnvironment environment = WithoutDisplay();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);

    const TWindowRun window = RunWindow(environment, arguments);
    QCOMPARE(window.ExitStatus, QProcess::NormalExit);
    QCOMPARE(window.ExitCode, 1);
    QCOMPARE(window.Output, QByteArray());
    const QString& errors = window.Errors;
    // One newline, and that at the end, means exactly one line, so messages from Qt itself would
    // fail the test as well.
    QVERIFY2(errors.endsWith(u'\n') && errors.count(u'\n') == 1, qPrintable(errors));
    QVERIFY2(errors.startsWith(QStringLiteral("ovlpack: ") + said), qPrintable(errors));
    QVERIFY2(errors.contains(FromEngine(kCliSynopsis)), qPrintable(errors));
    // Qt's own message for a platform plugin that fails to load advises reinstalling the
    // application. Leaving out the first letter matches it with a capital or a small r.
    QVERIFY2(!errors.contains(u"einstall"), qPrintable(errors));
}

void ProgramStartTest::helpAndVersionPrintAndExit_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("printed");
    const QStringList version{QStringLiteral("ovlpack " OVLPACK_VERSION "\n")};
    // The usage line names the program by the path it was started with, which is the one RunWindow
    // uses.
    const QStringList help{QStringLiteral("Usage: " OVLPACK_WINDOW_PATH " [options]\n"),
                           QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
                           QStringLiteral("--help-all"), FromEngine(kCliSynopsis)};
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    // Names a platform that needs a display while none is there, so the answer has to come before
    // any display is opened.
    QTest::newRow("after Qt's option") << QStringList{"-platform", "xcb", "--version"} << version;
    QTest::newRow("after an unknown argument") << QStringList{"Makefile", "-v"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    // Qt's options of the window, which a program without widgets would not list.
    QTest::newRow("--help-all") << QStringList{"-platform", "xcb", "--help-all"}
                                << help + QStringList{"--platform <platformName", "--reverse"};
}

void ProgramStartTest::helpAndVersionPrintAndExit() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, printed);
    const TWindowRun window = RunWindow(WithoutDisplay(), arguments);
    QCOMPARE(window.ExitStatus, QProcess::NormalExit);
    QCOMPARE(window.ExitCode, 0);
    const QString output = QString::fromLocal8Bit(window.Output);
    // A single entry is the complete output. With several, the first must open the output and the
    // others may stand anywhere in it.
    if (printed.size() == 1)
        QCOMPARE(output, printed.first());
    QVERIFY2(output.startsWith(printed.first()), qPrintable(output));
    for (const QString& part : printed)
        QVERIFY2(output.contains(part), qPrintable(part + QStringLiteral(" not in ") + output));
    // No line about a missing display: the answer needs none.
    QVERIFY2(!window.Errors.contains(u"display"), qPrintable(window.Errors));
}

// Written out instead of QTEST_MAIN, because the icon test needs an OvlpackApplication. Its
// constructor takes argc by reference and Qt removes the options it handles itself, so qExec sees
// only the rest.
int main(int argc, char** argv) {
    OvlpackApplication application(argc, argv);
    ProgramStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramStartTest.moc"
