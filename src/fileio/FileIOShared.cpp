// What the implementations of every system share: reading an input up to the limit, and
// standard input.

#include "FileIO.h"
#include "FileIOPlatform.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Gives the cause twice: as a reason to build a message from, and as a whole message that also
// says the target is unchanged.
TFileResult FolderRefuses(const std::string& target, const std::string& folder,
                          const std::string& reason) {
    return {TFileResult::CannotOpen, "its folder " + folder + " is not writable (" + reason + ")",
            "cannot replace " + target + ": its folder " + folder + " is not writable (" + reason +
                "); " + target + " is unchanged"};
}

TFileResult ReadWholeInput(const InputReader& read, std::string& bytes) {
    // Cleared first, so that what the caller had in it never mixes with the input.
    bytes.clear();
    std::string buffer(65536, '\0');
    std::string reason;
    for (;;) {
        const std::int64_t got = read(buffer.data(), std::int64_t(buffer.size()), reason);
        if (got < 0) {
            bytes.clear();
            return {TFileResult::CannotTransfer, reason};
        }
        // Only 0 ends the input; a count below the buffer's size just leads to another read.
        if (got == 0)
            return {};
        // Tested before appending, so that `bytes` never grows past the limit. Exactly 67108864
        // bytes (1024 full buffers) pass; one more empties `bytes` and gives TooLarge.
        if (std::int64_t(bytes.size()) + got > kMaxInputBytes) {
            bytes.clear();
            return {TFileResult::TooLarge, "larger than " + std::to_string(kMaxInputBytes >> 20) +
                                               " MiB, the most that is read"};
        }
        bytes.append(buffer.data(), std::size_t(got));
    }
}

TFileResult ReadWholeStream(std::FILE* stream, std::string& bytes) {
#ifdef _WIN32
    // In text mode the C library would turn CR LF into LF and stop at a Ctrl-Z.
    _setmode(_fileno(stream), _O_BINARY);
#endif
    return ReadWholeInput(
        [stream](char* buffer, std::int64_t size, std::string& reason) -> std::int64_t {
            // Keeps an error number left by an earlier call from being reported as this read's
            // reason.
            errno = 0;
            const std::size_t got = std::fread(buffer, 1, std::size_t(size), stream);
            // Bytes that came before an error are handed over first; the stream's error flag stays
            // set for the next call.
            if (got == 0 && std::ferror(stream)) {
                reason = ErrorText(errno);
                std::clearerr(stream);
                return -1;
            }
            return std::int64_t(got);
        },
        bytes);
}
