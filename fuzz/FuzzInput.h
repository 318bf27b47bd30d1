#pragma once

// Shared by the fuzz targets: turning the fuzzer's bytes into the program's inputs. The engine
// takes them as they come, UTF-8 or not.

#include "MakefileU.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

/// The bytes as they come.
inline std::string Bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The bytes cut into `count` parts at NUL bytes; missing parts are empty, the last part takes
/// the rest (NULs included).
inline std::vector<std::string> Parts(const std::string& bytes, int count) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            break;
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(bytes.substr(start));
    while (std::ssize(parts) < count)
        parts.emplace_back();
    return parts;
}

/// Stops the run with a message when `condition` does not hold.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

/// Every object file of the makefile stands in exactly one group, and every group refers only
/// to the makefile's object files.
inline void CheckOwnership(const TMakefile& makefile) {
    std::unordered_map<const TObjectFile*, int> seen;
    for (const auto& objectFile : makefile.ObjectFiles)
        seen.emplace(objectFile.get(), 0);
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            Check(seen.count(objectFile) > 0, "a group refers to an unknown object file");
            ++seen[objectFile];
        }
    for (const auto& [objectFile, count] : seen)
        Check(count == 1, "an object file is not in exactly one group");
}
