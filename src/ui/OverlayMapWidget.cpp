/*
 * Draws one horizontal bar per row of a stored map and answers hover queries from the same
 * geometry. SetMap replaces the stored map and asks for a new layout and a repaint; positions are
 * then worked out afresh from that map and the widget's current width, with no layout kept between
 * calls. Scale says how many bytes a bar's full width stands for, BarX turns a byte offset into an
 * x position, and SegmentRects lays out a whole row. Painting and tool tips both go through
 * SegmentRects, so the text under the mouse belongs to the segment drawn there.
 */
#include "OverlayMapWidget.h"

#include "EngineStrings.h"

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
/// The narrowest that a part of BASE besides its object files is drawn.
constexpr qreal kMinPartWidth = 24;

} // namespace

OverlayMapWidget::OverlayMapWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    // Qt fills the widget with the Base colour before each paintEvent, which therefore paints only
    // the rows.
    setAutoFillBackground(true);
}

void OverlayMapWidget::SetMap(const TOverlayMap& map) {
    map_ = map;
    // sizeHint() counts the rows of map_, so the assignment has to come first. Three rows give 2 *
    // 6 + 3 * 24 = 84 pixels, below which a layout may not shrink the widget.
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
    // The 1 keeps BarX from dividing by zero for an empty row. With a DrawingLimit of 8192 and an
    // Effective of 9000 the scale is 9000, and byte 8192 falls at about 91% of the bar.
    return std::max<qint64>({mapRow.DrawingLimit, mapRow.Effective, 1});
}

QRectF OverlayMapWidget::BarRect(std::size_t row) const {
    const qreal top = kMargin + qreal(row) * kRowHeight + (kRowHeight - kBarHeight) / 2.0;
    // A widget 640 wide leaves 640 - 56 - 120 - 12 = 452 pixels for the bar; below a widget width
    // of 228 the bar stays at 40. The `this->` is needed because the local `width` hides the
    // method.
    const qreal width = qMax(40, this->width() - kNameWidth - kSizeWidth - 2 * kMargin);
    return {qreal(kMargin + kNameWidth), top, width, qreal(kBarHeight)};
}

// Linear and not clamped: bytes beyond Scale(row) give an x to the right of the bar, which
// SegmentRects cuts off itself. In a bar 452 wide that starts at 62, byte 4096 of 8192 lies at
// 288.
qreal OverlayMapWidget::BarX(std::size_t row, qint64 bytes) const {
    const QRectF bar = BarRect(row);
    return bar.left() + bar.width() * qreal(bytes) / qreal(Scale(row));
}

QRectF OverlayMapWidget::SegmentRect(std::size_t row, std::size_t segment) const {
    // The whole row is laid out even for one segment, because the width of the parts at the end
    // moves the files before them. Neither index is checked.
    return SegmentRects(row)[segment];
}

// Returns one rectangle per segment in the order of Segments, empty ones included, so callers may
// use one index for both. Segment i lies between edges[i] and edges[i + 1] before the parts are
// widened.
std::vector<QRectF> OverlayMapWidget::SegmentRects(std::size_t row) const {
    const std::vector<TMapSegment>& segments = map_.Rows[row].Segments;
    const QRectF bar = BarRect(row);
    // To scale first, cut at the bar's end.
    std::vector<qreal> edges{BarX(row, 0)};
    qint64 end = 0;
    for (const TMapSegment& segment : segments) {
        // A negative size counts as 0, so the edges never run backwards.
        end += qMax<qint64>(0, segment.Size);
        edges.push_back(qMin(BarX(row, end), bar.right()));
    }
    // What counts into BASE besides its object files stands at the end of the bar, each part at
    // least kMinPartWidth wide, so that a few bytes of thunks still show their pattern. The
    // room comes from the object files before them, so that the bar still ends where its bytes
    // do.
    std::size_t firstPart = segments.size();
    // Only the unbroken run of other kinds at the end counts as parts; one that stands before an
    // object file is drawn to scale like the files.
    while (firstPart > 0 && segments[firstPart - 1].Kind != TMapSegment::ObjectFile)
        --firstPart;
    std::vector<qreal> widths;
    qreal partsWidth = 0;
    for (std::size_t i = firstPart; i < segments.size(); ++i) {
        const qreal natural = edges[i + 1] - edges[i];
        widths.push_back(segments[i].Size > 0 ? qMax(natural, kMinPartWidth) : 0);
        partsWidth += widths.back();
    }
    // Say the bar starts at 62, the files end at 362 and one part ends at 364. The part grows from
    // 2 to 24 pixels and starts at 340, so the files shrink by (340 - 62) / (362 - 62), about
    // 0.93, and the part still ends at 364.
    const qreal partsStart = qMax(bar.left(), edges.back() - partsWidth);
    const qreal filesEnd = edges[firstPart];
    // With no file bytes before the parts there is nothing to shrink, and the test avoids a
    // division by zero.
    const qreal squeeze =
        filesEnd > bar.left() ? qMin(1.0, (partsStart - bar.left()) / (filesEnd - bar.left())) : 1;
    std::vector<QRectF> rects;
    for (std::size_t i = 0; i < firstPart; ++i) {
        const qreal left = bar.left() + (edges[i] - bar.left()) * squeeze;
        const qreal right = bar.left() + (edges[i + 1] - bar.left()) * squeeze;
        rects.emplace_back(left, bar.top(), right - left, bar.height());
    }
    qreal left = qMin(partsStart, bar.left() + (filesEnd - bar.left()) * squeeze);
    for (const qreal width : widths) {
        rects.emplace_back(left, bar.top(), width, bar.height());
        left += width;
    }
    return rects;
}

QString OverlayMapWidget::ToolTipAt(QPoint position) const {
    for (std::size_t row = 0; row < map_.Rows.size(); ++row) {
        if (!BarRect(row).contains(position))
            continue;
        const std::vector<QRectF> rects = SegmentRects(row);
        for (std::size_t segment = 0; segment < rects.size(); ++segment) {
            // QRectF::contains includes the edges, so on a shared edge the earlier segment wins; a
            // rectangle without width contains nothing. Over the unfilled rest of the bar the loop
            // finds none and the row's own text is returned.
            if (!rects[segment].contains(position))
                continue;
            return FromEngine(SegmentToolTip(map_.Rows[row].Segments[segment]));
        }
        return FromEngine(RowToolTip(map_.Rows[row]));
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
        // Handled here, so that QWidget does not go on to show its own toolTip property.
        return true;
    }
    return QWidget::event(event);
}

void OverlayMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& colors = palette();
    // Chosen by the parity of the segment's index, so that files at neighbouring indices can be
    // told apart.
    const QColor shades[] = {QColor(0x6f, 0x9f, 0xd8), QColor(0x9e, 0xc2, 0xea)};
    const QColor moved(0xf0, 0x8c, 0x28);
    const QColor added(0xb8, 0xb8, 0xb8);
    const QColor thunks(0xb4, 0x9c, 0xd8);

    for (std::size_t row = 0; row < map_.Rows.size(); ++row) {
        const TMapRow& mapRow = map_.Rows[row];
        const QRectF bar = BarRect(row);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(QRectF(kMargin, bar.top() - 4, kNameWidth - 4, bar.height() + 8),
                         Qt::AlignVCenter | Qt::AlignLeft, FromEngine(mapRow.Name));
        const QString size = mapRow.Limit > 0
                                 ? QStringLiteral("%1 / %2").arg(mapRow.Effective).arg(mapRow.Limit)
                                 : QString::number(mapRow.Effective);
        painter.drawText(QRectF(bar.right() + 6, bar.top() - 4, kSizeWidth - 6, bar.height() + 8),
                         Qt::AlignVCenter | Qt::AlignLeft, size);

        painter.fillRect(bar, colors.color(QPalette::AlternateBase));
        const std::vector<QRectF> rects = SegmentRects(row);
        for (std::size_t segment = 0; segment < rects.size(); ++segment) {
            const TMapSegment& piece = mapRow.Segments[segment];
            const QRectF& rect = rects[segment];
            // Without this, an empty part would still get its dividing line.
            if (rect.width() <= 0)
                continue;
            // The legend under the map names these fills.
            const QColor fill = piece.Kind == TMapSegment::Thunks       ? thunks
                                : piece.Kind != TMapSegment::ObjectFile ? added
                                : piece.Moved                           ? moved
                                                                        : shades[segment % 2];
            painter.fillRect(rect, fill);
            if (piece.Kind == TMapSegment::Enlargement)
                painter.fillRect(rect, QBrush(colors.color(QPalette::Text), Qt::BDiagPattern));
            // The thunks that the overlays' global text symbols cost the base.
            if (piece.Kind == TMapSegment::Thunks)
                painter.fillRect(rect, QBrush(colors.color(QPalette::Text), Qt::DiagCrossPattern));
            // A pinned file: a bar along the bottom edge, whatever its fill.
            if (piece.Pinned)
                painter.fillRect(QRectF(rect.left(), rect.bottom() - 3, rect.width(), 3),
                                 colors.color(QPalette::Text));
            // A line between the parts, so that two of one colour stay two.
            if (piece.Kind != TMapSegment::ObjectFile) {
                painter.setPen(colors.color(QPalette::Mid));
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            }
        }
        painter.setPen(colors.color(QPalette::Mid));
        // The painter has no brush set, so this draws the outline only and leaves the fills
        // visible.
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
