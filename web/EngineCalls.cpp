// What the page's workers call in the engine: C functions on UTF-8 texts that answer in JSON,
// which the caller gives back to OvlpackFree.

#include "FewestMovesSearch.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char* Answer(const std::string& json) {
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy)
        std::memcpy(copy, json.c_str(), json.size() + 1);
    return copy;
}

} // namespace

extern "C" {

/// The texts that the page shows without a request.
EMSCRIPTEN_KEEPALIVE char* OvlpackTexts() {
    return Answer("{}");
}

/// Searches the fewest moves for `items` object files that crowd OV1, and gives the moves.
EMSCRIPTEN_KEEPALIVE char* OvlpackProbe(int items) {
    TPackingProblem problem;
    problem.Fixed[0] = 50000;
    for (int i = 0; i < items; ++i)
        problem.Items.push_back({700 - i, 1, 16});
    const TCountingBounds bounds = CountBounds(problem);
    const TPackingAnswer answer = SearchFewestMoves(
        problem, bounds, std::chrono::steady_clock::now() + std::chrono::seconds(1));
    return Answer("{\"moves\":" + std::to_string(answer.Found ? answer.Best.Moves : -1) + "}");
}

/// Gives back an answer.
EMSCRIPTEN_KEEPALIVE void OvlpackFree(char* answer) {
    std::free(answer);
}
}
