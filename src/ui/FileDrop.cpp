/*
 * Steps in before the watched widget handles a drag: if the first URL carried is a local file, the
 * filter accepts it and, on the drop, passes its path to the callback.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TFileDropFilter::TFileDropFilter(std::function<void(const QString& path)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {}

bool TFileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool dragging = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!dragging && event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // A dropped file replaces the text; any other drop is the text area's own business.
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return QObject::eventFilter(watched, event);
    // Entering and moving are accepted too, because Qt sends no drop to a widget that has refused
    // the drag.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        open_(urls.constFirst().toLocalFile());
    return true;
}
