#pragma once

// For the tests: what an action raises, as the user would read it.

#include "Exception.h"

#include <string>

/// The message of the `Exception` that `action` raises, or "<no error>".
template <typename Action> std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "<no error>";
}
