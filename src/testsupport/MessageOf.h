#pragma once

// For the tests: what an action raises, as the user would read it.

#include "Exception.h"

/// The message of the `Exception` that `action` raises, or "<no error>".
template <typename Action> QString MessageOf(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}
