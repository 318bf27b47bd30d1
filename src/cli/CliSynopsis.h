#pragma once

// The batch command's synopsis alone, so that the window can point to the batch command
// without linking it: a header, nothing to link.

#include <QString>

/// The command line in brief: "ovlpack-cli [options] MAKEFILE SIZE_LISTING".
inline QString CliSynopsis() {
    return QStringLiteral("ovlpack-cli [options] MAKEFILE SIZE_LISTING");
}
