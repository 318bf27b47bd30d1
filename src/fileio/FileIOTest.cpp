#include "FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "FileFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

/// `path` as FileIO.h takes it: the system's 8-bit form, UTF-8 on Windows.
std::string Native(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

/// The bytes of the file at `path`, or "<missing>" when it cannot be read.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Writes `bytes` to the file at `path`; the test stops when it cannot.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", Native(path).c_str());
        std::abort();
    }
}

/// A Makefile-sized text, far below any buffer of the I/O libraries.
std::string NewText() {
    std::string text;
    for (int i = 0; i < 350; ++i)
        text += "BASE=\tscb.o kern_clock.o \n";
    return text;
}
const std::string kNewText = NewText();

#ifdef _WIN32
/// The system's text for the Windows error `error`, as FormatMessageW gives it, without its
/// closing period and line end.
std::string SystemText(DWORD error) {
    wchar_t text[512] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    std::string utf8 = Native(fs::path(text));
    while (!utf8.empty() && std::strchr("\r\n .", utf8.back()))
        utf8.pop_back();
    return utf8;
}
#endif

/// The reason that the system gives for a file that is not there.
std::string MissingFileReason() {
#ifdef _WIN32
    return SystemText(ERROR_FILE_NOT_FOUND);
#else
    return std::strerror(ENOENT);
#endif
}

/// Whether the test runs under wine, whose system functions differ from Windows' in places.
bool IsWine() {
#ifdef _WIN32
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

/// Every test works in a fresh folder of its own, removed afterwards.
class FileIOTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("ovlpack-fileio-" + std::to_string(random()) + "-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(dir_));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    /// The names in the folder, hidden ones included, sorted.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            const std::string name = Native(entry.path().filename());
            // Wine's ReplaceFileW moves the old file to a backup "rfXXXX.tmp" of its own and
            // leaves it there when it fails; Windows makes none.
            if (!(IsWine() && name.starts_with("rf") && name.ends_with(".tmp")))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileIOTest, WritesNewAndExistingFilesWithAnyName) {
    // A name (and folder) with letters beyond ASCII, given as UTF-8.
    const fs::path folder = dir_ / fs::path(u8"Überlauf Ωμέγα");
    ASSERT_TRUE(fs::create_directory(folder));
    for (const std::u8string& name :
         {std::u8string(u8"Makefile"), std::u8string(u8"größe-目录.mk")}) {
        SCOPED_TRACE(Native(name));
        const fs::path path = folder / fs::path(name);
        TFileResult result = WriteWholeFile(Native(path), "new\n");
        ASSERT_TRUE(result) << result.Reason;
        EXPECT_EQ(ReadBytes(path), "new\n");
        result = WriteWholeFile(Native(path), kNewText);
        ASSERT_TRUE(result) << result.Reason;
        EXPECT_EQ(ReadBytes(path), kNewText);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(Native(path), bytes));
        EXPECT_EQ(bytes, kNewText);
    }
    // No temporary file stays behind.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(Native(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Makefile", Native(fs::path(u8"größe-目录.mk"))}));
}

TEST_F(FileIOTest, ReadsWholeFileOrSaysWhy) {
    std::string bytes = "stale";
    const TFileResult missing = ReadWholeFile(Native(dir_ / "no"), bytes);
    EXPECT_EQ(missing.Outcome, TFileResult::CannotOpen);
    EXPECT_EQ(missing.Reason, MissingFileReason());
    // A folder is no file to read.
    EXPECT_FALSE(ReadWholeFile(Native(dir_), bytes));
    EXPECT_EQ(ReadWholeFile("", bytes).Outcome, TFileResult::CannotOpen);
}

TEST_F(FileIOTest, ReadsUpToTheLimit) {
    // Exactly the limit is still read.
    const fs::path path = dir_ / "big";
    WriteBytes(path, "");
    fs::resize_file(path, std::uintmax_t(kMaxInputBytes));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Native(path), bytes));
    EXPECT_EQ(std::ssize(bytes), kMaxInputBytes);
    fs::resize_file(path, std::uintmax_t(kMaxInputBytes) + 1);
    const TFileResult result = ReadWholeFile(Native(path), bytes);
    EXPECT_EQ(result.Outcome, TFileResult::TooLarge);
    EXPECT_EQ(result.Reason, "larger than 64 MiB, the most that is read");
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileIOTest, ReadsAStreamToItsEnd) {
    const fs::path path = dir_ / "input";
    // Line ends and a Ctrl-Z come through as they are, also on Windows.
    const std::string text = "a\r\nb\x1a\nc";
    WriteBytes(path, text);
    std::FILE* stream = std::fopen(Native(path).c_str(), "r");
    ASSERT_NE(stream, nullptr);
    std::string bytes;
    const TFileResult result = ReadWholeStream(stream, bytes);
    std::fclose(stream);
    ASSERT_TRUE(result) << result.Reason;
    EXPECT_EQ(bytes, text);
}

TEST_F(FileIOTest, ReadsAnInputUpToTheLimitOrSaysWhy) {
    std::int64_t left = kMaxInputBytes + 1;
    const auto endless = [&left](char* buffer, std::int64_t size, std::string&) {
        const std::int64_t got = std::min(size, left);
        std::fill_n(buffer, got, 'x');
        left -= got;
        return got;
    };
    std::string bytes;
    EXPECT_EQ(ReadWholeInput(endless, bytes).Outcome, TFileResult::TooLarge);
    EXPECT_TRUE(bytes.empty());
    left = kMaxInputBytes;
    EXPECT_TRUE(ReadWholeInput(endless, bytes));
    EXPECT_EQ(std::ssize(bytes), kMaxInputBytes);

    const auto failing = [](char*, std::int64_t, std::string& reason) -> std::int64_t {
        reason = "Input/output error";
        return -1;
    };
    const TFileResult failed = ReadWholeInput(failing, bytes);
    EXPECT_EQ(failed.Outcome, TFileResult::CannotTransfer);
    EXPECT_EQ(failed.Reason, "Input/output error");
}

TEST_F(FileIOTest, ReportsWhereItCannotCreate) {
    const fs::path blocker = dir_ / "file";
    WriteBytes(blocker, "x");
    const TFileResult result = WriteWholeFile(Native(blocker / "Makefile"), "x");
    EXPECT_EQ(result.Outcome, TFileResult::CannotOpen);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(ReadBytes(blocker), "x");
    EXPECT_EQ(WriteWholeFile("", "x").Outcome, TFileResult::CannotOpen);
    EXPECT_EQ(WriteWholeFile(Native(dir_) + std::string(1, '\0') + "x", "x").Outcome,
              TFileResult::CannotOpen);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"file"});
}

#ifdef _WIN32

DWORD AttributesOf(const fs::path& path) {
    return ::GetFileAttributesW(path.c_str());
}

TEST_F(FileIOTest, RefusesReadOnlyFile) {
    const fs::path path = dir_ / "Makefile";
    WriteBytes(path, "old\n");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const TFileResult result = WriteWholeFile(Native(path), kNewText);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result.Outcome, TFileResult::CannotOpen);
    EXPECT_EQ(result.Reason, SystemText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadBytes(path), "old\n");
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

TEST_F(FileIOTest, KeepsTheOldFileWhenItCannotBeReplaced) {
    // Another program holds the file open and lets no one delete or rename it.
    const fs::path path = dir_ / "Makefile";
    WriteBytes(path, "old\n");
    const HANDLE other =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const TFileResult result = WriteWholeFile(Native(path), kNewText);
    ::CloseHandle(other);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(ReadBytes(path), "old\n");
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

TEST_F(FileIOTest, KeepsTheAttributesOfTheOldFile) {
    const fs::path path = dir_ / "Makefile";
    WriteBytes(path, "old\n");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    const TFileResult result = WriteWholeFile(Native(path), kNewText);
    ASSERT_TRUE(result) << result.Reason;
    EXPECT_EQ(ReadBytes(path), kNewText);
    EXPECT_TRUE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

TEST_F(FileIOTest, WritesIntoDevices) {
    EXPECT_TRUE(WriteWholeFile("NUL", kNewText));
}

/// Set by the test run that puts a limit on the size of files the process writes (see
/// scripts/windows-test): a write beyond it fails halfway.
TEST_F(FileIOTest, FailedWriteKeepsOldFileWhole) {
    if (!std::getenv("OVLPACK_FILE_SIZE_LIMITED"))
        GTEST_SKIP() << "needs a limit on the size of files (run by scripts/windows-test)";
    const fs::path path = dir_ / "Makefile";
    const std::string old = "old Makefile\n";
    WriteBytes(path, old);
    const TFileResult result = WriteWholeFile(Native(path), kNewText);
    EXPECT_EQ(result.Outcome, TFileResult::CannotTransfer);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

#else

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode;
}

/// WriteWholeFile as the ordinary user nobody (when root; as the user the test runs as else).
TFileResult WriteAsOrdinaryUser(const fs::path& path, std::string_view bytes) {
    const OrdinaryUser user;
    return WriteWholeFile(Native(path), bytes);
}

TEST_F(FileIOTest, ReplacesAndKeepsPermissions) {
    struct Case {
        const char* Name;
        int Mode;
        /// Replaced by nobody, who owns the file, instead of root.
        bool ByOwner;
    };
    const std::vector<Case> cases{
        {"read-only 0444, as root", 0444, false},
        {"executable 0755", 0755, false},
        {"private 0600", 0600, false},
        {"setuid 04755", 04755, false},
        {"setgid 02755", 02755, false},
        {"setuid and setgid 06750", 06750, false},
        // The kernel clears both bits when a process without CAP_FSETID writes the file, so
        // they are set once the data are on disk.
        {"setuid 04755, by its owner", 04755, true},
        {"setgid 02755, by its owner", 02755, true},
        {"setuid and setgid 06755, by its owner", 06755, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (((c.Mode & 0200) == 0 || c.ByOwner) && ::geteuid() != 0)
            continue; // only root may replace such a file, or act as the owner nobody
        const fs::path path = dir_ / "Makefile";
        fs::remove(path);
        WriteBytes(path, "old\n");
        if (c.ByOwner) {
            ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
            ASSERT_EQ(::chown(path.c_str(), OrdinaryUser::kNobody, OrdinaryUser::kNobody), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode_t(c.Mode)), 0);

        const TFileResult result = c.ByOwner ? WriteAsOrdinaryUser(path, kNewText)
                                             : WriteWholeFile(Native(path), kNewText);
        ASSERT_TRUE(result) << result.Reason;
        EXPECT_EQ(ReadBytes(path), kNewText);
        EXPECT_EQ(int(ModeOf(path) & 07777), c.Mode);
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
    }
}

TEST_F(FileIOTest, RefusesWhereTheFolderTakesNoTemporaryFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder that nobody may not write";
    struct Case {
        const char* Name;
        int FolderMode;
        int Error;
    };
    const std::vector<Case> cases{
        {"folder not writable", 0755, EACCES},
        // Writable and sticky: the temporary file may be made, but not put in another's place.
        {"sticky folder, another user's file", 01777, EPERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A file that nobody may write, in a folder of root's: ">" would write it in place.
        ASSERT_EQ(::chmod(dir_.c_str(), mode_t(c.FolderMode)), 0);
        const fs::path path = dir_ / "Makefile";
        WriteBytes(path, "old\n");
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const TFileResult result = WriteAsOrdinaryUser(path, kNewText);
        EXPECT_EQ(result.Outcome, TFileResult::CannotOpen);
        const std::string reason = std::strerror(c.Error);
        EXPECT_EQ(result.Message, "cannot replace " + Native(path) + ": its folder " +
                                      Native(dir_) + " is not writable (" + reason + "); " +
                                      Native(path) + " is unchanged");
        EXPECT_EQ(ReadBytes(path), "old\n");
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
    }
}

TEST_F(FileIOTest, NewFileFollowsTheUmask) {
    const mode_t old = ::umask(027);
    const fs::path path = dir_ / "new";
    const TFileResult result = WriteWholeFile(Native(path), "x");
    ::umask(old);
    ASSERT_TRUE(result);
    EXPECT_EQ(int(ModeOf(path) & 07777), 0640);
}

TEST_F(FileIOTest, FailedWriteKeepsOldFileWhole) {
    const fs::path path = dir_ / "Makefile";
    const std::string old = "old Makefile\n";
    WriteBytes(path, old);
    TFileResult result;
    {
        const FileSizeLimit limit(4096);
        result = WriteWholeFile(Native(path), kNewText);
    }
    EXPECT_EQ(result.Outcome, TFileResult::CannotTransfer);
    EXPECT_EQ(result.Reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

TEST_F(FileIOTest, WritesIntoFifoAndDevice) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader is there first, so that opening the FIFO for writing does not wait.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TFileResult result = WriteWholeFile(Native(fifo), kNewText);
    EXPECT_TRUE(result) << result.Reason;
    std::string received(kNewText.size() + 1, '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    EXPECT_EQ(received.substr(0, std::size_t(std::max<ssize_t>(got, 0))), kNewText);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"fifo"});

    // A full device reports its reason and stays a device.
    const TFileResult full = WriteWholeFile("/dev/full", kNewText);
    EXPECT_EQ(full.Outcome, TFileResult::CannotTransfer);
    EXPECT_EQ(full.Reason, std::strerror(ENOSPC));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
}

TEST_F(FileIOTest, ReplacesTheTargetOfASymbolicLink) {
    struct Case {
        const char* Name;
        bool TargetExists;
        bool Relative;
    };
    const std::vector<Case> cases{
        {"to a file", true, false},
        {"relative, to a file", true, true},
        // The file the link names is made, as "cat >link" would make it.
        {"to nothing yet", false, false},
        {"relative, to nothing yet", false, true},
    };
    ASSERT_TRUE(fs::create_directory(dir_ / "sub"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path target = dir_ / "sub" / "real";
        const fs::path link = dir_ / "link";
        fs::remove(target);
        fs::remove(link);
        if (c.TargetExists)
            WriteBytes(target, "old\n");
        ASSERT_EQ(::symlink(c.Relative ? "sub/real" : target.c_str(), link.c_str()), 0);
        EXPECT_TRUE(WriteWholeFile(Native(link), kNewText));
        EXPECT_TRUE(S_ISLNK(ModeOf(link)));
        EXPECT_EQ(ReadBytes(target), kNewText);
    }
}

TEST_F(FileIOTest, ReadsNamesThatAreNoUtf8ByteForByte) {
    const std::string latin1 = Native(dir_) + "/lat\xe9.mk";
    const int fd = ::open(latin1.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), ssize_t(3));
    ::close(fd);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(latin1, bytes));
    EXPECT_EQ(bytes, "abc");
    ASSERT_TRUE(WriteWholeFile(latin1, kNewText));
    EXPECT_EQ(ReadBytes(latin1), kNewText);
    // A folder can be opened but not read.
    EXPECT_EQ(ReadWholeFile(Native(dir_), bytes).Outcome, TFileResult::CannotTransfer);
}

TEST_F(FileIOTest, RefusesWriteProtectedFile) {
    // The folder is open to all: only the file's own mode may stop the write.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    const fs::path path = dir_ / "Makefile";
    WriteBytes(path, "old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const TFileResult result = WriteAsOrdinaryUser(path, kNewText);
    EXPECT_EQ(result.Outcome, TFileResult::CannotOpen);
    EXPECT_EQ(result.Reason, std::strerror(EACCES));
    EXPECT_EQ(ReadBytes(path), "old\n");
    EXPECT_EQ(int(ModeOf(path) & 07777), 0444);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Makefile"});
}

TEST_F(FileIOTest, ReplacesFileWithTheLongestName) {
    for (const int length : {240, 241, 255}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        const std::string name(std::size_t(length), 'm');
        const fs::path path = dir_ / name;
        for (const bool exists : {false, true}) {
            const TFileResult result = WriteWholeFile(Native(path), exists ? kNewText : "new\n");
            ASSERT_TRUE(result) << result.Reason;
            EXPECT_EQ(FilesInDir(), std::vector<std::string>{name});
        }
        EXPECT_EQ(ReadBytes(path), kNewText);
        fs::remove(path);
    }
}

TEST_F(FileIOTest, FailsOnLinkLoopsAsRedirectionDoes) {
    struct Case {
        const char* Name;
        /// A chain of this many links ends in a file...
        int Links;
        /// ...or the last link points back to the first instead.
        bool Loop;
    };
    const std::vector<Case> cases{
        {"two links to each other", 2, true},
        {"one link to itself", 1, true},
        {"a chain of 41 links", 41, false},
        {"a chain of 40 links is followed", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const fs::path& old : fs::directory_iterator(dir_))
            fs::remove(old);
        const fs::path file = dir_ / "file";
        WriteBytes(file, "old\n");
        const auto link = [&](int i) { return dir_ / ("l" + std::to_string(i)); };
        for (int i = 0; i < c.Links; ++i) {
            const fs::path next = i + 1 < c.Links ? link(i + 1) : c.Loop ? link(0) : file;
            ASSERT_EQ(::symlink(next.c_str(), link(i).c_str()), 0);
        }
        // What a redirection with ">" makes of it.
        const int fd = ::open(link(0).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int redirectionError = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        WriteBytes(file, "old\n");

        const TFileResult result = WriteWholeFile(Native(link(0)), kNewText);
        if (redirectionError) {
            EXPECT_EQ(result.Outcome, TFileResult::CannotOpen);
            EXPECT_EQ(result.Reason, std::strerror(ELOOP));
            EXPECT_EQ(ReadBytes(file), "old\n");
        } else {
            EXPECT_TRUE(result) << result.Reason;
            EXPECT_EQ(ReadBytes(file), kNewText);
        }
        for (int i = 0; i < c.Links; ++i)
            EXPECT_TRUE(S_ISLNK(ModeOf(link(i))));
        EXPECT_EQ(std::ssize(FilesInDir()), c.Links + 1);
    }
}

TEST_F(FileIOTest, WritesThroughOpenFileLinks) {
    struct Case {
        const char* Name;
        std::string Folder;
        bool Deleted;
    };
    const std::vector<Case> cases{
        {"/dev/fd, deleted file", "/dev/fd/", true},
        {"/proc/self/fd, deleted file", "/proc/self/fd/", true},
        {"/dev/fd, file", "/dev/fd/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path path = dir_ / "gone.txt";
        // Longer than the new text: what stands after it must go.
        WriteBytes(path, kNewText + kNewText);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        struct stat before {};
        ASSERT_EQ(::fstat(fd, &before), 0);
        if (c.Deleted) {
            ASSERT_TRUE(fs::remove(path));
        }

        const TFileResult result = WriteWholeFile(c.Folder + std::to_string(fd), kNewText);
        std::string content(kNewText.size() * 2, '\0');
        const ssize_t got = ::pread(fd, content.data(), content.size(), 0);
        ::close(fd);
        EXPECT_TRUE(result) << result.Reason;
        EXPECT_EQ(content.substr(0, std::size_t(std::max<ssize_t>(got, 0))), kNewText);
        EXPECT_EQ(FilesInDir(),
                  c.Deleted ? std::vector<std::string>{} : std::vector<std::string>{"gone.txt"});
        if (!c.Deleted) {
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        fs::remove(path);
    }
}

TEST_F(FileIOTest, RefusesEndlessInput) {
    std::string bytes;
    const TFileResult result = ReadWholeFile("/dev/zero", bytes);
    EXPECT_EQ(result.Outcome, TFileResult::TooLarge);
    EXPECT_EQ(result.Reason, "larger than 64 MiB, the most that is read");
    EXPECT_TRUE(bytes.empty());
}

#endif

} // namespace
