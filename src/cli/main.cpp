// ovlpack-cli: repacks the overlays of a 2.11BSD kernel Makefile without the window.

#include "OvlpackCli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = RunCli(arguments);
    if (std::fflush(stdout) != 0 && status == kExitSuccess) {
        PrintError(stderr, std::string("cannot write standard output: ") + std::strerror(errno));
        return kExitFailure;
    }
    return status;
}
