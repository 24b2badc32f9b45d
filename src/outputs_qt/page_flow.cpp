/*
 * Placement comes down to one running height, y_: Place hands it out and moves it down, and a page
 * break puts it back at the top margin. Without a painter the arithmetic is the same but nothing
 * is drawn and the writer gets no new page, so a counting flow and a painting flow break alike. A
 * foot is drawn as its page is left, the last one by Finish, which is therefore called once, after
 * the last block.
 */
#include "page_flow.h"

#include "text_block.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>

namespace tavrel::outputs_qt {

namespace {

// Fine enough that rounding to device units never shows, coarse enough for 32-bit metrics.
constexpr int kDotsPerInch = 720;
constexpr double kMarginMm = 14.0;

} // namespace

PageGeometry PrepareA4(QPdfWriter& writer)
{
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // At 720 dots per inch a millimetre is about 28.35 units and a point is 10, so the 182 mm of
    // text are about 5159 units wide.
    const double perMm = kDotsPerInch / 25.4;
    PageGeometry geometry;
    geometry.perPoint = kDotsPerInch / 72.0;
    geometry.left = kMarginMm * perMm;
    geometry.width = (210.0 - 2.0 * kMarginMm) * perMm;
    geometry.top = kMarginMm * perMm;
    // The page number sits in the bottom margin, the text ends a little above it.
    geometry.footer = (297.0 - kMarginMm + 6.0) * perMm;
    geometry.bottom = (297.0 - kMarginMm) * perMm;
    return geometry;
}

PageFlow::PageFlow(QPdfWriter& writer, QPainter* painter, const PageGeometry& geometry, int pages)
    : writer_(writer), painter_(painter), geometry_(geometry), pages_(pages), y_(geometry.top)
{
}

double PageFlow::Place(double height)
{
    // A block taller than the page runs past the bottom and leaves Room() negative, so the next
    // block starts a new page.
    if (height > Room() && !AtTop()) {
        NewPage();
    }
    const double top = y_;
    y_ += height;
    return top;
}

void PageFlow::Skip(double height)
{
    // Held at the bottom: a gap alone never starts a page.
    y_ = std::min(y_ + height, geometry_.bottom);
}

void PageFlow::NewPage()
{
    // The foot goes first, while the painter is still on the page that page_ names.
    DrawFoot();
    if (painter_ != nullptr) {
        writer_.newPage();
    }
    ++page_;
    y_ = geometry_.top;
}

int PageFlow::Finish()
{
    DrawFoot();
    return page_;
}

void PageFlow::DrawFoot()
{
    if (painter_ == nullptr) {
        return;
    }
    painter_->save();
    painter_->setFont(FontOf(TextStyle{.points = 8.0}));
    painter_->setPen(QColor(68, 68, 68));
    const QRectF band(geometry_.left, geometry_.footer - geometry_.Pt(10.0), geometry_.width,
                      geometry_.Pt(14.0));
    painter_->drawText(band, Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("page %1 of %2").arg(page_).arg(pages_));
    painter_->restore();
}

} // namespace tavrel::outputs_qt
