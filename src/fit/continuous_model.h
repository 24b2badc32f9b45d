// The diffusion equation solved exactly on the run's cells.
//
// dc/dt = D d²c/dx² on [0, L] with no flux through either end, starting from the step
// c = 0 on [0, L/2) and 1 on (L/2, L] (ascending; descending is 1 minus that). Each cell
// receives the exact average of the solution over its width at the time t, so the fitted
// slices are the averages a measurement of the slice would give. The solution depends on
// D and t only through the product D·t (squared slices), which is what an evaluation takes.
#pragma once

#include <span>
#include <vector>

namespace tavrel {

class ContinuousModel {
public:
    // Which closed form evaluates the averages. Automatic picks the cheaper one that is
    // exact to rounding; the other two are for checking one form against the other.
    enum class Form { Automatic, CosineSeries, ShortTime };

    // `cells` cells (even, at least 2) of width `cellWidth` slices: the step lies on the
    // boundary between the two middle cells. Everything that depends only on the grid is
    // worked out here, once per run.
    ContinuousModel(int cells, double cellWidth);

    // Fills `averages` (one entry per cell) with the cell averages after the diffusion
    // D·t = `diffusion` squared slices; 0 (or less) gives the initial step itself.
    void CellAverages(double diffusion, bool descending, std::span<double> averages,
                      Form form = Form::Automatic) const;

    [[nodiscard]] int Cells() const { return cells_; }

    // Whether the cosine series, with the terms prepared for this grid, converges to
    // rounding at `diffusion`; below that only the short-time form is exact.
    [[nodiscard]] bool SeriesConverges(double diffusion) const;

private:
    // The averages of the cells 1..cells/2 (the half on the low side of the step).
    void LowHalfBySeries(double diffusion, std::span<double> low) const;
    void LowHalfByShortTime(double diffusion, std::span<double> low) const;

    int cells_;
    double cellWidth_;
    double length_;
    // seriesWeights_[t * half + i]: the weight of odd term k = 2t + 1 in the average of
    // low-half cell i + 1 (the cosine mode averaged over the cell, times its coefficient in
    // the expansion of the step).
    std::vector<double> seriesWeights_;
};

} // namespace tavrel
