#include "CapturePaste.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

TCapturePasteFilter::TCapturePasteFilter(std::function<bool(const QString& text)> paste,
                                         QObject* parent)
    : QObject(parent), paste_(std::move(paste)) {}

bool TCapturePasteFilter::eventFilter(QObject* watched, QEvent* event) {
    // The shortcut is asked for first, so that the area does not take the keys itself.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return false;
            }
            return paste_(QApplication::clipboard()->text());
        }
    }
    return QObject::eventFilter(watched, event);
}
