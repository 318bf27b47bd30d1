#pragma once

#include <cstdio>
#include <string>
#include <vector>

/// Exit statuses of `ovlpack-cli`.
enum CliExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

/// The standard streams of a run of `ovlpack-cli`.
struct TCliStreams {
    std::FILE* Input = stdin;
    std::FILE* Output = stdout;
    std::FILE* Errors = stderr;
};

/// Runs `ovlpack-cli` with `arguments` (without the program name): reads the two inputs
/// (from standard input where an operand is "-"), runs the "Generate" request, and writes the
/// new Makefile to standard output or to the file of `--output`. Messages go to standard
/// error. Returns the exit status.
int RunCli(const std::vector<std::string>& arguments, const TCliStreams& streams = {});

/// Writes the error `message` to `errors` as "ovlpack-cli: error: MESSAGE", after the lines
/// `hint` and `place` where they are given; line breaks within them show as "\r" and "\n".
void PrintError(std::FILE* errors, const std::string& message, const std::string& place = {},
                const std::string& hint = {});
