// Blocks set down the pages one under another, each on one page: a block that does not fit
// in what is left of a page starts the next. The same flow runs twice, first only counting
// pages (no painter), then painting them with "page N of M" at each foot.
#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

namespace tavrel::outputs_qt {

// A4 portrait in the writer's device units, which are the report's units throughout.
struct PageGeometry {
    double width = 0.0;  // of the text, between the side margins
    double left = 0.0;   // the text's left edge
    double top = 0.0;    // where the first block of a page starts
    double bottom = 0.0; // where the last block of a page must end
    double footer = 0.0; // the baseline of the page number
    double perPoint = 1.0;

    // Device units for a length in points (1/72 inch).
    [[nodiscard]] double Pt(double points) const { return points * perPoint; }
};

// Sets `writer` to A4 portrait with no margins of its own, and returns the page's geometry
// with margins of 14 mm.
[[nodiscard]] PageGeometry PrepareA4(QPdfWriter& writer);

class PageFlow {
public:
    // `painter` null: pages are only counted. `pages`: the count a first flow found (0 when
    // still counting), which the feet then show.
    PageFlow(QPdfWriter& writer, QPainter* painter, const PageGeometry& geometry, int pages);

    [[nodiscard]] const PageGeometry& Geometry() const { return geometry_; }
    [[nodiscard]] QPaintDevice* Device() const { return &writer_; }
    // Null while only counting.
    [[nodiscard]] QPainter* Painter() const { return painter_; }

    [[nodiscard]] double Room() const { return geometry_.bottom - y_; }
    [[nodiscard]] double PageHeight() const { return geometry_.bottom - geometry_.top; }
    [[nodiscard]] bool AtTop() const { return y_ <= geometry_.top; }
    // The page the flow is on, from 1.
    [[nodiscard]] int Page() const { return page_; }

    // Where a block `height` tall goes: here when it fits (or the page is still empty, for a
    // block taller than any page), else at the top of a new page. The flow moves past it.
    [[nodiscard]] double Place(double height);

    // Leaves room `height` below the last block, when the page has it.
    void Skip(double height);

    void NewPage();

    // Puts the page number on the last page; returns the number of pages.
    int Finish();

private:
    void DrawFoot();

    QPdfWriter& writer_;
    QPainter* painter_;
    PageGeometry geometry_;
    int pages_;
    int page_ = 1;
    double y_;
};

} // namespace tavrel::outputs_qt
