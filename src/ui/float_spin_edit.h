// A number box whose text always shows the value a fit will read: a typed number beyond
// the range is replaced at once by the nearest limit, and text that is no number is
// refused as it is typed (a partial entry such as "-" or "" reverts when editing ends).
#pragma once

#include <QDoubleSpinBox>

namespace tavrel::ui {

class TFloatSpinEdit : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
};

} // namespace tavrel::ui
