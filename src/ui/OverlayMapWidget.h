#pragma once

#include "OverlayMapModel.h"

#include <QWidget>

#include <vector>

/// The overlay map drawn: one horizontal bar per group, scaled to its limit, made of one
/// segment per object file. Moved object files stand out; the limit and BASE's minimum are
/// marked. Hovering over a segment names it.
class OverlayMapWidget : public QWidget {
    Q_OBJECT

public:
    explicit OverlayMapWidget(QWidget* parent = nullptr);

    /// Shows `map` from now on.
    void SetMap(const TOverlayMap& map);
    const TOverlayMap& Map() const { return map_; }

    /// Where row `row` draws segment `segment`, in widget coordinates (empty when it has no
    /// width, such as a segment of 0 bytes). Object files are drawn to scale; the parts that
    /// BASE adds (CONF, the enlargement or the constant part, the thunks) are at least 24
    /// pixels wide, the object files before them giving up that room.
    QRectF SegmentRect(std::size_t row, std::size_t segment) const;
    /// The x position of `bytes` in the bar of row `row`.
    qreal BarX(std::size_t row, qint64 bytes) const;
    /// The text that hovering at `position` shows; empty over no segment.
    QString ToolTipAt(QPoint position) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF BarRect(std::size_t row) const;
    /// Where row `row` draws each of its segments (SegmentRect).
    std::vector<QRectF> SegmentRects(std::size_t row) const;
    /// The bytes that the full width of row `row`'s bar stands for.
    qint64 Scale(std::size_t row) const;

    TOverlayMap map_;
};
