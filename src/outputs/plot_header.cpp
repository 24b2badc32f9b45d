#include "plot_header.h"

#include "plot_painter.h"
#include "plot_text.h"
#include "shown_name.h"

#include <string>

namespace tavrel::cli {

namespace {

// The header's lines end this far from the picture's right edge.
constexpr double kRightMargin = 8;
constexpr double kTitleSize = 16;
constexpr double kCaptionSize = 13;
constexpr double kTitleBaseline = 26;
constexpr double kTitleLineStep = 20;
constexpr double kCaptionGap = 22; // from the title's last baseline to the first caption's
constexpr double kCaptionLineStep = 19;
// The legend's row sits this far above the frame; its texts' baseline 4 below its middle.
constexpr double kLegendAboveFrame = 12;

// Text boxes as the layout estimates them: from ascent to descent, start to end.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    [[nodiscard]] bool Meets(const Box& other, double gap) const
    {
        return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
               other.top < bottom + gap;
    }
};

Box TextBox(const PlotText& text)
{
    const double width = EstimatedWidth(text.text, text.size, text.bold);
    const double left = text.anchor == TextAnchor::Start    ? text.x
                        : text.anchor == TextAnchor::Middle ? text.x - width / 2
                                                            : text.x - width;
    return {left, text.y - 0.8 * text.size, left + width, text.y + 0.25 * text.size};
}

// The title and captions, wrapped to the picture's width, from the top down.
std::vector<PlotPrimitive> Lines(const PlotInput& input, double width)
{
    std::vector<PlotPrimitive> header;
    const double room = width - kTextLeft - kRightMargin;
    // A name that is not clean UTF-8 could not be shown: it is shown escaped.
    std::string title = ShownName(input.title);
    if (!input.conditions.empty()) {
        title += ": " + input.conditions;
    }
    double y = kTitleBaseline;
    Painter titles(header, PlotLayer::Title);
    for (const std::string& line : WrappedLines(title, kTitleSize, true, room)) {
        titles.Add(
            PlotText{.x = kTextLeft, .y = y, .text = line, .size = kTitleSize, .bold = true});
        y += kTitleLineStep;
    }
    y += kCaptionGap - kTitleLineStep;
    Painter captions(header, PlotLayer::Captions);
    for (std::size_t i = 0; i < input.captions.size(); ++i) {
        const Rgb colour = i < input.plainCaptions ? kBlack : kNoteColour;
        for (const std::string& line : WrappedLines(input.captions[i], kCaptionSize, false, room)) {
            captions.Add(PlotText{
                .x = kTextLeft, .y = y, .text = line, .size = kCaptionSize, .colour = colour});
            y += kCaptionLineStep;
        }
    }
    return header;
}

constexpr double kOffScaleLegendLeft = 320; // from the frame's right edge

// The legend's row centred on `y`, ending at the frame's right edge.
void AddLegend(std::vector<PlotPrimitive>& primitives, double right, double y, bool offScale)
{
    Painter legend(primitives, PlotLayer::Legend);
    if (offScale) {
        const double x = right - kOffScaleLegendLeft + 12;
        legend.Add(PlotPolygon{.points = {{x, y - 5}, {x + 5, y + 3}, {x - 5, y + 3}},
                               .colour = kMeasuredColour});
        legend.Add(PlotText{.x = x + 12, .y = y + 4, .text = "off the scale"});
    }
    legend.Add(PlotLine{right - 190, y, right - 166, y, kMeasuredColour});
    legend.Add(PlotCircle{right - 178, y, 3.5, kMeasuredColour});
    legend.Add(PlotText{.x = right - 160, .y = y + 4, .text = "measured"});
    legend.Add(PlotLine{right - 90, y, right - 66, y, kFittedColour, 2});
    legend.Add(PlotText{.x = right - 60, .y = y + 4, .text = "fitted"});
}

Box LegendBox(double right, double y, bool offScale)
{
    return {right - (offScale ? kOffScaleLegendLeft : 190), y - 9, right, y + 8};
}

// Where the frame's top and the legend's row go under `header`: as usual if the legend's
// row there meets no caption, else on a row of its own under the last caption line.
struct HeaderPlace {
    double frameTop = kUsualFrameTop;
    double legendY = kUsualFrameTop - kLegendAboveFrame;
};

HeaderPlace PlaceUnder(const std::vector<PlotPrimitive>& header, double right, bool offScale)
{
    HeaderPlace place;
    const Box legend = LegendBox(right, place.legendY, offScale);
    bool clear = true;
    double lastBaseline = 0;
    for (const PlotPrimitive& primitive : header) {
        const auto& text = std::get<PlotText>(primitive.shape);
        lastBaseline = text.y;
        const Box box = TextBox(text);
        clear = clear && !box.Meets(legend, 2) && box.bottom + 6 <= place.frameTop;
    }
    if (!clear) {
        place.legendY = lastBaseline + kCaptionLineStep - 4;
        place.frameTop = place.legendY + kLegendAboveFrame;
    }
    return place;
}
} // namespace

PlotHeader HeaderOf(const PlotInput& input, double width, double frameRight, bool offScale)
{
    PlotHeader header;
    header.primitives = Lines(input, width);
    const HeaderPlace place = PlaceUnder(header.primitives, frameRight, offScale);
    AddLegend(header.primitives, frameRight, place.legendY, offScale);
    header.frameTop = place.frameTop;
    return header;
}

} // namespace tavrel::cli
