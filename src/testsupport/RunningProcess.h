#pragma once

// For the tests on POSIX systems: another program started and left running, so that the test
// can watch it, stop it and send it signals while it works (RunProcess() in ProcessRun.h runs
// one to its end).

#include "ProcessRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TRunningProcess {
public:
    struct TOptions {
        /// The folder it runs in; the test's when empty.
        std::string Folder;
        /// Whether a signal that dumps core leaves no core file (its size limit is 0).
        bool NoCoreFile = false;
    };

    /// Starts `program` (found on PATH where it has no slash) with `arguments`: its standard
    /// input empty, what it writes kept for Written(), every signal at its default action and
    /// none blocked, whatever the test's own settings. Started() says whether it runs.
    TRunningProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const TOptions& options) {
        process_run::TPipe status;
        output_ = std::tmpfile();
        const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (!status.IsOpen() || output_ == nullptr || input < 0 ||
            ::fcntl(::fileno(output_), F_SETFD, FD_CLOEXEC) != 0) {
            trouble_ = program + ": cannot set up its streams: " + std::strerror(errno);
            if (input >= 0)
                ::close(input);
            return;
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0)
            StartChild(program.c_str(), argv.data(), options, input, ::fileno(output_), status);
        ::close(input);
        if (pid_ < 0) {
            trouble_ = program + ": cannot fork: " + std::strerror(errno);
            return;
        }
        status.Close(1);
        int reason = 0;
        if (::read(status.Ends[0], &reason, sizeof reason) == sizeof reason) {
            trouble_ = program + ": " + std::strerror(reason);
            Wait(std::chrono::minutes(1));
        } else {
            started_ = true;
        }
    }
    /// A program still running is killed.
    ~TRunningProcess() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            Wait(std::chrono::minutes(1));
        }
        if (output_ != nullptr)
            std::fclose(output_);
    }
    TRunningProcess(const TRunningProcess&) = delete;
    TRunningProcess& operator=(const TRunningProcess&) = delete;

    bool Started() const { return started_; }
    /// Why it could not be started, for a failed test's message.
    const std::string& Trouble() const { return trouble_; }
    pid_t Pid() const { return pid_; }

    /// Whether it still runs (or is stopped); once it ended, its status is kept.
    bool Running() {
        if (pid_ <= 0 || ended_)
            return false;
        const pid_t done = ::waitpid(pid_, &waitStatus_, WNOHANG);
        ended_ = done == pid_ || (done < 0 && errno == ECHILD);
        return !ended_;
    }

    /// Waits at most `limit` for it to end; whether it ended.
    bool Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }

    /// Whether the kernel holds it stopped by a signal, or it has ended, as /proc/PID/stat
    /// says (Linux): kill() returns before the process has stopped.
    bool StoppedOrEnded() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        if (!stat)
            return true; // gone: nothing more to wait for
        const std::string line{std::istreambuf_iterator<char>(stat),
                               std::istreambuf_iterator<char>()};
        // The state follows the command's name, which stands in parentheses and may hold
        // blanks.
        const std::size_t close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ||
               std::string_view("TtZX").find(line[close + 2]) != std::string_view::npos;
    }

    /// Whether it ended by itself; then ExitStatus() is its status.
    bool Exited() const { return ended_ && WIFEXITED(waitStatus_); }
    int ExitStatus() const { return WEXITSTATUS(waitStatus_); }
    /// The signal that ended it, or 0 where none did.
    int EndingSignal() const {
        return ended_ && WIFSIGNALED(waitStatus_) ? WTERMSIG(waitStatus_) : 0;
    }

    /// What it wrote to its standard output and error, together.
    std::string Written() const {
        std::string bytes;
        if (output_ == nullptr || std::fseek(output_, 0, SEEK_SET) != 0)
            return bytes;
        char buffer[4096];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, output_))
            bytes.append(buffer, got);
        return bytes;
    }

private:
    /// In the child: the streams, the signals, the limit, the folder, the program; on failure
    /// the reason (errno) goes up `status` and the child ends. Only what is safe between fork
    /// and exec: no allocation.
    [[noreturn]] static void StartChild(const char* program, char* const* argv,
                                        const TOptions& options, int input, int output,
                                        process_run::TPipe& status) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal)
            ::sigaction(signal, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit noCore{0, 0};
        if ((!options.NoCoreFile || ::setrlimit(RLIMIT_CORE, &noCore) == 0) &&
            ::dup2(input, 0) >= 0 && ::dup2(output, 1) >= 0 && ::dup2(output, 2) >= 0 &&
            (options.Folder.empty() || ::chdir(options.Folder.c_str()) == 0))
            ::execvp(program, argv);
        const int reason = errno;
        [[maybe_unused]] const ssize_t written = ::write(status.Ends[1], &reason, sizeof reason);
        ::_exit(127);
    }

    pid_t pid_ = -1;
    bool started_ = false;
    bool ended_ = false;
    int waitStatus_ = 0;
    std::FILE* output_ = nullptr;
    std::string trouble_;
};
