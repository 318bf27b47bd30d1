#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// How reading or writing a whole file ended.
struct TFileResult {
    enum Status {
        Done,
        /// The file could not be opened or created; nothing was written.
        CannotOpen,
        /// Reading or writing failed after the file was open; an old file is unchanged.
        CannotTransfer,
    };
    Status Outcome = Done;
    /// The system's reason when the outcome is not `Done`, such as "File too large".
    QString Reason;

    explicit operator bool() const { return Outcome == Done; }
};

/// Reads the whole file at `path`, a name in the system's own 8-bit form (any bytes but NUL),
/// into `bytes`. Reads FIFOs and devices up to their end as well.
TFileResult ReadWholeFile(const QByteArray& path, QByteArray& bytes);

/// Makes `bytes` the whole content of the file at `path`, a name in the system's own 8-bit form.
/// A regular file (also one reached through a symbolic link) is replaced only once the new
/// content is complete and on disk: on any failure the old file stays byte for byte as it
/// was and no temporary file is left. The new file keeps the old one's permission bits and,
/// where the process may, its owner and group. Something that exists and is no regular file
/// (a FIFO, a device) is written into directly, as `cp` does.
TFileResult WriteWholeFile(const QByteArray& path, QByteArrayView bytes);
