#pragma once

// For the window's Qt tests: MessageOf.h, with the message as the window shows it.

#include "MessageOf.h"

#include <QString>

#include <utility>

/// The message of the `Exception` that `action` raises, or "<no error>".
template <typename Action> QString QMessageOf(Action&& action) {
    return QString::fromStdString(MessageOf(std::forward<Action>(action)));
}
