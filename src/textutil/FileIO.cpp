// Whole-file reading and writing with every step checked. Qt's QSaveFile is not used: it
// reports success after failing to flush its buffer, which loses a small file on a full disk.

#include "FileIO.h"

#ifdef Q_OS_UNIX

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TFileResult Failure(TFileResult::Status status, int error) {
    return {status, QString::fromLocal8Bit(std::strerror(error))};
}

/// Writes all of `bytes` to `fd`, going on after short writes and interruptions; the errno of
/// the failure, or 0.
int WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

/// While it lives, a write beyond the process's file-size limit fails with EFBIG instead of
/// killing the process, which would leave the temporary file behind.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

TFileResult WriteInto(const QByteArray& path, QByteArrayView bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);
    const int writeError = WriteAll(fd, bytes);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError || closeError)
        return Failure(TFileResult::CannotTransfer, writeError ? writeError : closeError);
    return {};
}

/// The file that a replacement of `path` must replace: the end of its chain of symbolic
/// links, so that the links stay links. A link to nothing yet ends in the name it points to,
/// which the replacement then creates, as a redirection with ">" does.
QByteArray ReplacedFile(QByteArray path) {
    // As many links as the system follows in one name (Linux's limit).
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        QByteArray target(qMax<qsizetype>(status.st_size, 0) + 1, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return path;
        target.truncate(length);
        // A relative target counts from the folder that holds the link.
        if (!target.startsWith('/')) {
            if (const qsizetype slash = path.lastIndexOf('/'); slash >= 0)
                target.prepend(path.left(slash + 1));
        }
        path = target;
    }
    return path;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

TFileResult Replace(const QByteArray& path, const struct stat* old, QByteArrayView bytes) {
    const QByteArray target = ReplacedFile(path);
    // Beside the target, so that the rename stays on one file system.
    QByteArray temporary = target + ".ovlpack-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);

    int error = 0;
    if (::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    // Only root may give a file away; a group of the user's own is worth a second try.
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old->st_gid);
    if (!error)
        error = WriteAll(fd, bytes);
    // A full disk may only show when the data reach it.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return Failure(TFileResult::CannotTransfer, error);
    }
    return {};
}

} // namespace

TFileResult ReadWholeFile(const QByteArray& path, QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);
    bytes.clear();
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    if (error)
        return Failure(TFileResult::CannotTransfer, error);
    return {};
}

TFileResult WriteWholeFile(const QByteArray& path, QByteArrayView bytes) {
    if (path.isEmpty() || path.contains('\0'))
        return Failure(TFileResult::CannotOpen, ENOENT);
    const FileSizeSignalIgnored signalIgnored;
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return Replace(path, nullptr, bytes);
    if (!S_ISREG(status.st_mode))
        return WriteInto(path, bytes);
    return Replace(path, &status, bytes);
}

#else // not Q_OS_UNIX

#include <QFile>
#include <QSaveFile>

TFileResult ReadWholeFile(const QByteArray& path, QByteArray& bytes) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return {TFileResult::CannotOpen, file.errorString()};
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {TFileResult::CannotTransfer, file.errorString()};
    return {};
}

TFileResult WriteWholeFile(const QByteArray& path, QByteArrayView bytes) {
    QSaveFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly))
        return {TFileResult::CannotOpen, file.errorString()};
    // Every step is checked: commit() alone reports success after a failed flush.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {TFileResult::CannotTransfer, reason};
    }
    if (!file.commit())
        return {TFileResult::CannotTransfer, file.errorString()};
    return {};
}

#endif
