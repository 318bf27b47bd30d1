// ovlpack-cli: repacks the overlays of a 2.11BSD kernel Makefile without the window.

#include "LocalText.h"
#include "OvlpackCli.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.append(ArgumentText(argv[i]));

    QFile input;
    QFile output;
    QFile errors;
    input.open(stdin, QIODevice::ReadOnly);
    output.open(stdout, QIODevice::WriteOnly);
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);

    const int status = RunCli(arguments, input, output, errors);
    // Output is buffered, so a full disk may show only at this flush. It turns a success into a
    // failure, while a run that failed already keeps its own status.
    if (!output.flush() && status == kExitSuccess) {
        PrintError(errors, QStringLiteral("cannot write standard output: ") + output.errorString());
        return kExitFailure;
    }
    return status;
}
