/*
 * Turns a missing display into one line on standard error that names the batch command.
 * NoDisplayReason looks at the environment and arguments before Qt starts; TPlatformStartWatch
 * covers the start itself by taking over the process's message handler. Messages that arrive
 * meanwhile are held in file-level state and passed on in order, either by Stop or just before a
 * fatal message. If the X connection failed, a fatal message ends the program with that line
 * instead.
 */
#include "DisplayCheck.h"

#include "CliSynopsis.h"
#include "EngineStrings.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

QString NoDisplayReason(const QProcessEnvironment& environment, const QStringList& arguments) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform named here may need no display at all, such as "offscreen". Unset and empty count
    // alike.
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    for (const QString& argument : arguments) {
        // In the form without "=" the name is the next argument; that one is not examined.
        if (argument == u"-platform" || argument == u"--platform" ||
            argument.startsWith(u"-platform=") || argument.startsWith(u"--platform="))
            return {};
    }
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty() &&
        environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return QStringLiteral("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return {};
#else
    Q_UNUSED(environment);
    Q_UNUSED(arguments);
    return {};
#endif
}

namespace {

void WriteErrorLine(const QString& line) {
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    // WatchPlatformStart leaves through std::_Exit, which need not flush streams.
    std::fflush(stderr);
}

} // namespace

void PrintNoDisplayLine(const QString& reason) {
    WriteErrorLine(QStringLiteral("ovlpack: ") + reason +
                   QStringLiteral("; the batch command does the same work in a terminal: ") +
                   FromEngine(kCliSynopsis));
}

namespace {

// The pointers in a QMessageLogContext are good only during the handler's call, so a message that
// waits needs copies of its strings.
struct THeldMessage {
    QtMsgType Type;
    QByteArray File;
    QByteArray Function;
    QByteArray Category;
    int Line;
    QString Text;
};

QtMessageHandler formerHandler = nullptr;
QList<THeldMessage> heldMessages;
bool watching = false;
bool displayUnreachable = false;

// Without a former handler the message is formatted and written to standard error here.
void Pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (formerHandler != nullptr) {
        formerHandler(type, context, text);
        return;
    }
    WriteErrorLine(qFormatLogMessage(type, context, text));
}

const char* DataOrNull(const QByteArray& bytes) {
    // constData() of a null array is an empty string, not a null pointer; this keeps a context
    // field that was null as null.
    return bytes.isNull() ? nullptr : bytes.constData();
}

void PassHeldMessages() {
    // The list is emptied before anything is passed on, so no message can go out twice.
    const QList<THeldMessage> messages = std::exchange(heldMessages, {});
    for (const THeldMessage& message : messages) {
        const QMessageLogContext context(DataOrNull(message.File), message.Line,
                                         DataOrNull(message.Function),
                                         DataOrNull(message.Category));
        Pass(message.Type, context, message.Text);
    }
}

void WatchPlatformStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool fromXcb =
        context.category != nullptr && std::strcmp(context.category, "qt.qpa.xcb") == 0;
    // Only noted here: the decision waits until Qt gives up with a fatal message, which comes as a
    // separate call.
    if (fromXcb && text.startsWith(u"could not connect to display"))
        displayUnreachable = true;
    if (type == QtFatalMsg) {
        if (displayUnreachable) {
            // DISPLAY may be unset too: a Wayland session where Qt has no Wayland plugin,
            // or X asked for by name.
            const QString display = qEnvironmentVariable("DISPLAY");
            const QString reason =
                display.isEmpty() ? QStringLiteral("no X display found (DISPLAY is not set)")
                                  : QStringLiteral("cannot open the display \"%1\"").arg(display);
            PrintNoDisplayLine(reason);
            // Ends at once, without destructors or exit functions; the messages still held are
            // dropped.
            std::_Exit(1);
        }
        // Qt ends the program after a fatal message, so the held ones must go out now, ahead of
        // it.
        PassHeldMessages();
        Pass(type, context, text);
        return;
    }
    heldMessages.append({type, QByteArray(context.file), QByteArray(context.function),
                         QByteArray(context.category), context.line, text});
}

} // namespace

TPlatformStartWatch::TPlatformStartWatch() {
    Q_ASSERT(!watching);
    watching = true;
    displayUnreachable = false;
    formerHandler = qInstallMessageHandler(WatchPlatformStart);
}

TPlatformStartWatch::~TPlatformStartWatch() {
    Stop();
}

void TPlatformStartWatch::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop().
    if (!watching)
        return;
    // The former handler returns first, so that new messages reach it directly. formerHandler is
    // cleared only after the held ones are out, because Pass() reads it.
    qInstallMessageHandler(formerHandler);
    PassHeldMessages();
    formerHandler = nullptr;
    watching = false;
}
