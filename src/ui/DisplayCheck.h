#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// Why the window cannot open on this machine before Qt even tries: on Linux and the BSDs,
/// neither DISPLAY nor WAYLAND_DISPLAY is set (a Raspberry Pi reached over SSH, say). Empty
/// when Qt should try, also whenever QT_QPA_PLATFORM or "-platform" names a platform.
QString NoDisplayReason(const QProcessEnvironment& environment, const QStringList& arguments);

/// Prints on standard error the one line the window program gives instead of opening: the
/// reason, and the batch command that does the same work in a terminal, with its command line.
void PrintNoDisplayLine(const QString& reason);

/// Watches what Qt says while it starts its platform. When the X server cannot be reached
/// (DISPLAY names a display that is not there) Qt would end the program with advice to
/// reinstall it; instead the program prints PrintNoDisplayLine() and exits with status 1. Every
/// other message reaches the handler that was in place, held back until the start is over.
/// Exactly one may exist at a time: it holds the process's message handler.
class TPlatformStartWatch {
public:
    TPlatformStartWatch();
    ~TPlatformStartWatch();
    TPlatformStartWatch(const TPlatformStartWatch&) = delete;
    TPlatformStartWatch& operator=(const TPlatformStartWatch&) = delete;

    /// Ends the watch: the held messages go out, and the former handler is back.
    void Stop();
};
