// The data of a plot cut at its frame in the picture's own coordinates, for renderers that
// cannot be trusted with a clip path (ImageMagick's own SVG renderer draws what lies outside
// one instead of what lies inside): the cut shapes need no clipping at all.
#pragma once

#include "plot_scene.h"

#include <optional>
#include <vector>

namespace tavrel::cli {

// The part of the segment from `from` to `to` inside the frame (edges included), as two
// fractions of the way along it; none when it misses the frame or only touches it in a
// point. A segment of no length inside the frame is inside whole.
struct SegmentSpan {
    double enter = 0.0;
    double leave = 1.0;
};
[[nodiscard]] std::optional<SegmentSpan> SpanInFrame(PlotPoint from, PlotPoint to,
                                                     const PlotFrame& frame);

// The point that fraction `t` of the way from `from` to `to`: the ends exactly as given.
[[nodiscard]] PlotPoint PointAlong(PlotPoint from, PlotPoint to, double t);

// The pieces of a polyline inside the frame: points inside are kept, a segment crossing an
// edge is cut where it crosses, what lies outside is dropped, and a line that leaves the
// frame and comes back is split into a polyline per stretch inside.
[[nodiscard]] std::vector<std::vector<PlotPoint>>
PolylineInFrame(const std::vector<PlotPoint>& points, const PlotFrame& frame);

// The part of a polygon inside the frame (Sutherland-Hodgman, exact for a convex polygon),
// without repeated points; empty when no area of it is inside.
[[nodiscard]] std::vector<PlotPoint> PolygonInFrame(const std::vector<PlotPoint>& points,
                                                    const PlotFrame& frame);

} // namespace tavrel::cli
