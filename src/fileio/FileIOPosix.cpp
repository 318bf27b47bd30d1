// Whole-file reading and writing on POSIX systems, every step checked. Qt's QSaveFile is not
// used: it reports success after failing to flush its buffer, which loses a small file on a
// full disk.

#include "FileIO.h"
#include "FileIOPlatform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace {

TFileResult Failure(TFileResult::Status status, int error) {
    return {status, ErrorText(error)};
}

/// Writes all of `bytes` to `fd`, going on after short writes and interruptions; the errno of
/// the failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::ptrdiff_t left = std::ssize(bytes);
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

// What the signal handler below may read: the temporary file's name in a fixed buffer and
// the dispositions it replaced. It runs between any two instructions of a write, so it
// touches nothing else and calls only unlink, sigaction and raise.
char temporaryPath[PATH_MAX];
volatile sig_atomic_t temporaryExists = 0;
struct sigaction previousActions[NSIG];

/// The signals whose default action ends the process and that come from outside (a key, kill,
/// a timer or a limit), the real-time ones included. SIGXFSZ is ignored while a file is
/// written; faults of the program's own (SIGSEGV, SIGBUS, SIGFPE, SIGILL) are left alone.
std::vector<int> EndingSignals() {
    std::vector<int> ending{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                            SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
                            SIGPWR,  SIGSYS,  SIGTRAP, SIGABRT};
#ifdef SIGSTKFLT
    ending.push_back(SIGSTKFLT);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending.push_back(signal);
    return ending;
}

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (temporaryExists)
        ::unlink(temporaryPath);
    temporaryExists = 0;
    // The signal, blocked while this runs, comes again with the disposition it had before,
    // which by default ends the process with the signal's own status.
    ::sigaction(signal, &previousActions[signal], nullptr);
    ::raise(signal);
}

/// The temporary file of a replacement. While it lives, a signal that ends the process
/// (`EndingSignals`) first removes the file. Signals that were ignored stay ignored.
class TemporaryFile {
public:
    TemporaryFile() : signals_(EndingSignals()) {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : signals_)
            sigaddset(&ending, signal);
        // No signal may come between the creation of the file and the note of its name.
        sigprocmask(SIG_BLOCK, &ending, &oldMask_);
        struct sigaction remove {};
        remove.sa_handler = RemoveTemporaryAndEnd;
        remove.sa_mask = ending;
        for (const int signal : signals_) {
            sigaction(signal, nullptr, &previousActions[signal]);
            if (previousActions[signal].sa_handler != SIG_IGN)
                sigaction(signal, &remove, nullptr);
        }
    }
    ~TemporaryFile() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, nullptr);
        if (temporaryExists)
            ::unlink(temporaryPath);
        temporaryExists = 0;
        for (const int signal : signals_)
            sigaction(signal, &previousActions[signal], nullptr);
        // A signal that came meanwhile takes its course now, the replacement done or undone.
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// Creates the file from `pattern`, whose six X stand `suffixLength` bytes before its
    /// end; its descriptor, or -1 with errno set.
    int Create(std::string& pattern, int suffixLength) {
        if (pattern.size() >= sizeof temporaryPath) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::mkostemps(pattern.data(), suffixLength, O_CLOEXEC);
        if (fd >= 0) {
            std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
            temporaryExists = 1;
        }
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
        return fd;
    }

    /// Gives the file the name `target`, which it replaces; the errno of the failure, or 0.
    int RenameTo(const std::string& target) {
        sigset_t all;
        sigfillset(&all);
        sigset_t mask;
        sigprocmask(SIG_BLOCK, &all, &mask);
        const int error = ::rename(temporaryPath, target.c_str()) == 0 ? 0 : errno;
        if (!error)
            temporaryExists = 0;
        sigprocmask(SIG_SETMASK, &mask, nullptr);
        return error;
    }

private:
    std::vector<int> signals_;
    sigset_t oldMask_{};
};

/// Where a replacement of a name goes.
struct ReplacedFile {
    /// The end of the name's chain of symbolic links.
    std::string Path;
    /// Why the chain cannot be followed; 0 when it can.
    int Error = 0;
    /// The chain passes through a link of the system's own (/proc/self/fd/N, /dev/fd/N) that
    /// names an open file, not a path: the file must be written through the link.
    bool ThroughOpenFile = false;
};

/// The folder that holds `path`'s last part: "." for a name without a slash.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

/// Whether the link `path` lies in the process file system, whose links name open files.
bool IsProcessFileLink(const std::string& path) {
#ifdef __linux__
    struct statfs fileSystem {};
    constexpr decltype(fileSystem.f_type) kProcSuperMagic = 0x9fa0;
    return ::statfs(FolderOf(path).c_str(), &fileSystem) == 0 &&
           fileSystem.f_type == kProcSuperMagic;
#else
    (void)path;
    return false;
#endif
}

/// The file that a replacement of `path` must replace: the end of its chain of symbolic
/// links, so that the links stay links. A link to nothing yet ends in the name it points to,
/// which the replacement then creates, as a redirection with ">" does. A loop, or a chain
/// longer than the system follows, fails as it fails there.
ReplacedFile FollowLinks(std::string path) {
    // As many links as the system follows in one name (Linux's limit).
    constexpr int kMaxLinks = 40;
    for (int hop = 0;; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return {path};
        if (hop == kMaxLinks)
            return {path, ELOOP};
        if (IsProcessFileLink(path))
            return {path, 0, true};
        std::string target(std::size_t(std::max<off_t>(status.st_size, 0)) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return {path};
        target.resize(std::size_t(length));
        // A relative target counts from the folder that holds the link.
        if (!target.starts_with('/')) {
            if (const std::size_t slash = path.rfind('/'); slash != std::string::npos)
                target.insert(0, path, 0, slash + 1);
        }
        path = target;
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// The pattern of the temporary file beside `target`: a short fixed prefix, the random part
/// and as much of the target's name as the folder's limit on names leaves room for.
std::string TemporaryPattern(const std::string& target, int& suffixLength) {
    const std::size_t nameStart = target.rfind('/') + 1; // 0 without a slash
    const std::string folder = target.substr(0, nameStart);
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::string prefix = ".ovl";
    const std::string random = "XXXXXX";
    const std::ptrdiff_t room =
        (limit > 0 ? limit : NAME_MAX) - std::ssize(prefix) - std::ssize(random) - 1;
    const std::string suffix =
        '.' + target.substr(nameStart, std::size_t(std::max<std::ptrdiff_t>(room, 0)));
    suffixLength = int(suffix.size());
    return folder + prefix + random + suffix;
}

TFileResult WriteInto(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);
    const int writeError = WriteAll(fd, bytes);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError || closeError)
        return Failure(TFileResult::CannotTransfer, writeError ? writeError : closeError);
    return {};
}

TFileResult Replace(const std::string& target, const struct stat* old, std::string_view bytes) {
    // Replacing is no way around a write protection that ">" would meet. The effective IDs
    // count, as they do for open().
    if (old && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Failure(TFileResult::CannotOpen, errno);
    // Beside the target, so that the rename stays on one file system.
    int suffixLength = 0;
    std::string temporary = TemporaryPattern(target, suffixLength);
    TemporaryFile file;
    const int fd = file.Create(temporary, suffixLength);
    if (fd < 0 && old && (errno == EACCES || errno == EPERM || errno == EROFS))
        return FolderRefuses(target, FolderOf(target), ErrorText(errno));
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);

    int error = 0;
    // Only root may give a file away; a group of the user's own is worth a second try.
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // When that fails too, the file keeps the user's own group, as a new file would.
        [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), old->st_gid);
    }
    error = WriteAll(fd, bytes);
    // A full disk may only show when the data reach it.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        error = errno;
    // Last, because a change of owner and a write by a process that may not set them both clear
    // the setuid and setgid bits.
    if (!error && ::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error)
        error = file.RenameTo(target);
    // A sticky folder takes the temporary file but keeps another user's file in its place.
    if (old && (error == EPERM || error == EACCES))
        return FolderRefuses(target, FolderOf(target), ErrorText(error));
    if (error)
        return Failure(TFileResult::CannotTransfer, error);
    return {};
}

/// Whether `status` and the file at `path` are one and the same file.
bool IsSameFile(const struct stat& status, const std::string& path) {
    struct stat other {};
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == status.st_dev &&
           other.st_ino == status.st_ino;
}

} // namespace

TFileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileResult::CannotOpen, errno);
    TFileResult result = ReadWholeInput(
        [fd](char* buffer, std::int64_t size, std::string& reason) -> std::int64_t {
            for (;;) {
                const ssize_t got = ::read(fd, buffer, std::size_t(size));
                if (got >= 0)
                    return got;
                if (errno != EINTR) {
                    reason = ErrorText(errno);
                    return -1;
                }
            }
        },
        bytes);
    ::close(fd);
    return result;
}

TFileResult WriteWholeFile(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return Failure(TFileResult::CannotOpen, ENOENT);
    const FileSizeSignalIgnored signalIgnored;
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    // Only a name that is not there yet is made; any other reason (a loop of links, a folder
    // that may not be searched) stops the write as it stops ">".
    if (!exists && errno != ENOENT)
        return Failure(TFileResult::CannotOpen, errno);
    if (exists && !S_ISREG(status.st_mode))
        return WriteInto(path, bytes);
    const ReplacedFile target = FollowLinks(path);
    if (target.Error)
        return Failure(TFileResult::CannotOpen, target.Error);
    // A link to an open file names no place where a new file could take its name.
    if (target.ThroughOpenFile || (exists && !IsSameFile(status, target.Path)))
        return WriteInto(path, bytes);
    return Replace(target.Path, exists ? &status : nullptr, bytes);
}
