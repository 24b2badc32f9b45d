/*
 * Lets the user view and edit one specimen's conditions. Show copies a FitInputs into the
 * controls, and ReadInto copies the controls back over a FitInputs and reports the first fault it
 * meets. Connect turns the controls' own signals into one Edited signal, which showing_ holds back
 * while Show sets the fields, so that only the user's changes are announced. An empty number field
 * stands for "not given" in both directions: Show writes none as empty text, and ReadTypedNumber
 * turns empty text back into none.
 */
#include "conditions_form.h"

#include "combo_choice.h"

#include "fit_state.h"
#include "salt_coefficients.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace tavrel::workbench {

namespace {

// Writes the fewest digits that still read back as the same double, so that showing a number and
// reading it again does not change it. None becomes empty text.
QString ShortNumberText(std::optional<double> value)
{
    if (!value) {
        return {};
    }
    return QLocale().toString(*value, 'g', QLocale::FloatingPointShortest);
}

// The box has no parent yet. The constructor's form layout gives it one when its row is added.
QDoubleSpinBox* SpinBox(double low, double high, int decimals, const QString& suffix)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false); // one refit per finished number, not per keystroke
    return box;
}

} // namespace

// Empty or blank text is no fault but a value not given. A caller therefore checks `fault` first,
// and only then takes a missing value to mean an empty field.
TypedNumber ReadTypedNumber(const QString& text, const QString& field)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    // The user's locale goes first, so a text that both readings accept has the locale's meaning.
    // The point notation is tried only on what the locale refuses.
    if (!ok) {
        value = QLocale::c().toDouble(trimmed, &ok);
    }
    // QLocale also accepts words such as "inf" and "nan" as numbers, hence the test for a finite
    // value.
    if (!ok || !std::isfinite(value)) {
        return {.value = std::nullopt,
                .fault = ConditionsForm::tr("%1: \"%2\" is not a number").arg(field, trimmed)};
    }
    return {.value = value, .fault = {}};
}

ConditionsForm::ConditionsForm(QWidget* parent)
    : QWidget(parent), name_(new QLineEdit),
      hours_(SpinBox(0.001, kLongestElapsedHours, 3, tr(" h"))),
      temperature_(SpinBox(kMinTemperature, kMaxTemperature, 2, tr(" °C"))), salt_(new QComboBox),
      direction_(new QComboBox), high_(new QLineEdit), fitHigh_(new QCheckBox(tr("fit"))),
      low_(new QLineEdit), fitLow_(new QCheckBox(tr("fit"))), uncertainty_(new QLineEdit),
      length_(new QLineEdit), stepAt_(new QLineEdit)
{
    // An item's value is its place in kSaltNames cast to Salt, so the names must stand in the
    // order of the enumerators.
    for (std::size_t i = 0; i < kSaltNames.size(); ++i) {
        const std::string_view name = kSaltNames.at(i);
        AddChoice(*salt_, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                  static_cast<Salt>(i));
    }
    // The item's value is FitInputs::descending itself: false for the rising profile, true for the
    // falling one.
    AddChoice(*direction_, tr("salt in the second half (rising profile)"), false);
    AddChoice(*direction_, tr("salt in the first half (falling profile)"), true);

    name_->setToolTip(tr("The name the specimen is shown and reported under"));
    hours_->setToolTip(tr("How long the two halves were in contact"));
    temperature_->setToolTip(
        tr("The temperature of the experiment; the free-solution coefficient is carried to it"));
    salt_->setToolTip(tr("The salt that diffused: its free-solution coefficient at 25 °C"));
    direction_->setToolTip(tr("Which half of the specimen held the salt at the start"));
    high_->setToolTip(tr("The concentration the salty half started at, in the data's unit; "
                         "empty with an empty low level: values on the 0-to-1 scale"));
    low_->setToolTip(tr("The concentration the other half started at, in the data's unit"));
    fitHigh_->setToolTip(tr("Fit the high level along with the factor"));
    fitLow_->setToolTip(tr("Fit the low level along with the factor"));
    uncertainty_->setToolTip(tr("The standard uncertainty of every value, in the data's unit; "
                                "empty: estimated from the scatter about the fit"));
    length_->setToolTip(tr("The specimen's length in the table's depth unit; empty: to the "
                           "last slice's far face"));
    stepAt_->setToolTip(tr("Where the two halves met, in the table's depth unit; empty: in "
                           "the middle"));

    // Named for the tests and for scripts that drive the window.
    name_->setObjectName(QStringLiteral("name"));
    hours_->setObjectName(QStringLiteral("hours"));
    temperature_->setObjectName(QStringLiteral("temperature"));
    salt_->setObjectName(QStringLiteral("salt"));
    direction_->setObjectName(QStringLiteral("direction"));
    high_->setObjectName(QStringLiteral("high"));
    fitHigh_->setObjectName(QStringLiteral("fitHigh"));
    low_->setObjectName(QStringLiteral("low"));
    fitLow_->setObjectName(QStringLiteral("fitLow"));
    uncertainty_->setObjectName(QStringLiteral("uncertainty"));
    length_->setObjectName(QStringLiteral("specimenLength"));
    stepAt_->setObjectName(QStringLiteral("stepAt"));

    // Being set on this widget, the layout makes it the parent of every control added below,
    // including those in the nested level rows.
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Name:"), name_);
    form->addRow(tr("&Time:"), hours_);
    form->addRow(tr("Te&mperature:"), temperature_);
    form->addRow(tr("&Salt:"), salt_);
    form->addRow(tr("&Direction:"), direction_);
    const auto levelRow = [form](const QString& label, QLineEdit* level, QCheckBox* fit) {
        auto* row = new QHBoxLayout;
        row->addWidget(level, 1);
        row->addWidget(fit);
        auto* name = new QLabel(label);
        name->setBuddy(level); // a row of two widgets has no buddy of its own
        form->addRow(name, row);
    };
    levelRow(tr("Hi&gh level:"), high_, fitHigh_);
    levelRow(tr("&Low level:"), low_, fitLow_);
    form->addRow(tr("&Uncertainty:"), uncertainty_);
    form->addRow(tr("Spe&cimen length:"), length_);
    form->addRow(tr("Hal&ves meet at:"), stepAt_);
    Connect();
}

void ConditionsForm::Connect()
{
    // Setters called by Show emit the same change signals as the user's input does. Without this
    // test, one Show would ask for several refits, some of them on half-filled fields.
    const auto edited = [this] {
        if (!showing_) {
            emit Edited();
        }
    };
    for (QLineEdit* line : {name_, high_, low_, uncertainty_, length_, stepAt_}) {
        // editingFinished comes on Return and again when the focus leaves, changed or not. The
        // modified flag is set by typing and cleared by setText, so testing it and clearing it
        // reports each edit once.
        connect(line, &QLineEdit::editingFinished, this, [line, edited] {
            if (line->isModified()) {
                line->setModified(false);
                edited();
            }
        });
    }
    for (QDoubleSpinBox* box : {hours_, temperature_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, edited);
    }
    for (QComboBox* box : {salt_, direction_}) {
        connect(box, &QComboBox::currentIndexChanged, this, edited);
    }
    for (QCheckBox* box : {fitHigh_, fitLow_}) {
        connect(box, &QCheckBox::toggled, this, [this, edited] {
            // The level fields are brought up to date before Edited goes out, and also while Show
            // is running, when Edited is held back.
            EnableLevels();
            edited();
        });
    }
}

// A level that is fitted cannot be typed. Its text stays in the disabled field, so unticking the
// box makes the same number editable again.
void ConditionsForm::EnableLevels()
{
    high_->setEnabled(!fitHigh_->isChecked());
    low_->setEnabled(!fitLow_->isChecked());
}

// The two spin boxes clamp and round what they are given, so ReadInto can return a slightly
// different number: 1.2346 hours is shown, and read back, as 1.235.
void ConditionsForm::Show(const FitInputs& inputs)
{
    showing_ = true;
    name_->setText(QString::fromStdString(inputs.file));
    hours_->setValue(inputs.hours);
    temperature_->setValue(inputs.temperature);
    // otherSalt, when set, takes precedence over solute. If neither leads to a salt, the box keeps
    // its present choice.
    const std::optional<Salt> salt =
        inputs.otherSalt ? inputs.otherSalt : SaltNamed(SoluteName(inputs.solute));
    if (salt) {
        ChooseValue(*salt_, *salt);
    }
    ChooseValue(*direction_, inputs.descending);
    const MeasuredForm& measured = inputs.measured;
    // Without levels both fields are left empty, which ReadFields takes back as values on the
    // 0-to-1 scale.
    const auto level = [&](bool high) -> std::optional<double> {
        if (!measured.levels) {
            return std::nullopt;
        }
        return high ? measured.levels->high : measured.levels->low;
    };
    // For a fitted level the stored number is only a start for the search, so the field is shown
    // empty.
    high_->setText(measured.fitted.high ? QString() : ShortNumberText(level(true)));
    low_->setText(measured.fitted.low ? QString() : ShortNumberText(level(false)));
    fitHigh_->setChecked(measured.fitted.high);
    fitLow_->setChecked(measured.fitted.low);
    uncertainty_->setText(ShortNumberText(measured.uncertainty));
    length_->setText(ShortNumberText(measured.specimenLength));
    stepAt_->setText(ShortNumberText(measured.stepAt));
    EnableLevels();
    showing_ = false;
}

// Fields are written as they are read, so on a fault `inputs` may hold some new values and some
// old ones. ReadInto works on its own copy, and its result is to be used only when the fault is
// empty.
QString ConditionsForm::ReadFields(FitInputs& inputs) const
{
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        return tr("Name: a specimen needs a name");
    }
    inputs.file = name.toStdString();
    inputs.hours = hours_->value();
    inputs.temperature = temperature_->value();
    const std::optional<Salt> salt = ChosenValue<Salt>(*salt_);
    if (salt) {
        // A salt that has a Solute is stored as one, and otherSalt must then be cleared, since
        // Show would prefer a stale one. For other salts, solute keeps its old value and otherSalt
        // overrides it.
        if (const std::optional<Solute> solute = WindowSolute(*salt)) {
            inputs.solute = *solute;
            inputs.otherSalt.reset();
        } else {
            inputs.otherSalt = salt;
        }
    }
    inputs.descending = ChosenValue<bool>(*direction_).value_or(false);

    const TypedNumber high = ReadTypedNumber(high_->text(), tr("High level"));
    const TypedNumber low = ReadTypedNumber(low_->text(), tr("Low level"));
    const TypedNumber uncertainty = ReadTypedNumber(uncertainty_->text(), tr("Uncertainty"));
    const TypedNumber length = ReadTypedNumber(length_->text(), tr("Specimen length"));
    const TypedNumber stepAt = ReadTypedNumber(stepAt_->text(), tr("Halves meet at"));
    // The numbers are checked in the order of the form, so the message names the topmost one that
    // cannot be read.
    for (const TypedNumber* number : {&high, &low, &uncertainty, &length, &stepAt}) {
        if (!number->fault.isEmpty()) {
            return number->fault;
        }
    }
    MeasuredForm& measured = inputs.measured;
    measured.fitted = {.high = fitHigh_->isChecked(), .low = fitLow_->isChecked()};
    // A level counts as given when it is fitted or typed. High "35" with low empty and unticked is
    // refused; high ticked with low "0" is accepted.
    const bool highGiven = measured.fitted.high || high.value;
    const bool lowGiven = measured.fitted.low || low.value;
    if (highGiven != lowGiven) {
        return tr("Levels: give both levels (or fit them), or neither for values on "
                  "the 0-to-1 scale");
    }
    // The defaults apply only to a fitted level with an empty field: high ticked and empty with
    // low "0.2" gives 1.0 and 0.2.
    if (highGiven) {
        // A fitted level is not read; its starting value is the search's business.
        measured.levels =
            ConcentrationLevels{.high = high.value.value_or(1.0), .low = low.value.value_or(0.0)};
    } else {
        measured.levels.reset();
    }
    // Tested before it is stored, so a zero or negative uncertainty never reaches `inputs`. An
    // empty field passes as none.
    if (uncertainty.value && !(*uncertainty.value > 0)) {
        return tr("Uncertainty: must be above zero, or empty");
    }
    measured.uncertainty = uncertainty.value;
    measured.specimenLength = length.value;
    measured.stepAt = stepAt.value;
    return {};
}

ConditionsForm::Read ConditionsForm::ReadInto(FitInputs inputs) const
{
    // Read in a statement of its own. Inside the braces below, `inputs` would be moved away before
    // ReadFields could fill it, as initialisers run from left to right.
    QString fault = ReadFields(inputs);
    return {.inputs = std::move(inputs), .fault = std::move(fault)};
}

} // namespace tavrel::workbench
