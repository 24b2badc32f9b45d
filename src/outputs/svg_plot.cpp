#include "svg_plot.h"

#include "frame_cut.h"
#include "profile_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace tavrel::cli {

namespace {

// Coordinates with two decimals and '.', whatever the locale.
std::string Number(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    return {buffer.data(), result.ptr};
}

// Sizes, widths and angles, which are mostly whole: as short as they can be written.
std::string Plain(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// "#rrggbb", written digit by digit: a plot has hundreds of these, a report thousands.
std::string Colour(Rgb colour)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += kDigits[part >> 4U];
        text += kDigits[part & 0xFU];
    }
    return text;
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML 1.0 text.
            escaped += static_cast<unsigned char>(c) < 32 ? '?' : c;
        }
    }
    return escaped;
}

// The texts of the legend, the axes and the residual panel share a group that sets their
// face and usual size (and, but for the legend, their colour); the title and the captions
// stand alone and say everything themselves.
constexpr double kGroupTextSize = 12;

bool Grouped(PlotLayer layer)
{
    return layer == PlotLayer::Legend || layer == PlotLayer::Axes || layer == PlotLayer::Residuals;
}

std::string GroupOpening(PlotLayer layer)
{
    switch (layer) {
    case PlotLayer::Legend:
        return "<g font-family=\"sans-serif\" font-size=\"12\">\n";
    case PlotLayer::Axes:
    case PlotLayer::Residuals:
        return "<g font-family=\"sans-serif\" font-size=\"12\" fill=\"#000000\">\n";
    default:
        return {};
    }
}

std::string Stroke(Rgb colour, double width)
{
    return "stroke=\"" + Colour(colour) + "\" stroke-width=\"" + Plain(width) + "\"";
}

std::string Points(const std::vector<PlotPoint>& points)
{
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += Number(points[i].x) + ',' + Number(points[i].y);
    }
    return text;
}

std::string Element(const PlotLine& line, PlotLayer /*layer*/)
{
    return "<line x1=\"" + Number(line.x1) + "\" y1=\"" + Number(line.y1) + "\" x2=\"" +
           Number(line.x2) + "\" y2=\"" + Number(line.y2) + "\" " +
           Stroke(line.colour, line.width) + "/>\n";
}

std::string Element(const PlotPolyline& polyline, PlotLayer /*layer*/)
{
    return "<polyline fill=\"none\" " + Stroke(polyline.colour, polyline.width) +
           (polyline.roundJoins ? " stroke-linejoin=\"round\"" : "") + " points=\"" +
           Points(polyline.points) + "\"/>\n";
}

std::string Element(const PlotCircle& circle, PlotLayer /*layer*/)
{
    return "<circle cx=\"" + Number(circle.x) + "\" cy=\"" + Number(circle.y) + "\" r=\"" +
           Plain(circle.radius) + "\" fill=\"" + Colour(circle.colour) + "\"/>\n";
}

std::string Element(const PlotPolygon& polygon, PlotLayer /*layer*/)
{
    return "<polygon points=\"" + Points(polygon.points) + "\" fill=\"" + Colour(polygon.colour) +
           "\"/>\n";
}

std::string Element(const PlotRect& rect, PlotLayer /*layer*/)
{
    std::string svg = "<rect x=\"" + Number(rect.x) + "\" y=\"" + Number(rect.y) + "\" width=\"" +
                      Number(rect.width) + "\" height=\"" + Number(rect.height) + "\" fill=\"" +
                      (rect.fill ? Colour(*rect.fill) : std::string("none")) + "\"";
    if (rect.stroke) {
        svg += ' ';
        svg += Stroke(*rect.stroke, rect.strokeWidth);
    }
    return svg + "/>\n";
}

// Only what the text's group does not already set.
std::string Element(const PlotText& text, PlotLayer layer)
{
    const bool grouped = Grouped(layer);
    std::string attributes;
    const auto add = [&attributes](const std::string& attribute) {
        if (!attributes.empty()) {
            attributes += ' ';
        }
        attributes += attribute;
    };
    if (text.anchor != TextAnchor::Start) {
        add(std::string("text-anchor=\"") + (text.anchor == TextAnchor::Middle ? "middle" : "end") +
            "\"");
    }
    if (!grouped) {
        add("font-family=\"sans-serif\"");
    }
    if (!grouped || text.size != kGroupTextSize) {
        add("font-size=\"" + Plain(text.size) + "\"");
    }
    if (text.bold) {
        add("font-weight=\"bold\"");
    }
    // Captions name their colour, plain or note; elsewhere black goes without saying.
    if (layer == PlotLayer::Captions || text.colour != kBlack) {
        add("fill=\"" + Colour(text.colour) + "\"");
    }
    if (text.rotation != 0) {
        add("transform=\"rotate(" + Plain(text.rotation) + " " + Plain(text.x) + " " +
            Number(text.y) + ")\"");
    }
    return "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" " + attributes + ">" +
           Escaped(text.text) + "</text>\n";
}

// A disc the frame's edge cuts is drawn as this many-sided polygon cut at the edge: at the
// marks' radius of 3.5 its sides stray from the circle by less than a hundredth of a pixel.
constexpr int kDiscSides = 48;

std::vector<PlotPoint> DiscOutline(const PlotCircle& circle)
{
    std::vector<PlotPoint> outline;
    for (int i = 0; i < kDiscSides; ++i) {
        const double angle = 2 * std::numbers::pi * i / kDiscSides;
        outline.push_back({circle.x + circle.radius * std::cos(angle),
                           circle.y + circle.radius * std::sin(angle)});
    }
    return outline;
}

bool Inside(PlotPoint point, const PlotFrame& frame)
{
    return point.x >= frame.left && point.x <= frame.left + frame.width && point.y >= frame.top &&
           point.y <= frame.top + frame.height;
}

// The data are cut at the frame here rather than by a clip path, which ImageMagick's own
// renderer inverts; what lies inside whole is written as it stands.
std::string DataElement(const PlotLine& line, const PlotFrame& frame)
{
    const PlotPoint from{line.x1, line.y1};
    const PlotPoint to{line.x2, line.y2};
    const std::optional<SegmentSpan> span = SpanInFrame(from, to, frame);
    if (!span) {
        return {};
    }
    const PlotPoint start = PointAlong(from, to, span->enter);
    const PlotPoint end = PointAlong(from, to, span->leave);
    PlotLine cut = line;
    cut.x1 = start.x;
    cut.y1 = start.y;
    cut.x2 = end.x;
    cut.y2 = end.y;
    return Element(cut, PlotLayer::Data);
}

std::string DataElement(const PlotPolyline& polyline, const PlotFrame& frame)
{
    std::string svg;
    for (std::vector<PlotPoint>& piece : PolylineInFrame(polyline.points, frame)) {
        PlotPolyline cut = polyline;
        cut.points = std::move(piece);
        svg += Element(cut, PlotLayer::Data);
    }
    return svg;
}

std::string DataElement(const PlotPolygon& polygon, const PlotFrame& frame)
{
    const bool whole = std::all_of(polygon.points.begin(), polygon.points.end(),
                                   [&frame](PlotPoint point) { return Inside(point, frame); });
    if (whole) {
        return Element(polygon, PlotLayer::Data);
    }
    PlotPolygon cut = polygon;
    cut.points = PolygonInFrame(polygon.points, frame);
    return cut.points.empty() ? std::string() : Element(cut, PlotLayer::Data);
}

std::string DataElement(const PlotCircle& circle, const PlotFrame& frame)
{
    const double r = circle.radius;
    if (Inside({circle.x - r, circle.y - r}, frame) &&
        Inside({circle.x + r, circle.y + r}, frame)) {
        return Element(circle, PlotLayer::Data);
    }
    return DataElement(PlotPolygon{.points = DiscOutline(circle), .colour = circle.colour}, frame);
}

std::string DataElement(const PlotRect& rect, const PlotFrame& frame)
{
    const double left = std::max(rect.x, frame.left);
    const double top = std::max(rect.y, frame.top);
    const double right = std::min(rect.x + rect.width, frame.left + frame.width);
    const double bottom = std::min(rect.y + rect.height, frame.top + frame.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    PlotRect cut = rect;
    cut.x = left;
    cut.y = top;
    cut.width = right - left;
    cut.height = bottom - top;
    return Element(cut, PlotLayer::Data);
}

// Text is no part of the data the scene draws; were some there, it would stand whole.
std::string DataElement(const PlotText& text, const PlotFrame& /*frame*/)
{
    return Element(text, PlotLayer::Data);
}

} // namespace

std::string SvgPlot(const PlotScene& scene)
{
    const std::string width = Plain(scene.width);
    const std::string height = Plain(scene.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\">\n";
    // No stroke but where one is asked for, as SVG has it anyway: ImageMagick's own renderer
    // would outline every shape and letter in black.
    svg += "<g stroke=\"none\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Colour(scene.background) + "\"/>\n";
    bool open = false;
    for (std::size_t i = 0; i < scene.primitives.size(); ++i) {
        const PlotPrimitive& primitive = scene.primitives[i];
        const bool starts = i == 0 || scene.primitives[i - 1].layer != primitive.layer;
        if (starts) {
            if (open) {
                svg += "</g>\n";
            }
            open = Grouped(primitive.layer);
            svg += GroupOpening(primitive.layer);
        }
        svg += std::visit(
            [&](const auto& shape) {
                return primitive.layer == PlotLayer::Data ? DataElement(shape, scene.frame)
                                                          : Element(shape, primitive.layer);
            },
            primitive.shape);
    }
    if (open) {
        svg += "</g>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string SvgPlot(const PlotInput& input)
{
    return SvgPlot(SceneOf(input));
}

} // namespace tavrel::cli
