#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

/// The most that the readers take from one input: a real kernel Makefile or size listing is
/// a few kilobytes, so this leaves a thousand times the room and stops endless input early.
inline constexpr std::int64_t kMaxInputBytes = std::int64_t(64) << 20;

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
    TFileResult(Status outcome, std::string reason, std::string message = {})
        : Outcome(outcome), Reason(std::move(reason)), Message(std::move(message)) {}

    Status Outcome = Done;
    /// The system's reason when the outcome is not `Done`, such as "File too large".
    std::string Reason;
    /// Where the reason alone would name the wrong thing, the whole message to show instead of
    /// one made from it: an existing file whose folder takes no temporary file.
    std::string Message;

    explicit operator bool() const { return Outcome == Done; }
};

/// Reads the whole file at `path`, a name in the system's own 8-bit form (any bytes but NUL;
/// UTF-8 on Windows), into `bytes`. Reads FIFOs and devices up to their end as well, and stops
/// with `TooLarge` beyond `kMaxInputBytes`.
TFileResult ReadWholeFile(const std::string& path, std::string& bytes);

/// Reads what is left of the open `stream` (standard input, say) into `bytes`, byte for byte
/// (on Windows the stream is switched to binary mode first), with the same limit as
/// `ReadWholeFile`.
TFileResult ReadWholeStream(std::FILE* stream, std::string& bytes);

/// Gives up to `size` bytes of an input into `buffer`: how many it gave, 0 at the input's end,
/// or -1 when reading failed, with `reason` set to the system's reason.
using InputReader =
    std::function<std::int64_t(char* buffer, std::int64_t size, std::string& reason)>;

/// Reads all that `read` gives into `bytes`, with the same limit as `ReadWholeFile`: for an
/// input that is no file of the system's own (a buffer of the caller's).
TFileResult ReadWholeInput(const InputReader& read, std::string& bytes);

/// Makes `bytes` the whole content of the file at `path`, a name in the system's own 8-bit form
/// (UTF-8 on Windows). A regular file (also one reached through a symbolic link) is replaced
/// only once the new content is complete and on disk: on any failure, and when any signal
/// whose default action ends the process ends it meanwhile, the old file stays byte for byte as
/// it was and no temporary file is left. A file that the process may not write is refused, as
/// ">" refuses it (on Windows: a read-only file); so is one whose folder takes no temporary file
/// (never written in place). On POSIX systems the new file keeps the old one's owner and group,
/// where the process may set them, and, once its data are on disk, its permission bits, setuid
/// and setgid included; on Windows it keeps the old one's attributes. Something that exists and
/// is no regular file (a FIFO, a device), or a file named by an open descriptor (/dev/fd/N), is
/// written into directly, as `cp` does.
TFileResult WriteWholeFile(const std::string& path, std::string_view bytes);
