#pragma once

// For the tests: another program run to its end, with what it wrote, without Qt. The run
// itself is the system's: ProcessRunPosix.h here, a Windows one beside it.

#include <chrono>
#include <string>
#include <vector>

struct TProcessRun {
    bool Started = false;
    /// The exit status; -1 where the program did not end by itself (a signal, the time limit).
    int Status = -1;
    std::string Output;
    std::string Errors;
    /// Why the program could not be started or did not end, for a failed test's message.
    std::string Trouble;

    bool Succeeded() const { return Started && Status == 0; }
};

/// Runs `program` (found on PATH where it has no slash) with `arguments` in `folder` (the
/// test's when empty), `input` on its standard input, and waits at most `limit` for it to end;
/// then it is killed.
TProcessRun RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder = {}, const std::string& input = {},
                       std::chrono::milliseconds limit = std::chrono::minutes(2));

#if !defined(_WIN32)
#include "ProcessRunPosix.h"
#endif
