// A combo box whose items carry the values they stand for, so that what the user picked is
// read from the item itself, never decoded from its place in the list or its (translated)
// text.
#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

#include <optional>

namespace tavrel::workbench {

template <typename Value> void AddChoice(QComboBox& box, const QString& text, Value value)
{
    box.addItem(text, QVariant(static_cast<int>(value)));
}

// The value of the item shown; none while no item is.
template <typename Value> [[nodiscard]] std::optional<Value> ChosenValue(const QComboBox& box)
{
    if (box.currentIndex() < 0) {
        return std::nullopt;
    }
    return static_cast<Value>(box.currentData().toInt());
}

template <typename Value> void ChooseValue(QComboBox& box, Value value)
{
    box.setCurrentIndex(box.findData(QVariant(static_cast<int>(value))));
}

} // namespace tavrel::workbench
