#pragma once

// What the batch command needs of Windows to behave there as elsewhere: its arguments in
// UTF-8 and standard streams that carry bytes. Built on Windows only.

#include <string>
#include <vector>

/// The program's arguments, without its name, taken from the command line in UTF-16 (the
/// code page's `argv` would lose every character outside it) and turned into UTF-8, as the
/// file layer takes names. False, with `error` set, where one holds a lone surrogate, which no
/// UTF-8 text carries.
bool CommandLineArguments(std::vector<std::string>& arguments, std::string& error);

/// For its lifetime: standard input, output and error in binary mode, so that every byte
/// passes as on other systems (no CR added before LF, no Ctrl-Z taken for the end), and, where
/// standard output or standard error is a console, the console's output code page UTF-8, so
/// that it shows the UTF-8 that the program writes, with each text written whole; at the end
/// both streams are flushed and the console's own code page is restored.
class TWindowsConsole {
public:
    TWindowsConsole();
    ~TWindowsConsole();
    TWindowsConsole(const TWindowsConsole&) = delete;
    TWindowsConsole& operator=(const TWindowsConsole&) = delete;

private:
    unsigned OldOutputCodePage = 0; // 0: left as it was
};
