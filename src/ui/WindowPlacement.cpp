#include "WindowPlacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // Until the window system has framed the window (some time after it is first shown), the
    // two are the same.
    if (!window->isVisible() || frame == client) {
        const QStyle* style = window->style();
        const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
        return {border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
    }
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect FitWithin(const QRect& frame, const QRect& available) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    // Right and bottom first: where the window is as large as the screen, its title bar
    // then still ends up on the screen.
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void PlaceOnScreenOf(QWidget* window, const QWidget* owner, bool overOwner) {
    // A window that has never been shown knows no frame yet; the owner's is the best guess,
    // the window system drawing the same frame around both.
    const QMargins frame = FrameMargins(window->isVisible() ? window : owner);
    QRect wanted = window->geometry().marginsAdded(frame);
    if (overOwner)
        wanted.moveCenter(owner->frameGeometry().center());
    const QRect fitted = FitWithin(wanted, owner->screen()->availableGeometry());
    window->resize(fitted.marginsRemoved(frame).size());
    // The position of a window is that of its frame.
    window->move(fitted.topLeft());
}
