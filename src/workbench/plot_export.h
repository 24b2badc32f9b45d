// A fit's plot saved as a picture: a PNG drawn as the window draws it, or the SVG the
// reports carry. Both are the scene cli::SceneOf lays out.
#pragma once

#include "plot_scene.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <optional>

namespace tavrel::workbench {

// `size` in device-independent pixels at `devicePixelRatio` device pixels each: the image is
// size × ratio pixels, white, the plot scaled evenly to fit and centred, as on screen.
[[nodiscard]] QImage PlotPng(const cli::PlotInput& plot, QSize size, qreal devicePixelRatio);

enum class PlotFormat { Png, Svg };

// By the file's suffix, in any case; none for any other.
[[nodiscard]] std::optional<PlotFormat> PlotFormatOf(const std::filesystem::path& file);

// Writes the plot to `file` in the format its suffix names (the PNG at `size` and
// `devicePixelRatio`), replacing the file completely or not at all. Throws FitError with
// the message of a failed write or of a suffix that names no format.
void SavePlot(const cli::PlotInput& plot, const std::filesystem::path& file, QSize size,
              qreal devicePixelRatio);

} // namespace tavrel::workbench
