#pragma once

// The seam between FileIO.h and the systems: FileIOShared.cpp holds what every system shares
// (ReadWholeDevice), and one file per system gives ReadWholeFile and WriteWholeFile:
// FileIOPosix.cpp on POSIX systems, FileIOQt.cpp through Qt on the others until one of their
// own (a FileIOWindows.cpp with ReplaceFileW and MoveFileExW) takes its place. CMakeLists.txt
// chooses the file.

#include "FileIO.h"

/// The result of an input larger than kMaxInputBytes, with its reason.
TFileResult InputTooLarge();
