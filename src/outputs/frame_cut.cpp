#include "frame_cut.h"

#include <algorithm>
#include <array>
#include <functional>

namespace tavrel::cli {

std::optional<SegmentSpan> SpanInFrame(PlotPoint from, PlotPoint to, const PlotFrame& frame)
{
    // Liang-Barsky: each edge bounds t by p t <= q on the line from + t (to - from).
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const std::array<std::array<double, 2>, 4> bounds = {{
        {-dx, from.x - frame.left},
        {dx, frame.left + frame.width - from.x},
        {-dy, from.y - frame.top},
        {dy, frame.top + frame.height - from.y},
    }};
    SegmentSpan span;
    for (const auto& [p, q] : bounds) {
        if (p == 0) {
            if (q < 0) {
                return std::nullopt; // parallel to this edge and beyond it
            }
        } else if (p < 0) {
            span.enter = std::max(span.enter, q / p);
        } else {
            span.leave = std::min(span.leave, q / p);
        }
    }
    const bool point = dx == 0 && dy == 0;
    if (span.enter > span.leave || (span.enter == span.leave && !point)) {
        return std::nullopt;
    }
    return span;
}

PlotPoint PointAlong(PlotPoint from, PlotPoint to, double t)
{
    if (t == 0) {
        return from;
    }
    if (t == 1) {
        return to;
    }
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

std::vector<std::vector<PlotPoint>> PolylineInFrame(const std::vector<PlotPoint>& points,
                                                    const PlotFrame& frame)
{
    std::vector<std::vector<PlotPoint>> pieces;
    // Whether the last piece ends at the last point uncut, so the next segment goes on it.
    bool open = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const std::optional<SegmentSpan> span = SpanInFrame(points[i - 1], points[i], frame);
        if (!span) {
            open = false;
            continue;
        }
        if (!open || span->enter != 0) {
            pieces.push_back({PointAlong(points[i - 1], points[i], span->enter)});
        }
        pieces.back().push_back(PointAlong(points[i - 1], points[i], span->leave));
        open = span->leave == 1;
    }
    return pieces;
}

namespace {

// The polygon's part on the inner side of one edge: `inside` tells a point's side, `cross`
// where a segment from one side to the other meets the edge.
std::vector<PlotPoint> KeepInside(const std::vector<PlotPoint>& polygon,
                                  const std::function<bool(PlotPoint)>& inside,
                                  const std::function<PlotPoint(PlotPoint, PlotPoint)>& cross)
{
    std::vector<PlotPoint> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PlotPoint previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const PlotPoint current = polygon[i];
        if (inside(current)) {
            if (!inside(previous)) {
                kept.push_back(cross(previous, current));
            }
            kept.push_back(current);
        } else if (inside(previous)) {
            kept.push_back(cross(previous, current));
        }
    }
    return kept;
}

} // namespace

std::vector<PlotPoint> PolygonInFrame(const std::vector<PlotPoint>& points, const PlotFrame& frame)
{
    const double right = frame.left + frame.width;
    const double bottom = frame.top + frame.height;
    const auto atX = [](double x) {
        return [x](PlotPoint a, PlotPoint b) {
            return PlotPoint{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)};
        };
    };
    const auto atY = [](double y) {
        return [y](PlotPoint a, PlotPoint b) {
            return PlotPoint{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y};
        };
    };
    std::vector<PlotPoint> polygon = points;
    polygon = KeepInside(
        polygon, [&](PlotPoint p) { return p.x >= frame.left; }, atX(frame.left));
    polygon = KeepInside(
        polygon, [&](PlotPoint p) { return p.x <= right; }, atX(right));
    polygon = KeepInside(
        polygon, [&](PlotPoint p) { return p.y >= frame.top; }, atY(frame.top));
    polygon = KeepInside(
        polygon, [&](PlotPoint p) { return p.y <= bottom; }, atY(bottom));
    // A cut through a vertex gives it twice; a polygon pressed flat onto an edge has no area.
    const auto same = [](PlotPoint a, PlotPoint b) { return a.x == b.x && a.y == b.y; };
    polygon.erase(std::unique(polygon.begin(), polygon.end(), same), polygon.end());
    if (polygon.size() > 1 && same(polygon.front(), polygon.back())) {
        polygon.pop_back();
    }
    double twiceArea = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PlotPoint a = polygon[i];
        const PlotPoint b = polygon[(i + 1) % polygon.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (polygon.size() < 3 || twiceArea == 0) {
        polygon.clear();
    }
    return polygon;
}

} // namespace tavrel::cli
