#include "window_placement.h"

#include <algorithm>

namespace tavrel::ui {

QPoint CentredClientOrigin(QSize virtualDesktop, QSize clientArea)
{
    return {std::max(0, (virtualDesktop.width() - clientArea.width()) / 2),
            std::max(0, (virtualDesktop.height() - clientArea.height()) / 2)};
}

} // namespace tavrel::ui
