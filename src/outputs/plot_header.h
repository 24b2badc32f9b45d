// The plot's head: the title and the captions broken to the picture's width, and the
// legend's row where no caption is; the frame then stands under them.
#pragma once

#include "plot_scene.h"

#include <vector>

namespace tavrel::cli {

// The header's text starts this far from the left edge, where the frame usually does.
inline constexpr double kTextLeft = 72;
// Where the frame stands under a header of the title, two facts and a note.
inline constexpr double kUsualFrameTop = 123;

struct PlotHeader {
    std::vector<PlotPrimitive> primitives; // the title, the captions and the legend
    double frameTop = kUsualFrameTop;
};

// The header of a picture `width` wide whose frame ends at `frameRight`; the legend tells of
// values off the scale when `offScale`.
[[nodiscard]] PlotHeader HeaderOf(const PlotInput& input, double width, double frameRight,
                                  bool offScale);

} // namespace tavrel::cli
