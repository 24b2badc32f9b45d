#include "svg_plot.h"

#include "number_text.h"
#include "profile_files.h"
#include "shown_name.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tavrel::cli {

namespace {

constexpr const char* kMeasuredColour = "#000000";
constexpr const char* kFittedColour = "#ff0000";
constexpr const char* kNoteColour = "#555555";

// Coordinates with two decimals and '.', whatever the locale.
std::string Number(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    return {buffer.data(), result.ptr};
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

// A tick step of 1, 2, 5 or 10 slices that puts at most ten intervals on the axis.
int SliceTickStep(double slices)
{
    for (const int step : {1, 2, 5, 10}) {
        if (slices / step <= 10) {
            return step;
        }
    }
    return 20;
}

// Concentration tick labels: 0, 0.2, ..., 1.
std::string TickLabel(int tenth)
{
    return tenth == 0 ? "0" : tenth == 10 ? "1" : "0." + std::to_string(tenth);
}

std::string Text(double x, double y, const std::string& text, const std::string& attributes)
{
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + attributes + ">" +
           Escaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes)
{
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
           "\" y2=\"" + Number(y2) + "\" " + attributes + "/>\n";
}

template <class Position>
std::string Polyline(const std::vector<double>& values, const PlotFrame& frame, Position position,
                     const std::string& attributes)
{
    std::string points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            points += ' ';
        }
        points += Number(frame.X(position(i)));
        points += ',';
        points += Number(frame.Y(values[i]));
    }
    return "<polyline fill=\"none\" " + attributes + " points=\"" + points + "\"/>\n";
}

// A concentration tick in the data's own unit, to three decimals at most.
std::string LevelTickLabel(int tenth, const ConcentrationLevels& levels)
{
    const double value = levels.FromModel(tenth / 10.0);
    return ShortestText(std::round(value * 1000) / 1000);
}

std::string Axes(const PlotFrame& frame, const std::optional<ConcentrationLevels>& levels)
{
    const double bottom = frame.top + frame.height;
    const double right = frame.left + frame.width;
    std::string svg = "<g font-family=\"sans-serif\" font-size=\"12\" fill=\"#000000\">\n";
    for (int tenth = 0; tenth <= 10; tenth += 2) {
        const double c = tenth / 10.0;
        const double y = frame.Y(c);
        if (tenth > 0) {
            svg += Line(frame.left, y, right, y, "stroke=\"#dddddd\" stroke-width=\"1\"");
        }
        svg += Line(frame.left - 5, y, frame.left, y, "stroke=\"#000000\" stroke-width=\"1\"");
        svg +=
            Text(frame.left - 8, y + 4, levels ? LevelTickLabel(tenth, *levels) : TickLabel(tenth),
                 "text-anchor=\"end\"");
    }
    const int step = SliceTickStep(frame.slices);
    for (int slice = 0; slice <= frame.slices; slice += step) {
        const double x = frame.X(slice);
        svg += Line(x, bottom, x, bottom + 5, "stroke=\"#000000\" stroke-width=\"1\"");
        svg += Text(x, bottom + 19, std::to_string(slice), "text-anchor=\"middle\"");
    }
    svg += "<rect x=\"" + Number(frame.left) + "\" y=\"" + Number(frame.top) + "\" width=\"" +
           Number(frame.width) + "\" height=\"" + Number(frame.height) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    svg += Text(frame.left + frame.width / 2, bottom + 40, "position (slices)",
                "text-anchor=\"middle\" font-size=\"13\"");
    const double middle = frame.top + frame.height / 2;
    svg += Text(22, middle, "concentration",
                "text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 22 " +
                    Number(middle) + ")\"");
    svg += "</g>\n";
    return svg;
}

// The residual panel below the profiles: its height, and its gap below the plot's x labels.
constexpr int kResidualPanelHeight = 80;
constexpr int kResidualPanelGap = 56;
constexpr int kResidualPanelRoom = kResidualPanelHeight + kResidualPanelGap + 12;

// Measured minus fitted at each slice, as points on stems from a zero line, on a scale
// symmetric about zero that the largest residual fills. In the data's unit.
template <class Position>
std::string ResidualPanel(const std::vector<double>& residuals, const PlotFrame& profile,
                          Position position)
{
    double largest = 0;
    for (const double r : residuals) {
        largest = std::max(largest, std::abs(r));
    }
    if (!(largest > 0)) {
        largest = 1;
    }
    const double top = profile.top + profile.height + kResidualPanelGap;
    const double zero = top + kResidualPanelHeight / 2.0;
    // The largest residual stops short of the frame, so that its point stays whole.
    const double reach = 0.85 * kResidualPanelHeight / 2.0;
    const auto y = [&](double r) { return zero - r / largest * reach; };
    const double right = profile.left + profile.width;
    std::string svg = "<g font-family=\"sans-serif\" font-size=\"12\" fill=\"#000000\">\n";
    svg += "<rect x=\"" + Number(profile.left) + "\" y=\"" + Number(top) + "\" width=\"" +
           Number(profile.width) + "\" height=\"" + Number(kResidualPanelHeight) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    svg += Line(profile.left, zero, right, zero, "stroke=\"#999999\" stroke-width=\"1\"");
    const std::string scale = FormatSignificant(largest, 2, '.');
    svg += Text(profile.left - 8, y(largest) + 4, "+" + scale, "text-anchor=\"end\"");
    svg += Text(profile.left - 8, zero + 4, "0", "text-anchor=\"end\"");
    svg += Text(profile.left - 8, y(-largest) + 4, "-" + scale, "text-anchor=\"end\"");
    svg += Text(profile.left + 6, top + 14, "residual (measured - fitted)", "fill=\"#555555\"");
    for (std::size_t i = 0; i < residuals.size(); ++i) {
        const double x = profile.X(position(i));
        svg += Line(x, zero, x, y(residuals[i]), "stroke=\"#000000\" stroke-width=\"1\"");
        svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y(residuals[i])) +
               "\" r=\"3\" fill=\"" + kMeasuredColour + "\"/>\n";
    }
    svg += "</g>\n";
    return svg;
}

} // namespace

PlotFrame FrameFor(std::size_t slices)
{
    // Room above the plot for the title and five caption lines: the factor, the
    // coefficient it multiplies and three notes.
    constexpr double kTop = 123;
    return {.left = 72,
            .top = kTop,
            .width = kPlotWidth - 72 - 28,
            .height = kPlotHeight - kTop - 60,
            .slices = static_cast<double>(std::max<std::size_t>(slices, 1))};
}

std::string SvgPlot(const PlotInput& input)
{
    const PlotFrame frame = FrameFor(input.measured.size());
    // The residual panel adds its room below; a plot without one keeps its size.
    const int height = kPlotHeight + (input.residuals.empty() ? 0 : kResidualPanelRoom);
    const std::string size =
        "width=\"" + std::to_string(kPlotWidth) + "\" height=\"" + std::to_string(height) + "\"";
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                      size + " viewBox=\"0 0 " + std::to_string(kPlotWidth) + " " +
                      std::to_string(height) + "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // A name that is not clean UTF-8 would make a file no XML reader accepts.
    svg += Text(frame.left, 26, ShownName(input.title),
                "font-family=\"sans-serif\" font-size=\"16\" font-weight=\"bold\"");
    for (std::size_t i = 0; i < input.captions.size(); ++i) {
        svg += Text(frame.left, 48 + 19 * static_cast<double>(i), input.captions[i],
                    "font-family=\"sans-serif\" font-size=\"13\" fill=\"" +
                        std::string(i < input.plainCaptions ? "#000000" : kNoteColour) + "\"");
    }

    // Legend, right-aligned above the plot area.
    const double legendY = frame.top - 12;
    const double right = frame.left + frame.width;
    svg += "<g font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += Line(right - 190, legendY, right - 166, legendY,
                "stroke=\"" + std::string(kMeasuredColour) + "\" stroke-width=\"1\"");
    svg += "<circle cx=\"" + Number(right - 178) + "\" cy=\"" + Number(legendY) +
           "\" r=\"3.5\" fill=\"" + kMeasuredColour + "\"/>\n";
    svg += Text(right - 160, legendY + 4, "measured", "");
    svg += Line(right - 90, legendY, right - 66, legendY,
                "stroke=\"" + std::string(kFittedColour) + "\" stroke-width=\"2\"");
    svg += Text(right - 60, legendY + 4, "fitted", "");
    svg += "</g>\n";

    svg += Axes(frame, input.levels);

    // The data may stray outside 0..1; they are cut at the frame rather than drawn over
    // the labels.
    svg += "<clipPath id=\"plot-area\"><rect x=\"" + Number(frame.left) + "\" y=\"" +
           Number(frame.top) + "\" width=\"" + Number(frame.width) + "\" height=\"" +
           Number(frame.height) + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#plot-area)\">\n";
    const auto slice = [&input](std::size_t i) {
        return input.measuredAt.empty() ? static_cast<double>(i) + 0.5 : input.measuredAt[i];
    };
    const auto cell = [&input](std::size_t i) {
        return (static_cast<double>(i) + 0.5) * input.cellWidth;
    };
    svg += Polyline(input.measured, frame, slice,
                    "stroke=\"" + std::string(kMeasuredColour) + "\" stroke-width=\"1\"");
    svg += Polyline(input.fitted, frame, cell,
                    "stroke=\"" + std::string(kFittedColour) +
                        "\" stroke-width=\"2\" stroke-linejoin=\"round\"");
    for (std::size_t i = 0; i < input.measured.size(); ++i) {
        svg += "<circle cx=\"" + Number(frame.X(slice(i))) + "\" cy=\"" +
               Number(frame.Y(input.measured[i])) + "\" r=\"3.5\" fill=\"" + kMeasuredColour +
               "\"/>\n";
    }
    svg += "</g>\n";
    if (!input.residuals.empty()) {
        svg += ResidualPanel(input.residuals, frame, slice);
    }
    svg += "</svg>\n";
    return svg;
}

std::string PlotName(std::string_view fileNameText)
{
    return BaseName(fileNameText) + ".svg";
}

} // namespace tavrel::cli
