// The solute box's entries carry the solute they name, so that a fit reads the solute of
// the selected entry rather than the entry's place in the list.
#pragma once

#include "fit_state.h"

#include <QComboBox>

#include <optional>

namespace tavrel::ui {

// Gives every entry whose text is a solute's name that solute as its data; other entries
// are left without one.
void AttachSolutes(QComboBox& box);

// The solute of the selected entry; nothing when no entry is selected or the selected one
// carries no solute.
[[nodiscard]] std::optional<tavrel::Solute> SelectedSolute(const QComboBox& box);

} // namespace tavrel::ui
