#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProcessRunTest, GivesInputAndTakesBothOutputs) {
    // More than a pipe holds, both ways, so that a run that reads and writes in turn would hang.
    const std::string input(1 << 20, 'x');
    const TProcessRun run =
        RunProcess("sh", {"-c", "cat; printf 'to errors' >&2; exit 3"}, {}, input);
    EXPECT_TRUE(run.Started);
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Output, input);
    EXPECT_EQ(run.Errors, "to errors");
    EXPECT_FALSE(run.Succeeded());
    EXPECT_NE(run.Trouble.find("ended with status 3"), std::string::npos);
}

TEST(ProcessRunTest, RunsInTheFolderWithArgumentsAsTheyAre) {
    const TProcessRun run =
        RunProcess("sh", {"-c", "pwd; printf '%s|' \"$@\"", "sh", "a b", "", "\xff"}, "/");
    EXPECT_TRUE(run.Succeeded()) << run.Trouble;
    EXPECT_EQ(run.Output, "/\na b||\xff|");
}

TEST(ProcessRunTest, SaysWhyAProgramDidNotRunOrEnd) {
    const TProcessRun missing = RunProcess("/nonexistent/program", {});
    EXPECT_FALSE(missing.Started);
    EXPECT_NE(missing.Trouble.find(std::strerror(ENOENT)), std::string::npos);

    // A program that reads none of its input ends the run, not the test.
    const TProcessRun deaf = RunProcess("true", {}, {}, std::string(1 << 20, 'x'));
    EXPECT_TRUE(deaf.Succeeded()) << deaf.Trouble;

    const TProcessRun endless = RunProcess("sleep", {"60"}, {}, {}, std::chrono::milliseconds(200));
    EXPECT_EQ(endless.Status, -1);
    EXPECT_EQ(endless.Trouble, "sleep did not end");

    const TProcessRun signalled = RunProcess("sh", {"-c", "kill -TERM $$"});
    EXPECT_EQ(signalled.Status, -1);
}

} // namespace
