#pragma once

// The seam between FileIO.h and the systems: FileIOShared.cpp holds what every system shares
// (the reading of an input up to its limit, standard input), and one file per system gives
// ReadWholeFile and WriteWholeFile: FileIOPosix.cpp on POSIX systems, FileIOWindows.cpp on
// Windows. CMakeLists.txt chooses the file.

#include "FileIO.h"

#include <string>

/// The system's text for the C library's error number `error`, such as "File too large".
std::string ErrorText(int error);

/// An existing `target` whose `folder` takes no temporary file, for the system's `reason`: it
/// is not written in place, where a failure halfway would lose it.
TFileResult FolderRefuses(const std::string& target, const std::string& folder,
                          const std::string& reason);
