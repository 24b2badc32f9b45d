#include "float_spin_edit.h"

#include <cmath>

namespace tavrel::ui {

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    // Leaving the box with an unfinished entry puts back the value in force.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State TFloatSpinEdit::validate(QString& text, int& position) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, position);
    if (state != QValidator::Invalid) {
        return state;
    }
    // The base refuses a number beyond the range outright; show the limit instead, so what
    // the box shows is what it holds.
    QString number = text;
    number.remove(locale().groupSeparator());
    bool ok = false;
    const double typed = locale().toDouble(number.trimmed(), &ok);
    if (!ok || !std::isfinite(typed) || (typed >= minimum() && typed <= maximum())) {
        return QValidator::Invalid;
    }
    text = textFromValue(typed > maximum() ? maximum() : minimum());
    position = static_cast<int>(text.size());
    return QValidator::Acceptable;
}

} // namespace tavrel::ui
