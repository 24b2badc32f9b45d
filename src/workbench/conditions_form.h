// The form of one specimen: its name and the conditions of its experiment, each in a field of
// its own. It reads into FitInputs and says, field by field, what it cannot read.
#pragma once

#include "fit_inputs.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace tavrel::workbench {

class ConditionsForm : public QWidget {
    Q_OBJECT

public:
    explicit ConditionsForm(QWidget* parent = nullptr);

    // Shows `inputs`, without telling Edited.
    void Show(const FitInputs& inputs);

    // `inputs` with the form's fields; the message naming the field that cannot be read
    // instead.
    struct Read {
        FitInputs inputs;
        QString fault; // empty: every field read
    };
    [[nodiscard]] Read ReadInto(FitInputs inputs) const;

signals:
    // A field was changed by the user.
    void Edited();

private:
    // Reads the fields into `inputs`; the fault of the first that cannot be read, if any.
    [[nodiscard]] QString ReadFields(FitInputs& inputs) const;
    void Connect();
    void EnableLevels();

    QLineEdit* name_;
    QDoubleSpinBox* hours_;
    QDoubleSpinBox* temperature_;
    QComboBox* salt_;
    QComboBox* direction_;
    QLineEdit* high_;
    QCheckBox* fitHigh_;
    QLineEdit* low_;
    QCheckBox* fitLow_;
    QLineEdit* uncertainty_;
    QLineEdit* length_;
    QLineEdit* stepAt_;
    bool showing_ = false;
};

// A number as the user typed it: in their own locale (a decimal comma where they use one) or
// with a point; none for an empty field; the fault names `field` otherwise.
struct TypedNumber {
    std::optional<double> value;
    QString fault;
};
[[nodiscard]] TypedNumber ReadTypedNumber(const QString& text, const QString& field);

} // namespace tavrel::workbench
