#pragma once

#include <QObject>

#include <functional>

/// Lets a text area take a pasted capture (the Makefile and the listing in one text) as a whole:
/// installed as the event filter of the area, it hands the clipboard's text to `paste` on the
/// keys that paste (Ctrl+V, Shift+Insert), which returns whether it took the text. Text that it
/// does not take is pasted by the area itself, as always.
class TCapturePasteFilter : public QObject {
    Q_OBJECT

public:
    TCapturePasteFilter(std::function<bool(const QString& text)> paste, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(const QString& text)> paste_;
};
