#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

/// The most that the readers take from one input: a real kernel Makefile or size listing is
/// a few kilobytes, so this leaves a thousand times the room and stops endless input early.
inline constexpr qint64 kMaxInputBytes = qint64(64) << 20;

/// How reading or writing a whole file ended.
struct TFileResult {
    enum Status {
        Done,
        /// The file could not be opened or created; nothing was written.
        CannotOpen,
        /// Reading or writing failed after the file was open; an old file is unchanged.
        CannotTransfer,
        /// The input holds more than `kMaxInputBytes`; nothing of it is kept.
        TooLarge,
    };
    TFileResult() = default;
    TFileResult(Status outcome, QString reason, QString message = QString())
        : Outcome(outcome), Reason(std::move(reason)), Message(std::move(message)) {}

    Status Outcome = Done;
    /// The system's reason when the outcome is not `Done`, such as "File too large".
    QString Reason;
    /// Where the reason alone would name the wrong thing, the whole message to show instead of
    /// one made from it: an existing file whose folder takes no temporary file.
    QString Message;

    explicit operator bool() const { return Outcome == Done; }
};

/// Reads the whole file at `path`, a name in the system's own 8-bit form (any bytes but NUL),
/// into `bytes`. Reads FIFOs and devices up to their end as well, and stops with `TooLarge`
/// beyond `kMaxInputBytes`.
TFileResult ReadWholeFile(const QByteArray& path, QByteArray& bytes);

/// Reads what is left of the open `device` (standard input, say) into `bytes`, with the same
/// limit as `ReadWholeFile`.
TFileResult ReadWholeDevice(QIODevice& device, QByteArray& bytes);

/// Makes `bytes` the whole content of the file at `path`, a name in the system's own 8-bit form.
/// A regular file (also one reached through a symbolic link) is replaced only once the new
/// content is complete and on disk: on any failure, and when any signal whose default action
/// ends the process ends it meanwhile, the old file stays byte for byte as it was and no
/// temporary file is left. A file that the process may not write is refused, as ">" refuses
/// it; so is one whose folder takes no temporary file (never written in place). The new file
/// keeps the old one's owner and group, where the process may set them, and, once its data are
/// on disk, its permission bits, setuid and setgid included. Something
/// that exists and is no regular file (a FIFO, a device), or a file named by an open
/// descriptor (/dev/fd/N), is written into directly, as `cp` does.
TFileResult WriteWholeFile(const QByteArray& path, QByteArrayView bytes);
