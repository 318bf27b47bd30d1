#pragma once

#include <QObject>

#include <functional>

/// Lets a widget take a dropped file: installed as the event filter of the widget (of a text
/// area, its viewport), it accepts a drag that carries a local file and hands the path of the
/// first one to `open` on the drop. Any other drag is left to the widget itself.
class TFileDropFilter : public QObject {
    Q_OBJECT

public:
    TFileDropFilter(std::function<void(const QString& path)> open, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString& path)> open_;
};
