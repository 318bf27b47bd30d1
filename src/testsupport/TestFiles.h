#pragma once

// For the tests: files written and read back byte for byte (ReadBytes, WriteBytes, with the
// temporary folder), and writes that fail halfway.

#include "FileFaults.h"
#include "TemporaryFolder.h"
