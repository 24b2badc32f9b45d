/*
 * Copies the state of a running fit into a self-contained picture, then lays that picture out as
 * plot input, so drawing needs no access to the run.
 */
#include "search_picture.h"

#include "exact_slice_averages.h"
#include "slice_layout.h"

#include <utility>

namespace tavrel::workbench {

SearchPicture SearchPictureOf(const TFitRun& run)
{
    SearchPicture picture;
    // The profile has two cells per slice and the arrays count from 1. With N = 20, the measured
    // values are CM[1..10] and the trial profile is C[1..20].
    const int n = run.N / 2;
    picture.measured.assign(run.CM.begin() + 1, run.CM.begin() + 1 + n);
    picture.trial.assign(run.C.begin() + 1, run.C.begin() + 1 + run.N);
    picture.cellWidth = run.DX;
    // Slices that do not touch, or differ in width, are drawn at their middles, as the
    // report's plot draws them.
    if (run.Uneven) {
        for (const SliceSpan& span : run.Uneven->measured.Spans()) {
            picture.measuredAt.push_back((span.from + span.to) / 2);
        }
    }
    picture.levels = run.Levels;
    // A D0 of zero or less gives a factor of 0 instead of a division by zero.
    picture.factor = run.D0 > 0 ? run.D / run.D0 : 0.0;
    picture.uncertainties = run.Uncertainty;
    return picture;
}

cli::PlotInput PlotOfSearch(const SearchPicture& picture, std::string title, std::string caption,
                            std::optional<cli::PositionUnit> unit)
{
    cli::PlotInput plot;
    plot.title = std::move(title);
    plot.captions = {std::move(caption)};
    plot.plainCaptions = 1;
    plot.measured = picture.measured;
    plot.fitted = picture.trial;
    plot.cellWidth = picture.cellWidth;
    plot.measuredAt = picture.measuredAt;
    plot.levels = picture.levels;
    plot.positionUnit = std::move(unit);
    return plot;
}

} // namespace tavrel::workbench
