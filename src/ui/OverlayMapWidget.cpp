#include "OverlayMapWidget.h"

#include "Exception.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kRowHeight = 24;
constexpr int kBarHeight = 16;
constexpr int kNameWidth = 56;
constexpr int kSizeWidth = 120;
constexpr int kMargin = 6;

} // namespace

OverlayMapWidget::OverlayMapWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void OverlayMapWidget::SetMap(const TOverlayMap& map) {
    map_ = map;
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

QSize OverlayMapWidget::sizeHint() const {
    return {640, 2 * kMargin + int(map_.Rows.size()) * kRowHeight};
}

qint64 OverlayMapWidget::Scale(std::size_t row) const {
    // A group over its limit, or one without a limit larger than an overlay's, is drawn whole.
    const TMapRow& mapRow = map_.Rows[row];
    return std::max<qint64>({mapRow.DrawingLimit, mapRow.Effective, 1});
}

QRectF OverlayMapWidget::BarRect(std::size_t row) const {
    const qreal top = kMargin + qreal(row) * kRowHeight + (kRowHeight - kBarHeight) / 2.0;
    const qreal width = qMax(40, this->width() - kNameWidth - kSizeWidth - 2 * kMargin);
    return {qreal(kMargin + kNameWidth), top, width, qreal(kBarHeight)};
}

qreal OverlayMapWidget::BarX(std::size_t row, qint64 bytes) const {
    const QRectF bar = BarRect(row);
    return bar.left() + bar.width() * qreal(bytes) / qreal(Scale(row));
}

QRectF OverlayMapWidget::SegmentRect(std::size_t row, std::size_t segment) const {
    const std::vector<TMapSegment>& segments = map_.Rows[row].Segments;
    qint64 start = 0;
    for (std::size_t i = 0; i < segment; ++i)
        start += qMax<qint64>(0, segments[i].Size);
    const qint64 size = qMax<qint64>(0, segments[segment].Size);
    const QRectF bar = BarRect(row);
    const qreal left = qMin(BarX(row, start), bar.right());
    const qreal right = qMin(BarX(row, start + size), bar.right());
    return {left, bar.top(), right - left, bar.height()};
}

QString OverlayMapWidget::ToolTipAt(QPoint position) const {
    for (std::size_t row = 0; row < map_.Rows.size(); ++row) {
        if (!BarRect(row).contains(position))
            continue;
        for (std::size_t segment = 0; segment < map_.Rows[row].Segments.size(); ++segment) {
            if (!SegmentRect(row, segment).contains(position))
                continue;
            const TMapSegment& piece = map_.Rows[row].Segments[segment];
            // Filled in one pass: a name may hold "%1" or "%2" itself.
            return piece.Moved ? FormatMessage(u"%s: %d bytes (moved from %s)",
                                               {piece.Name, piece.Size, piece.From})
                               : FormatMessage(u"%s: %d bytes", {piece.Name, piece.Size});
        }
        return FormatMessage(u"%s: %d bytes in all",
                             {map_.Rows[row].Name, map_.Rows[row].Effective});
    }
    return QString();
}

bool OverlayMapWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void OverlayMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& colors = palette();
    const QColor shades[] = {QColor(0x6f, 0x9f, 0xd8), QColor(0x9e, 0xc2, 0xea)};
    const QColor moved(0xf0, 0x8c, 0x28);
    const QColor added(0xb8, 0xb8, 0xb8);

    for (std::size_t row = 0; row < map_.Rows.size(); ++row) {
        const TMapRow& mapRow = map_.Rows[row];
        const QRectF bar = BarRect(row);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(QRectF(kMargin, bar.top() - 4, kNameWidth - 4, bar.height() + 8),
                         Qt::AlignVCenter | Qt::AlignLeft, mapRow.Name);
        const QString size = mapRow.Limit > 0
                                 ? QStringLiteral("%1 / %2").arg(mapRow.Effective).arg(mapRow.Limit)
                                 : QString::number(mapRow.Effective);
        painter.drawText(QRectF(bar.right() + 6, bar.top() - 4, kSizeWidth - 6, bar.height() + 8),
                         Qt::AlignVCenter | Qt::AlignLeft, size);

        painter.fillRect(bar, colors.color(QPalette::AlternateBase));
        for (std::size_t segment = 0; segment < mapRow.Segments.size(); ++segment) {
            const TMapSegment& piece = mapRow.Segments[segment];
            const QRectF rect = SegmentRect(row, segment);
            if (rect.width() <= 0)
                continue;
            const QColor fill = piece.Kind != TMapSegment::ObjectFile ? added
                                : piece.Moved                         ? moved
                                                                      : shades[segment % 2];
            painter.fillRect(rect, fill);
            if (piece.Kind == TMapSegment::Enlargement)
                painter.fillRect(rect, QBrush(colors.color(QPalette::Text), Qt::BDiagPattern));
            // The thunks that the overlays' global text symbols cost the base.
            if (piece.Kind == TMapSegment::Thunks)
                painter.fillRect(rect, QBrush(colors.color(QPalette::Text), Qt::CrossPattern));
        }
        painter.setPen(colors.color(QPalette::Mid));
        painter.drawRect(bar);

        if (mapRow.Limit > 0) {
            // The limit: a red line where the group would be full.
            painter.setPen(QPen(Qt::red, 2));
            const qreal limit = BarX(row, mapRow.Limit);
            painter.drawLine(QPointF(limit, bar.top() - 3), QPointF(limit, bar.bottom() + 3));
        }
        if (mapRow.Minimum > 0) {
            painter.setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
            const qreal minimum = BarX(row, mapRow.Minimum);
            painter.drawLine(QPointF(minimum, bar.top() - 3), QPointF(minimum, bar.bottom() + 3));
        }
    }
}
