#include "bevel.h"

#include "bevel_frame.h"

#include <QPainter>

namespace tavrel::ui {

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TBevel::ShowProfiles(const tavrel::TFitRun& run, QColor background)
{
    PlotFrame frame = FrameOf(run, size(), background);
    if (drawing_ && drawing_->Size() == size()) {
        drawing_->Add(std::move(frame));
    } else {
        drawing_.emplace(size(), palette(), std::move(frame));
    }
    update();
}

void TBevel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (drawing_ && drawing_->Size() == size()) {
        painter.drawImage(0, 0, drawing_->Render());
        return;
    }
    DrawBevelFrame(painter, size(), palette());
}

} // namespace tavrel::ui
