// Where one measured slice lay in the specimen: the depths of its two faces, measured from
// the specimen's face at depth 0. Slices cut by a saw or ground off layer by layer need not
// be equal, nor touch: a saw cut or a discarded layer leaves a gap between two of them.
#pragma once

#include <vector>

namespace tavrel {

struct SliceSpan {
    double from = 0.0; // the nearer face
    double to = 0.0;   // the farther face; to > from
};

using SliceSpans = std::vector<SliceSpan>;

} // namespace tavrel
