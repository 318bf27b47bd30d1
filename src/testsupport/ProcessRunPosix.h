#pragma once

// RunProcess() on POSIX systems: fork and exec, with a pipe for each standard stream.

#include "ProcessRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <tuple>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process_run {

/// A pipe whose ends close themselves.
struct TPipe {
    int Ends[2] = {-1, -1};

    TPipe() {
        if (::pipe2(Ends, O_CLOEXEC) != 0)
            Ends[0] = Ends[1] = -1;
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;
    ~TPipe() {
        Close(0);
        Close(1);
    }
    bool IsOpen() const { return Ends[0] >= 0 && Ends[1] >= 0; }
    void Close(int end) {
        if (Ends[end] >= 0)
            ::close(Ends[end]);
        Ends[end] = -1;
    }
};

/// In the child: the streams on the pipes, the folder, the program; on failure the reason
/// (errno) goes up `status` and the child ends.
/// Only what is safe between fork and exec: no allocation.
[[noreturn]] inline void StartChild(const char* program, char* const* argv, const char* folder,
                                    TPipe& input, TPipe& output, TPipe& errors, TPipe& status) {
    if (::dup2(input.Ends[0], 0) >= 0 && ::dup2(output.Ends[1], 1) >= 0 &&
        ::dup2(errors.Ends[1], 2) >= 0 && (*folder == '\0' || ::chdir(folder) == 0)) {
        ::signal(SIGPIPE, SIG_DFL);
        ::execvp(program, argv);
    }
    const int reason = errno;
    [[maybe_unused]] const ssize_t written = ::write(status.Ends[1], &reason, sizeof reason);
    ::_exit(127);
}

} // namespace process_run

inline TProcessRun RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, const std::string& input,
                              std::chrono::milliseconds limit) {
    using process_run::TPipe;
    TProcessRun run;
    TPipe in;
    TPipe out;
    TPipe err;
    TPipe status;
    if (!in.IsOpen() || !out.IsOpen() || !err.IsOpen() || !status.IsOpen()) {
        run.Trouble = program + ": no pipes: " + std::strerror(errno);
        return run;
    }
    // A program that ends before it read all of its input must not end the test.
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        process_run::StartChild(program.c_str(), argv.data(), folder.c_str(), in, out, err, status);
    if (child < 0) {
        ::sigaction(SIGPIPE, &before, nullptr);
        run.Trouble = program + ": cannot fork: " + std::strerror(errno);
        return run;
    }
    in.Close(0);
    out.Close(1);
    err.Close(1);
    status.Close(1);
    int reason = 0;
    run.Started = ::read(status.Ends[0], &reason, sizeof reason) != sizeof reason;
    if (!run.Started)
        run.Trouble = program + ": " + std::strerror(reason);

    // Written as far as the pipe takes it, so that the loop reads whatever comes meanwhile.
    ::fcntl(in.Ends[1], F_SETFL, ::fcntl(in.Ends[1], F_GETFL) | O_NONBLOCK);
    std::size_t written = 0;
    if (input.empty())
        in.Close(1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool killed = false;
    while (out.Ends[0] >= 0 || err.Ends[0] >= 0) {
        pollfd polls[3] = {
            {in.Ends[1], POLLOUT, 0}, {out.Ends[0], POLLIN, 0}, {err.Ends[0], POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 && !killed) {
            ::kill(child, SIGKILL);
            killed = true;
        }
        const int ready =
            ::poll(polls, 3, killed ? 1000 : int(std::max<long long>(left.count(), 1)));
        // Once killed, whatever still holds the pipes open (a child of the child) is not waited
        // for.
        if ((ready < 0 && errno != EINTR) || (ready == 0 && killed))
            break;
        if (polls[0].revents != 0) {
            const ssize_t done =
                ::write(in.Ends[1], input.data() + written, input.size() - written);
            if (done > 0)
                written += std::size_t(done);
            if ((done < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                in.Close(1);
        }
        for (const auto& [poll, pipe, text] :
             {std::tuple{polls[1], &out, &run.Output}, std::tuple{polls[2], &err, &run.Errors}}) {
            if (poll.revents == 0)
                continue;
            char buffer[65536];
            const ssize_t got = ::read(pipe->Ends[0], buffer, sizeof buffer);
            if (got > 0)
                text->append(buffer, std::size_t(got));
            else if (got == 0 || errno != EINTR)
                pipe->Close(0);
        }
    }
    in.Close(1);
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGPIPE, &before, nullptr);
    run.Status = WIFEXITED(waitStatus) && !killed ? WEXITSTATUS(waitStatus) : -1;
    if (killed)
        run.Trouble = program + " did not end";
    else if (run.Started && run.Status != 0)
        run.Trouble =
            program + " ended with status " + std::to_string(run.Status) + ": " + run.Errors;
    return run;
}
