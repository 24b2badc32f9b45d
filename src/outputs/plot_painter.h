// Building a plot's scene: the colours its parts share, and a painter that appends
// primitives of one layer.
#pragma once

#include "plot_scene.h"

#include <utility>
#include <vector>

namespace tavrel::cli {

inline constexpr Rgb kMeasuredColour = kBlack;
inline constexpr Rgb kFittedColour = {255, 0, 0};
inline constexpr Rgb kNoteColour = {0x55, 0x55, 0x55};

class Painter {
public:
    Painter(std::vector<PlotPrimitive>& primitives, PlotLayer layer)
        : primitives_(primitives), layer_(layer)
    {
    }

    template <class Shape> void Add(Shape shape)
    {
        PlotPrimitive& primitive = primitives_.emplace_back();
        primitive.layer = layer_;
        primitive.shape.emplace<Shape>(std::move(shape));
    }

private:
    std::vector<PlotPrimitive>& primitives_;
    PlotLayer layer_;
};

} // namespace tavrel::cli
