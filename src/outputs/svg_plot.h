// A picture of one fit for a report: the measured slices as black points joined by a thin
// line, the fitted profile in red, on axes of position against concentration, under a title
// naming the file and the fit's conditions and captions with the factor and the notes. The
// layout is the scene's (plot_scene.h); this writes a scene as SVG text, every text escaped,
// the data cut at the frame by geometry (frame_cut.h) rather than by a clip path, so that
// ImageMagick's own renderer draws them as browsers and librsvg do.
#pragma once

#include "plot_scene.h"

#include <string>
#include <string_view>

namespace tavrel::cli {

[[nodiscard]] std::string SvgPlot(const PlotScene& scene);
[[nodiscard]] std::string SvgPlot(const PlotInput& input);

} // namespace tavrel::cli
