// Whole-file reading and writing on Windows, every step checked. Names come as UTF-8 and go to
// the wide (UTF-16) functions. A file is replaced by a complete temporary file beside it, with
// ReplaceFileW (which keeps the old file's attributes and identity) or, for a new file,
// MoveFileExW.

#include "FileIO.h"
#include "FileIOPlatform.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>
#include <string_view>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

/// `wide` (UTF-16) in UTF-8.
std::string Utf8(std::wstring_view wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

/// The system's text for the Windows error `error`, without its closing period and line end.
std::string SystemText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text ? text : L"", length);
    ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                             wide.back() == L'.'))
        wide.pop_back();
    return wide.empty() ? "error " + std::to_string(error) : Utf8(wide);
}

TFileResult Failure(TFileResult::Status status, DWORD error) {
    return {status, SystemText(error)};
}

/// `utf8` in UTF-16; false when it is no UTF-8 or holds a NUL.
bool ToWide(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty() || utf8.find('\0') != std::string::npos)
        return false;
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           int(utf8.size()), nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(std::size_t(size));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                                 wide.data(), size) == size;
}

/// The file `wide` named in full against the current folder, where that can be had: wine's
/// ReplaceFileW refuses a relative name ("Directory name invalid"), and the temporary file
/// beside it is then named in full too.
std::wstring FullName(const std::wstring& wide) {
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return wide;
    full.resize(length);
    return full;
}

/// The reason given for a name that the wide functions cannot take.
TFileResult BadName(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return Failure(TFileResult::CannotOpen, ERROR_FILE_NOT_FOUND);
    return {TFileResult::CannotOpen, "the name is not valid UTF-8"};
}

/// A handle that is closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    /// Closes the handle and holds `handle` instead.
    void Take(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    /// Closes the handle; the error of the closing, or 0.
    DWORD Close() {
        DWORD error = 0;
        if (IsValid() && !::CloseHandle(handle_))
            error = ::GetLastError();
        handle_ = INVALID_HANDLE_VALUE;
        return error;
    }

private:
    HANDLE handle_;
};

/// Writes all of `bytes` to `file`; the error of the failure, or 0.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes at most a DWORD; a gigabyte at a time stays well below it.
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), std::size_t(1) << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return ::GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

/// Writes `bytes` into the open device or pipe `file` as it is.
TFileResult WriteInto(Handle& file, std::string_view bytes) {
    const DWORD writeError = WriteAll(file.Get(), bytes);
    const DWORD closeError = file.Close();
    if (writeError || closeError)
        return Failure(TFileResult::CannotTransfer, writeError ? writeError : closeError);
    return {};
}

/// The folder of `path` (UTF-8, as given) as messages name it: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string(".");
    // A root keeps its separator: "\" and "C:\".
    if (separator == 0 || (separator == 2 && path[1] == ':'))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

// What the console's handler below may read: the temporary file's name while it exists. It
// runs on a thread of its own when Ctrl-C, Ctrl-Break or the closing of the console ends the
// process.
wchar_t temporaryPath[32768];
std::atomic<bool> temporaryExists{false};

BOOL WINAPI RemoveTemporary(DWORD /*event*/) {
    // The file is open with FILE_SHARE_DELETE: it goes when its handle closes, and a rename
    // meanwhile fails, which keeps the old file.
    if (temporaryExists.exchange(false))
        ::DeleteFileW(temporaryPath);
    // The next handler, by default the one that ends the process, takes its course.
    return FALSE;
}

/// A temporary file beside the target, removed when it goes unless it took the target's name
/// (or holds the only copy of the new text), and also when the console's Ctrl-C or Ctrl-Break
/// ends the process meanwhile.
class TemporaryFile {
public:
    /// Creates a new file in the folder of `target` (UTF-16); `File().IsValid()` says whether
    /// it could, and `Error` why not.
    explicit TemporaryFile(const std::wstring& target, DWORD attributes) {
        std::size_t start = target.find_last_of(L"\\/");
        start = start != std::wstring::npos               ? start + 1
                : target.size() >= 2 && target[1] == L':' ? 2
                                                          : 0;
        const std::wstring folder = target.substr(0, start);
        // A name of its own for every try: the process, the time and a count.
        const unsigned long long seed =
            (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64();
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            wchar_t unique[32];
            ::swprintf(unique, 32, L".ovl%012llx.tmp",
                       (seed + attempt * 7919ULL) & 0xffffffffffffULL);
            path_ = folder + unique;
            if (path_.size() >= std::size(temporaryPath)) {
                error_ = ERROR_FILENAME_EXCED_RANGE;
                return;
            }
            file_.Take(::CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                     CREATE_NEW, attributes, nullptr));
            if (file_.IsValid()) {
                std::wmemcpy(temporaryPath, path_.c_str(), path_.size() + 1);
                temporaryExists = true;
                ::SetConsoleCtrlHandler(RemoveTemporary, TRUE);
                return;
            }
            error_ = ::GetLastError();
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                return;
        }
    }
    ~TemporaryFile() {
        file_.Close();
        if (temporaryExists.exchange(false) && !kept_)
            ::DeleteFileW(path_.c_str());
        ::SetConsoleCtrlHandler(RemoveTemporary, FALSE);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// The open file, which must be closed before `RenameTo`.
    Handle& File() { return file_; }
    DWORD Error() const { return error_; }
    const std::wstring& Path() const { return path_; }
    /// Gives the file the name `target`, an existing file that it replaces (keeping that one's
    /// attributes) when `exists`; the error of the failure, or 0.
    DWORD RenameTo(const std::wstring& target, bool exists) {
        if (!exists)
            return Rename(target);
        if (::ReplaceFileW(target.c_str(), path_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr)) {
            Kept();
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
            return error;
        // The old file is gone already, and the new text, whole, has the temporary name: it
        // takes the target's name if it can, and stays where it is if not.
        kept_ = true;
        return Rename(target);
    }
    /// Whether the file stays under its own name, holding the only copy of the new text.
    bool Stranded() const { return kept_ && temporaryExists; }

private:
    DWORD Rename(const std::wstring& target) {
        if (!::MoveFileExW(path_.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ::GetLastError();
        Kept();
        return 0;
    }
    void Kept() {
        kept_ = true;
        temporaryExists = false;
    }

    std::wstring path_;
    Handle file_{INVALID_HANDLE_VALUE};
    DWORD error_ = ERROR_FILE_EXISTS;
    bool kept_ = false;
};

/// Whether the folder's refusal `error` to take a new file means it is write-protected.
bool IsRefusal(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

TFileResult Replace(const std::string& path, const std::wstring& target, bool exists,
                    DWORD oldAttributes, std::string_view bytes) {
    // The attributes that a file may be given at its creation; ReplaceFileW keeps the old
    // file's own.
    constexpr DWORD kCopiedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = exists && (oldAttributes & kCopiedAttributes)
                                 ? oldAttributes & kCopiedAttributes
                                 : FILE_ATTRIBUTE_NORMAL;
    TemporaryFile file(target, attributes);
    if (!file.File().IsValid() && exists && IsRefusal(file.Error()))
        return FolderRefuses(path, FolderOf(path), SystemText(file.Error()));
    if (!file.File().IsValid())
        return Failure(TFileResult::CannotOpen, file.Error());

    DWORD error = WriteAll(file.File().Get(), bytes);
    // A full disk may only show when the data reach it.
    if (!error && !::FlushFileBuffers(file.File().Get()))
        error = ::GetLastError();
    if (const DWORD closeError = file.File().Close(); !error)
        error = closeError;
    if (error)
        return Failure(TFileResult::CannotTransfer, error);

    error = file.RenameTo(target, exists);
    if (file.Stranded())
        return {TFileResult::CannotTransfer, SystemText(error),
                "cannot write " + path + ": " + SystemText(error) + "; the new text is in " +
                    Utf8(file.Path()) + " beside it"};
    if (!error)
        return {};
    if (exists && IsRefusal(error))
        return FolderRefuses(path, FolderOf(path), SystemText(error));
    return Failure(TFileResult::CannotTransfer, error);
}

} // namespace

TFileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    std::wstring wide;
    if (!ToWide(path, wide))
        return BadName(path);
    Handle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid())
        return Failure(TFileResult::CannotOpen, ::GetLastError());
    return ReadWholeInput(
        [&file](char* buffer, std::int64_t size, std::string& reason) -> std::int64_t {
            DWORD got = 0;
            if (::ReadFile(file.Get(), buffer, DWORD(size), &got, nullptr))
                return got;
            const DWORD error = ::GetLastError();
            // A pipe whose writer has gone has come to its end.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                return 0;
            reason = SystemText(error);
            return -1;
        },
        bytes);
}

TFileResult WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::wstring wide;
    if (!ToWide(path, wide))
        return BadName(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Only a name that is not there yet is made.
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return Failure(TFileResult::CannotOpen, error);
        return Replace(path, FullName(wide), false, 0, bytes);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {TFileResult::CannotOpen, "Is a directory"};
    // Replacing is no way around a write protection that writing in place would meet.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Failure(TFileResult::CannotOpen, ERROR_ACCESS_DENIED);
    // Opened to learn what it is: a device (NUL, CON, COM1) or a pipe is written into as it is.
    Handle existing(::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.IsValid())
        return Failure(TFileResult::CannotOpen, ::GetLastError());
    if (::GetFileType(existing.Get()) != FILE_TYPE_DISK)
        return WriteInto(existing, bytes);
    existing.Close();
    return Replace(path, FullName(wide), true, attributes, bytes);
}
