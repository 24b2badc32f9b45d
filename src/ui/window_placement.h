// Where the main window goes: its client area centred on the virtual desktop spanning all
// screens, never at negative coordinates.
#pragma once

#include <QPoint>
#include <QSize>

namespace tavrel::ui {

[[nodiscard]] QPoint CentredClientOrigin(QSize virtualDesktop, QSize clientArea);

} // namespace tavrel::ui
