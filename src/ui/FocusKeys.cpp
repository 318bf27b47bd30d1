#include "FocusKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

/// An action of `window` on `keys` that moves its focus forwards (`next`) or backwards.
void AddFocusMove(QWidget* window, const QList<QKeySequence>& keys, bool next) {
    auto* action = new QAction(window);
    action->setShortcuts(keys);
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [window, next] {
        // A window moves its focus itself when a Tab reaches it, along the tab order and
        // past what takes no focus; the key is handed to it as if no component had taken it.
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                      next ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(window, &tab);
    });
}

} // namespace

void LetCtrlTabMoveFocus(QWidget* window) {
    AddFocusMove(window, {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, true);
    // With Shift held, the key arrives as Backtab from most keyboards, as Tab from some.
    AddFocusMove(window,
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
                 false);
}
