#include "CommandLine.h"

#include "CliSynopsis.h"
#include "EngineStrings.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <memory>

void AnswerHelpOrVersion(char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Repacks the overlay groups of a 2.11BSD kernel Makefile, in a window.\n"
                       "The batch command does the same work in a terminal: ") +
        FromEngine(kCliSynopsis));
    // "-platform" is one of Qt's options, not the letters p, l, a ... of ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    // Qt's options and any others are unknown here; only the two of ours count.
    parser.parse(QStringList{QStringLiteral("ovlpack")} + arguments);
    QStringList asked;
    for (const char* name : {"version", "help", "help-all"}) {
        if (parser.isSet(QString::fromLatin1(name)))
            asked << QStringLiteral("--") + QString::fromLatin1(name);
    }
    if (asked.isEmpty())
        return;

    // The help names the program as it was started, and the version follows its name: both
    // come from the application object. Qt's own options of the window are those that
    // QApplication reads; the offscreen platform makes one without a display. Only the
    // program's name reaches it, so that no "-platform" given overrides that.
    int programOnly = 1;
    std::unique_ptr<QCoreApplication> application;
    if (asked.contains(u"--help-all")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(programOnly, argv);
    } else {
        application = std::make_unique<QCoreApplication>(programOnly, argv);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(OVLPACK_VERSION));
    // Only what was asked for, so that Qt's options do not make the parser stop with an
    // error; process() prints the answer and ends the program.
    parser.process(QStringList{QStringLiteral("ovlpack")} + asked);
}
