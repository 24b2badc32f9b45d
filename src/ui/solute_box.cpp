#include "solute_box.h"

#include <QVariant>

namespace tavrel::ui {

void AttachSolutes(QComboBox& box)
{
    for (int i = 0; i < box.count(); ++i) {
        if (const auto solute = tavrel::SoluteNamed(box.itemText(i).toStdString())) {
            box.setItemData(i, QVariant::fromValue(*solute));
        }
    }
}

std::optional<tavrel::Solute> SelectedSolute(const QComboBox& box)
{
    // With no entry selected the data is an empty variant; only a solute counts, so an
    // entry given other data by mistake is no solute either.
    const QVariant data = box.currentData();
    if (data.metaType() != QMetaType::fromType<tavrel::Solute>()) {
        return std::nullopt;
    }
    return data.value<tavrel::Solute>();
}

} // namespace tavrel::ui
