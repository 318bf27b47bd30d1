#pragma once

// For the window tests: act on a modal window once it is shown, as a person would.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Calls `action` with the modal window as soon as one is shown (polling the event loop),
/// so that the test can read it and close it while `exec()` runs.
inline void WhenModalShown(const std::function<void(QWidget*)>& action, int attempts = 500) {
    QTimer::singleShot(10, [action, attempts] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else if (attempts > 0)
            WhenModalShown(action, attempts - 1);
    });
}
