#pragma once

// The batch command's synopsis alone, so that the window can point to the batch command
// without linking it: a header, nothing to link.

#include <string_view>

/// The command line in brief: "ovlpack-cli [options] MAKEFILE SIZE_LISTING".
inline constexpr std::string_view kCliSynopsis = "ovlpack-cli [options] MAKEFILE SIZE_LISTING";
