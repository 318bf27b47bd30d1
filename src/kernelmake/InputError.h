#pragma once

#include "Exception.h"

#include <cstddef>

/// The inputs of a "Generate" request.
enum class TInput { Makefile, SizeListing, Enlargement };

/// An error found in one of the inputs, with the place where it was found. Its message is
/// the error's own, unchanged: the window shows only that, the batch command the place too.
class TInputError : public Exception {
public:
    TInputError(const Exception& error, TInput input, std::ptrdiff_t line = -1)
        : Exception(error.Message()), Input(input), Line(line) {}

    TInput Input;
    /// The index of the line in the input's lines; -1 where the input is no text of lines.
    std::ptrdiff_t Line;
};
