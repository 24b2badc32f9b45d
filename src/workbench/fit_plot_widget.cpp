#include "fit_plot_widget.h"

#include "scene_painter.h"
#include "uncertainty_bars.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <utility>

namespace tavrel::workbench {

namespace {

// A click this near a point, in device-independent pixels, is a click on it: about a
// fingertip's width over a 3.5-unit dot, whatever the screen's density.
constexpr double kHitReach = 6.0;
// The hollow circle of a value left out, and the ring round the point the keys are on, in
// picture units, about the measured dot of radius 3.5.
constexpr double kExcludedRadius = 3.5;
constexpr double kHighlightRadius = 7.0;
const QColor kExcludedColour(0x99, 0x99, 0x99);
const QColor kHighlightColour(0x1e, 0x64, 0xc8);
const QColor kPromptColour(0x66, 0x66, 0x66);

} // namespace

FitPlotWidget::FitPlotWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(tr("Fit plot"));
}

QSize FitPlotWidget::sizeHint() const
{
    return {cli::kPlotWidth, cli::kPlotHeight + 150};
}

QSize FitPlotWidget::minimumSizeHint() const
{
    return {cli::kPlotWidth / 2, (cli::kPlotHeight + 150) / 2};
}

void FitPlotWidget::SetFit(const cli::PlotInput& fit)
{
    fit_ = fit;
    search_.reset();
    excluded_.clear();
    uncertainties_.clear();
    Rebuild();
}

void FitPlotWidget::SetExcluded(std::vector<ExcludedPoint> excluded)
{
    excluded_ = std::move(excluded);
    Rebuild();
}

void FitPlotWidget::SetUncertainties(std::vector<double> uncertainties)
{
    uncertainties_ = std::move(uncertainties);
    Rebuild();
}

void FitPlotWidget::ShowSearch(const SearchPicture& picture)
{
    const std::string title = fit_ ? fit_->title : tr("Fitting").toStdString();
    const std::string caption =
        tr("Fitting: trial factor %1").arg(picture.factor, 0, 'f', 3).toStdString();
    search_ = PlotOfSearch(picture, title, caption,
                           fit_ ? fit_->positionUnit : std::optional<cli::PositionUnit>{});
    searchUncertainties_ = picture.uncertainties;
    Rebuild();
}

void FitPlotWidget::Clear()
{
    fit_.reset();
    search_.reset();
    excluded_.clear();
    uncertainties_.clear();
    Rebuild();
}

void FitPlotWidget::Rebuild()
{
    const cli::PlotInput* shown = search_ ? &*search_ : fit_ ? &*fit_ : nullptr;
    scene_ = shown ? cli::SceneOf(*shown) : cli::PlotScene{};
    if (shown) {
        AddUncertaintyBars(scene_, *shown, search_ ? searchUncertainties_ : uncertainties_);
    }
    marks_ = search_ || !fit_ ? std::vector<PlotMark>{} : MarksOf(*fit_, scene_, excluded_);
    keyOrder_.resize(marks_.size());
    std::iota(keyOrder_.begin(), keyOrder_.end(), std::size_t{0});
    std::stable_sort(keyOrder_.begin(), keyOrder_.end(),
                     [this](std::size_t a, std::size_t b) { return marks_[a].x < marks_[b].x; });
    // The keys stay on the same place along the axis across a refit.
    if (highlighted_ && *highlighted_ >= keyOrder_.size()) {
        highlighted_ = keyOrder_.empty() ? std::nullopt : std::optional(keyOrder_.size() - 1);
    }
    unsetCursor();
    update();
}

FitPlotWidget::Placement FitPlotWidget::Place() const
{
    if (scene_.width <= 0 || scene_.height <= 0) {
        return {};
    }
    const double scale = std::min(width() / scene_.width, height() / scene_.height);
    return {.origin = QPointF((width() - scene_.width * scale) / 2,
                              (height() - scene_.height * scale) / 2),
            .scale = scale};
}

std::optional<std::size_t> FitPlotWidget::MarkAt(QPointF point) const
{
    const Placement place = Place();
    const QPointF inScene = (point - place.origin) / place.scale;
    return NearestMark(marks_, inScene.x(), inScene.y(), kHitReach / place.scale);
}

void FitPlotWidget::Toggle(std::size_t mark)
{
    const PlotMark& chosen = marks_.at(mark);
    if (chosen.kind == MarkKind::Measured) {
        emit MeasuredPointClicked(chosen.index);
    } else {
        emit ExcludedPointClicked(chosen.index);
    }
}

void FitPlotWidget::MoveHighlight(int step)
{
    if (keyOrder_.empty()) {
        return;
    }
    const auto last = static_cast<int>(keyOrder_.size()) - 1;
    const int next = highlighted_ ? static_cast<int>(*highlighted_) + step : (step > 0 ? 0 : last);
    highlighted_ = static_cast<std::size_t>(std::clamp(next, 0, last));
    update();
}

QString FitPlotWidget::MarkText(const PlotMark& mark) const
{
    const std::optional<cli::PositionUnit>& unit = fit_ ? fit_->positionUnit : std::nullopt;
    const QString where = unit ? tr("depth %1 %2")
                                     .arg(mark.position * unit->perSlice, 0, 'g', 4)
                                     .arg(QString::fromStdString(unit->name))
                               : tr("position %1 slices").arg(mark.position, 0, 'g', 4);
    const QString value = tr("value %1").arg(mark.value, 0, 'g', 4);
    return mark.kind == MarkKind::Measured
               ? tr("%1, %2\nClick to leave it out of the fit").arg(where, value)
               : tr("%1, %2 (row %3, left out)\nClick to bring it back")
                     .arg(where, value)
                     .arg(mark.index);
}

bool FitPlotWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<std::size_t> mark = MarkAt(help->pos())) {
            QToolTip::showText(help->globalPos(), MarkText(marks_[*mark]), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void FitPlotWidget::paintEvent(QPaintEvent* /*event*/)
{
    // Painted in device-independent pixels: Qt maps them to the screen's pixels, and the
    // scene painter antialiases, so the plot is as sharp at 150 % as at 100 %.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (scene_.width <= 0) {
        painter.setPen(kPromptColour);
        painter.drawText(rect(), Qt::AlignCenter, tr("Open a measured profile to begin"));
        return;
    }
    const Placement place = Place();
    outputs_qt::ScenePainter(painter).Draw(
        scene_, QRectF(place.origin, QSizeF(scene_.width, scene_.height) * place.scale));
    PaintMarks(painter, place);
}

void FitPlotWidget::PaintMarks(QPainter& painter, const Placement& place) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(place.origin);
    painter.scale(place.scale, place.scale);
    painter.setBrush(Qt::white);
    QPen hollow(kExcludedColour);
    hollow.setWidthF(1.5);
    painter.setPen(hollow);
    for (const PlotMark& mark : marks_) {
        if (mark.kind == MarkKind::Excluded) {
            painter.drawEllipse(QPointF(mark.x, mark.y), kExcludedRadius, kExcludedRadius);
        }
    }
    if (hasFocus() && highlighted_) {
        const PlotMark& mark = marks_[keyOrder_[*highlighted_]];
        QPen ring(kHighlightColour);
        ring.setWidthF(2.0);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(mark.x, mark.y), kHighlightRadius, kHighlightRadius);
    }
    painter.restore();
}

void FitPlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (MarkAt(event->position())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void FitPlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (const std::optional<std::size_t> mark = MarkAt(event->position())) {
        const auto at = std::find(keyOrder_.begin(), keyOrder_.end(), *mark);
        highlighted_ = static_cast<std::size_t>(at - keyOrder_.begin());
        Toggle(*mark);
    }
}

void FitPlotWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveHighlight(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveHighlight(+1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (highlighted_ && *highlighted_ < keyOrder_.size()) {
            Toggle(keyOrder_[*highlighted_]);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FitPlotWidget::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void FitPlotWidget::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace tavrel::workbench
