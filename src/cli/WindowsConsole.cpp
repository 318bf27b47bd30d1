#include "WindowsConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

/// `wide` in UTF-8; false where it holds a lone surrogate.
bool ToUtf8(std::wstring_view wide, std::string& utf8) {
    utf8.clear();
    if (wide.empty())
        return true;
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                           int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    utf8.resize(std::size_t(size));
    return ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()),
                                 utf8.data(), size, nullptr, nullptr) == size;
}

bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standardHandle), &mode) != 0;
}

} // namespace

bool CommandLineArguments(std::vector<std::string>& arguments, std::string& error) {
    arguments.clear();
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    if (!wide) {
        error = "cannot read the command line (error " + std::to_string(::GetLastError()) + ")";
        return false;
    }
    for (int i = 1; i < count; ++i) {
        std::string utf8;
        if (!ToUtf8(wide.get()[i], utf8)) {
            error = "argument " + std::to_string(i) +
                    " holds a lone UTF-16 surrogate, which no UTF-8 text can carry";
            return false;
        }
        arguments.push_back(std::move(utf8));
    }
    return true;
}

TWindowsConsole::TWindowsConsole() {
    for (std::FILE* stream : {stdin, stdout, stderr})
        ::_setmode(::_fileno(stream), _O_BINARY);
    const bool outputIsConsole = IsConsole(STD_OUTPUT_HANDLE);
    const bool errorsIsConsole = IsConsole(STD_ERROR_HANDLE);
    // The C library writes to a console byte by byte, and a console shows a character that
    // comes in several writes as several wrong ones: each text goes out whole from a buffer.
    // Standard output is written before standard error and flushed first, so that the two
    // keep their order.
    constexpr std::size_t kConsoleBuffer = 1 << 16;
    if (outputIsConsole)
        std::setvbuf(stdout, nullptr, _IOFBF, kConsoleBuffer);
    if (errorsIsConsole)
        std::setvbuf(stderr, nullptr, _IOFBF, kConsoleBuffer);
    if (outputIsConsole || errorsIsConsole) {
        const UINT codePage = ::GetConsoleOutputCP();
        if (codePage != 0 && codePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
            OldOutputCodePage = codePage;
    }
}

TWindowsConsole::~TWindowsConsole() {
    // What is still buffered is shown in UTF-8, before the console's own code page returns.
    std::fflush(stdout);
    std::fflush(stderr);
    if (OldOutputCodePage != 0)
        ::SetConsoleOutputCP(OldOutputCodePage);
}
