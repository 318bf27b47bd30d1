#pragma once

// For the tests: files written and read back byte for byte, and writes that fail halfway.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <unistd.h>

/// The bytes of the file at `path`, or "<missing>" when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Writes `bytes` to the file at `path`; the test stops when it cannot.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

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
        if (wasRoot_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) {
            std::fprintf(stderr, "cannot act as nobody\n");
            std::abort();
        }
    }
    ~OrdinaryUser() {
        if (wasRoot_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
            std::fprintf(stderr, "cannot act as root again\n");
            std::abort();
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    /// The user and group ID of "nobody" on Debian.
    static constexpr unsigned kNobody = 65534;

private:
    bool wasRoot_;
};
