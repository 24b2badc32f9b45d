// The plot of the chosen specimen's fit: the same picture the reports show (cli::SceneOf
// drawn by outputs_qt::ScenePainter), scaled to the widget. The measured points answer a click, or
// a key, by asking to be left out of the fit; the points already left out are drawn hollow
// and ask to be brought back. While a fit runs, the profile of each trial factor is shown
// over the measured values.
#pragma once

#include "plot_marks.h"
#include "plot_scene.h"
#include "search_picture.h"

#include <QMetaType>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrel::workbench {

class FitPlotWidget : public QWidget {
    Q_OBJECT

public:
    explicit FitPlotWidget(QWidget* parent = nullptr);

    // Shows a finished fit; ends the live picture of a search. The values left out and the
    // uncertainties belong to the fit: set them after it.
    void SetFit(const cli::PlotInput& fit);
    // The values left out of the fit, drawn hollow over it.
    void SetExcluded(std::vector<ExcludedPoint> excluded);
    // The measured values' standard uncertainties on the model's scale, as
    // PlotInput::measured (a run's Uncertainty, SearchPicture::uncertainties), drawn as bars
    // of ±1 u; empty: none.
    void SetUncertainties(std::vector<double> uncertainties);
    // Shows a search as it runs, under the title and positions of the fit shown, if any.
    // The points do not answer clicks meanwhile: a click would ask for a refit over the fit
    // that is running.
    void ShowSearch(const SearchPicture& picture);
    // Back to the empty plot, with its prompt.
    void Clear();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // A measured value, by its place among the plotted values, to be left out.
    void MeasuredPointClicked(std::size_t index);
    // A value left out, by its table row, to be brought back.
    void ExcludedPointClicked(std::size_t row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Where the scene is drawn in the widget: scaled evenly to fit, centred.
    struct Placement {
        QPointF origin;
        double scale = 1.0; // widget pixels per picture unit
    };

    void Rebuild();
    [[nodiscard]] Placement Place() const;
    [[nodiscard]] std::optional<std::size_t> MarkAt(QPointF point) const;
    void Toggle(std::size_t mark);
    void MoveHighlight(int step);
    [[nodiscard]] QString MarkText(const PlotMark& mark) const;
    void PaintMarks(QPainter& painter, const Placement& place) const;

    std::optional<cli::PlotInput> fit_;
    std::optional<cli::PlotInput> search_;
    std::vector<ExcludedPoint> excluded_;
    std::vector<double> uncertainties_;
    std::vector<double> searchUncertainties_;
    cli::PlotScene scene_;
    std::vector<PlotMark> marks_;            // those that answer; none during a search
    std::vector<std::size_t> keyOrder_;      // marks_ from left to right, for the arrow keys
    std::optional<std::size_t> highlighted_; // into keyOrder_
};

} // namespace tavrel::workbench

// Handed from the fitting thread to the window by a queued signal.
Q_DECLARE_METATYPE(tavrel::workbench::SearchPicture)
