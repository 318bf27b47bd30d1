/*
 * Starts real programs through TRunningProcess and checks what it reports of their start, stop and
 * end. A sleeping program is driven by signals, a shell gives back its output and exit status, and
 * a path that does not exist gives the reason for a failed start.
 */
#include "RunningProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(RunningProcessTest, IsStoppedAndEndedBySignals) {
    // A signal that the test ignores still ends the program.
    struct sigaction ignore {};
    struct sigaction before {};
    // An ignored signal stays ignored across fork and exec, so SIGHUP can end the program below
    // only because the child resets every action first.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, &before);
    TRunningProcess sleeper("sleep", {"60"}, {});
    ::sigaction(SIGHUP, &before, nullptr);
    ASSERT_TRUE(sleeper.Started()) << sleeper.Trouble();
    EXPECT_TRUE(sleeper.Running());
    EXPECT_FALSE(sleeper.Wait(20ms));

    ::kill(sleeper.Pid(), SIGSTOP);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sleeper.StoppedOrEnded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100us);
    EXPECT_TRUE(sleeper.StoppedOrEnded());
    EXPECT_TRUE(sleeper.Running()); // stopped, not ended

    ::kill(sleeper.Pid(), SIGHUP);
    ::kill(sleeper.Pid(), SIGCONT);
    // The SIGHUP sent to the stopped program stays pending until SIGCONT lets it run again and die
    // of it.
    ASSERT_TRUE(sleeper.Wait(1min));
    EXPECT_FALSE(sleeper.Exited());
    EXPECT_EQ(sleeper.EndingSignal(), SIGHUP);
}

TEST(RunningProcessTest, KeepsWhatItWroteAndItsStatus) {
    TRunningProcess::TOptions options;
    options.Folder = "/";
    options.NoCoreFile = true;
    // Standard input is /dev/null, so `read` meets the end of file at once and the shell goes on
    // to exit 3.
    TRunningProcess run("sh", {"-c", "pwd; ulimit -c; echo errors >&2; read line; exit 3"},
                        options);
    ASSERT_TRUE(run.Started()) << run.Trouble();
    ASSERT_TRUE(run.Wait(1min));
    EXPECT_TRUE(run.Exited());
    EXPECT_EQ(run.ExitStatus(), 3);
    EXPECT_EQ(run.EndingSignal(), 0);
    EXPECT_EQ(run.Written(), "/\n0\nerrors\n");
}

TEST(RunningProcessTest, SaysWhyAProgramDidNotStart) {
    TRunningProcess missing("/nonexistent/program", {}, {});
    EXPECT_FALSE(missing.Started());
    EXPECT_FALSE(missing.Running());
    EXPECT_NE(missing.Trouble().find(std::strerror(ENOENT)), std::string::npos)
        << missing.Trouble();
}

} // namespace
