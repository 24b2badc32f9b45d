#include "svg_plot.h"

#include "profile_files.h"

#include <array>
#include <charconv>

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

std::string ClipToFrame(const PlotFrame& frame)
{
    return "<clipPath id=\"plot-area\"><rect x=\"" + Number(frame.left) + "\" y=\"" +
           Number(frame.top) + "\" width=\"" + Number(frame.width) + "\" height=\"" +
           Number(frame.height) + "\"/></clipPath>\n<g clip-path=\"url(#plot-area)\">\n";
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
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Colour(scene.background) + "\"/>\n";
    bool open = false;
    for (std::size_t i = 0; i < scene.primitives.size(); ++i) {
        const PlotPrimitive& primitive = scene.primitives[i];
        const bool starts = i == 0 || scene.primitives[i - 1].layer != primitive.layer;
        if (starts) {
            if (open) {
                svg += "</g>\n";
            }
            open = primitive.layer == PlotLayer::Data || Grouped(primitive.layer);
            svg += primitive.layer == PlotLayer::Data ? ClipToFrame(scene.frame)
                                                      : GroupOpening(primitive.layer);
        }
        svg += std::visit([&](const auto& shape) { return Element(shape, primitive.layer); },
                          primitive.shape);
    }
    if (open) {
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

std::string SvgPlot(const PlotInput& input)
{
    return SvgPlot(SceneOf(input));
}

std::string PlotName(std::string_view fileNameText, std::string_view sheet)
{
    return SheetBaseName(fileNameText, sheet) + ".svg";
}

} // namespace tavrel::cli
