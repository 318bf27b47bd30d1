// What the page's workers call in the engine: C functions on UTF-8 texts, each given as its
// bytes and their number, that answer in JSON (PageCalls.h); the caller gives every answer back
// to OvlpackFree.

#include "PageCalls.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

char* Answer(const std::string& json) {
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy)
        std::memcpy(copy, json.c_str(), json.size() + 1);
    return copy;
}

std::string_view Text(const char* bytes, int size) {
    return {bytes, std::size_t(size)};
}

} // namespace

extern "C" {

/// Reads the Makefile text as the window does on every change of it.
EMSCRIPTEN_KEEPALIVE char* OvlpackReadMakefile(const char* text, int size) {
    return Answer(ReadMakefileAnswer(Text(text, size)));
}

/// Finds the Makefile and the listing in a pasted text.
EMSCRIPTEN_KEEPALIVE char* OvlpackSplitCapture(const char* text, int size) {
    return Answer(SplitCaptureAnswer(Text(text, size)));
}

/// Runs "Generate"; `doubts` holds the doubts of the capture's split, one a line.
EMSCRIPTEN_KEEPALIVE char* OvlpackGenerate(const char* makefile, int makefileSize,
                                           const char* listing, int listingSize,
                                           const char* enlargement, int enlargementSize,
                                           int fewestMoves, const char* doubts, int doubtsSize) {
    TPageRequest request;
    request.MakefileText = Text(makefile, makefileSize);
    request.ListingText = Text(listing, listingSize);
    request.EnlargementText = Text(enlargement, enlargementSize);
    request.FewestMoves = fewestMoves != 0;
    request.CaptureDoubts = SplitLines(Text(doubts, doubtsSize));
    return Answer(GenerateAnswer(request));
}

/// Gives back an answer.
EMSCRIPTEN_KEEPALIVE void OvlpackFree(char* answer) {
    std::free(answer);
}
}
