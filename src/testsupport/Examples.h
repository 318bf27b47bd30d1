#pragma once

// For the tests: the example kernel of examples/ (its Makefile, size.txt and size-nm.txt).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

/// The path of the example file `name`, for a test that hands it to a program.
inline std::string ExamplePath(const char* name) {
    return std::string(OVLPACK_EXAMPLES_DIR "/") + name;
}

/// The bytes of the example file `name`, UTF-8 as the examples are; the test stops when it
/// cannot be read.
inline std::string ExampleText(const char* name) {
    std::ifstream file(ExamplePath(name), std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read the example %s\n", name);
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
