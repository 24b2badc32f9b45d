#include "scene_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <type_traits>

namespace tavrel::outputs_qt {

namespace {

QColor ColourOf(const cli::Rgb& rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

QPolygonF PolygonOf(const std::vector<cli::PlotPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const cli::PlotPoint& point : points) {
        polygon.append(QPointF(point.x, point.y));
    }
    return polygon;
}

// A stroke as the SVG writer draws it: butt ends, mitred corners unless told round.
QPen PenOf(const cli::Rgb& colour, double width, bool roundJoins = false)
{
    QPen pen(ColourOf(colour));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(roundJoins ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

} // namespace

double ScenePainter::HeightAt(const cli::PlotScene& scene, double width)
{
    return scene.width > 0.0 ? scene.height * width / scene.width : 0.0;
}

void ScenePainter::Draw(const cli::PlotScene& scene, const QRectF& place)
{
    if (scene.width <= 0.0) {
        return;
    }
    scale_ = place.width() / scene.width;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.translate(place.topLeft());
    painter_.scale(scale_, scale_);
    painter_.fillRect(QRectF(0.0, 0.0, scene.width, scene.height), ColourOf(scene.background));
    const cli::PlotFrame& frame = scene.frame;
    const QRectF dataArea(frame.left, frame.top, frame.width, frame.height);
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        // The measured values may stray beyond the axes: the data are cut at the frame.
        if (primitive.layer == cli::PlotLayer::Data) {
            painter_.setClipRect(dataArea);
        } else {
            painter_.setClipping(false);
        }
        DrawShape(primitive.shape);
    }
    painter_.restore();
}

void ScenePainter::DrawShape(const cli::PlotShape& shape)
{
    std::visit(
        [this](const auto& item) {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, cli::PlotLine>) {
                painter_.setPen(PenOf(item.colour, item.width));
                painter_.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
            } else if constexpr (std::is_same_v<Item, cli::PlotPolyline>) {
                painter_.setPen(PenOf(item.colour, item.width, item.roundJoins));
                painter_.setBrush(Qt::NoBrush);
                painter_.drawPolyline(PolygonOf(item.points));
            } else if constexpr (std::is_same_v<Item, cli::PlotCircle>) {
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(ColourOf(item.colour));
                painter_.drawEllipse(QPointF(item.x, item.y), item.radius, item.radius);
            } else if constexpr (std::is_same_v<Item, cli::PlotPolygon>) {
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(ColourOf(item.colour));
                painter_.drawPolygon(PolygonOf(item.points));
            } else if constexpr (std::is_same_v<Item, cli::PlotRect>) {
                painter_.setPen(item.stroke ? PenOf(*item.stroke, item.strokeWidth)
                                            : QPen(Qt::NoPen));
                painter_.setBrush(item.fill ? QBrush(ColourOf(*item.fill)) : QBrush(Qt::NoBrush));
                painter_.drawRect(QRectF(item.x, item.y, item.width, item.height));
            } else {
                DrawText(item);
            }
        },
        shape);
}

void ScenePainter::DrawText(const cli::PlotText& text)
{
    // Text is set at its size on the device rather than scaled from picture units, so that
    // its measured width, which places the anchor, is the width drawn.
    QPaintDevice* device = painter_.device();
    QFont font(QStringLiteral("sans-serif"));
    // Unshaped: no ligatures, so the plot's words are found in the PDF's text as written.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setBold(text.bold);
    font.setPointSizeF(text.size * scale_ * 72.0 / device->logicalDpiY());
    const QString line =
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    const double width = QFontMetricsF(font, device).horizontalAdvance(line);
    const double shift = text.anchor == cli::TextAnchor::Start    ? 0.0
                         : text.anchor == cli::TextAnchor::Middle ? -width / 2.0
                                                                  : -width;
    painter_.save();
    painter_.translate(text.x, text.y);
    painter_.rotate(text.rotation);
    painter_.scale(1.0 / scale_, 1.0 / scale_);
    painter_.setFont(font);
    painter_.setPen(ColourOf(text.colour));
    painter_.drawText(QPointF(shift, 0.0), line);
    painter_.restore();
}

} // namespace tavrel::outputs_qt
