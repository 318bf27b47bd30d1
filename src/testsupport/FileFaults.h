#pragma once

// For the tests, on POSIX systems: writes that fail halfway, and file permissions that bind.

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

/// Under this limit on the size of files that the process writes, a write fails halfway. The
/// file-size signal stays as it is: the writers under test must not be killed by it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

/// While it lives, the process acts as the ordinary user "nobody" when it runs as root, so
/// that file permissions bind it; an ordinary user stays as it is. Only the effective IDs
/// change, and back again at the end.
class OrdinaryUser {
public:
    OrdinaryUser() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0))
            Stop("cannot act as nobody");
    }
    ~OrdinaryUser() {
        if (wasRoot_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
            Stop("cannot act as root again");
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    /// The user and group ID of "nobody" on Debian.
    static constexpr unsigned kNobody = 65534;

private:
    [[noreturn]] static void Stop(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::abort();
    }

    bool wasRoot_;
};
