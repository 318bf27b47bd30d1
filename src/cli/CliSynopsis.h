#pragma once

// The batch command's synopsis alone, so that the window can point to the batch command
// without linking it: a header, nothing to link.

#include <string_view>

/// The command line in brief: "ovlpack-cli [options] MAKEFILE SIZE_LISTING".
inline constexpr std::string_view kCliSynopsis = "ovlpack-cli [options] MAKEFILE SIZE_LISTING";

// The window's form of it, for the window's messages.
#ifdef QT_CORE_LIB
#include <QString>

inline QString CliSynopsis() {
    return QString::fromUtf8(kCliSynopsis.data(), qsizetype(kCliSynopsis.size()));
}
#endif
