// ovlpack-cli: repacks the overlays of a 2.11BSD kernel Makefile without the window.

#include "OvlpackCli.h"

#ifdef _WIN32
#include "WindowsConsole.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    // Declared first, so that it outlives the output below and restores the console after it.
    const TWindowsConsole console;
    std::vector<std::string> arguments;
    if (std::string error; !CommandLineArguments(arguments, error)) {
        PrintError(stderr, error);
        return kExitUsage;
    }
#else
    const std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    const int status = RunCli(arguments);
    // Buffered output may fail only when flushed, so success is not reported before this. A
    // failure status from RunCli is kept.
    if (std::fflush(stdout) != 0 && status == kExitSuccess) {
        PrintError(stderr, std::string("cannot write standard output: ") + std::strerror(errno));
        return kExitFailure;
    }
    return status;
}
