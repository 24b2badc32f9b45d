#include "column_mapping_dialog.h"

#include "column_guess.h"
#include "column_roles.h"
#include "table_cells.h"
#include "table_columns.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

namespace tavrel::workbench {
namespace {

// A lab's profile has tens of rows: the preview shows them all but for a table far beyond.
constexpr std::size_t kPreviewRows = 60;

// The request's slot of each role box, in the order of RoleBoxes().
constexpr std::array<std::optional<ColumnName> TableColumns::*, 7> kRoleSlots{
    &TableColumns::value,  &TableColumns::from,      &TableColumns::to,
    &TableColumns::depth,  &TableColumns::thickness, &TableColumns::uncertainty,
    &TableColumns::exclude};

enum RoleIndex : std::size_t { kValue, kFrom, kTo, kDepth, kThickness, kUncertainty, kExclude };

// The preview's colour for a column of each role: the values, the depths, the uncertainties
// and the column that leaves rows out, each told apart at a glance.
QColor RoleColour(std::size_t role)
{
    switch (role) {
    case kValue:
        return {0xc8, 0xe6, 0xc0};
    case kUncertainty:
        return {0xfb, 0xe3, 0xbd};
    case kExclude:
        return {0xdd, 0xdd, 0xdd};
    default:
        return {0xc6, 0xdb, 0xef};
    }
}

QString RoleName(std::size_t role)
{
    switch (role) {
    case kValue:
        return ColumnMappingDialog::tr("values");
    case kFrom:
        return ColumnMappingDialog::tr("from");
    case kTo:
        return ColumnMappingDialog::tr("to");
    case kDepth:
        return ColumnMappingDialog::tr("depth");
    case kThickness:
        return ColumnMappingDialog::tr("thickness");
    case kUncertainty:
        return ColumnMappingDialog::tr("uncertainty");
    default:
        return ColumnMappingDialog::tr("leaves rows out");
    }
}

QString ColumnText(const TableLayout& layout, std::size_t column)
{
    if (column < layout.headers.size() && !layout.headers[column].empty()) {
        return ColumnMappingDialog::tr("%1: %2")
            .arg(column + 1)
            .arg(QString::fromStdString(layout.headers[column]));
    }
    return ColumnMappingDialog::tr("Column %1").arg(column + 1);
}

QComboBox* AddBox(QFormLayout& form, const QString& label, const QString& tip, const char* name)
{
    auto* box = new QComboBox(form.parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    auto* caption = new QLabel(label, form.parentWidget());
    caption->setBuddy(box);
    form.addRow(caption, box);
    return box;
}

// The engine names the cell; the cure is worded as this dialog's own check box.
QString MessageOf(const std::exception& error)
{
    QString message = QString::fromStdString(error.what());
    const auto* decimalMark = dynamic_cast<const DecimalMarkError*>(&error);
    if (decimalMark == nullptr) {
        return message;
    }
    switch (decimalMark->WhichCure()) {
    case DecimalMarkError::Cure::GiveDecimalComma:
        return ColumnMappingDialog::tr("%1: for a decimal comma, tick “Decimal comma”")
            .arg(message);
    case DecimalMarkError::Cure::DropDecimalComma:
        break;
    }
    return ColumnMappingDialog::tr(
               "%1, or clear “Decimal comma” if the file writes a decimal point")
        .arg(message);
}

} // namespace

ColumnMappingDialog::ColumnMappingDialog(std::string bytes, std::string name,
                                         const std::optional<TableReading>& remembered,
                                         const DelimitedTextFormat& declared, QWidget* parent)
    : QDialog(parent), bytes_(std::move(bytes)), name_(std::move(name)), declared_(declared),
      workbook_(LooksLikeWorkbook(bytes_))
{
    setWindowTitle(tr("Columns of %1").arg(QString::fromStdString(name_)));
    BuildControls();
    Start(remembered);
    ConnectControls();
}

std::array<QComboBox*, 7> ColumnMappingDialog::RoleBoxes() const
{
    return {value_, from_, to_, depth_, thickness_, uncertainty_, exclude_};
}

void ColumnMappingDialog::BuildControls()
{
    auto* format = new QGroupBox(tr("How the table is written"), this);
    auto* formatForm = new QFormLayout(format);
    delimiter_ = AddBox(*formatForm, tr("&Delimiter:"),
                        tr("The character between a row's cells. Found from the text; change it "
                           "when the columns come out wrong."),
                        "delimiterBox");
    delimiter_->addItem(tr("Comma"), int{','});
    delimiter_->addItem(tr("Semicolon"), int{';'});
    delimiter_->addItem(tr("Tab"), int{'\t'});
    encoding_ = AddBox(*formatForm, tr("&Encoding:"),
                       tr("How the text's characters are written. Found from the text: UTF-16 by "
                          "its byte-order mark, UTF-8 where it is valid UTF-8, else "
                          "Windows-1252; change it when the headers come out garbled."),
                       "encodingBox");
    encoding_->addItem(tr("Found from the text"), -1);
    for (const DeclaredEncoding encoding : kDeclaredEncodings) {
        encoding_->addItem(QString::fromStdString(EncodingName(encoding)),
                           static_cast<int>(encoding));
    }
    decimalComma_ = new QCheckBox(tr("Deci&mal comma (0,81)"), format);
    decimalComma_->setObjectName(QStringLiteral("decimalCommaBox"));
    decimalComma_->setToolTip(tr("Numbers are written with a decimal comma. Found from the text "
                                 "where no comma separates the cells; where one does, tick it "
                                 "for numbers quoted as \"0,81\"."));
    formatForm->addRow(decimalComma_);
    header_ = new QCheckBox(tr("First row is a &header"), format);
    header_->setObjectName(QStringLiteral("headerBox"));
    header_->setToolTip(tr("The first row names the columns rather than holding values. Found "
                           "from its cells: a header has a cell that is not a number."));
    headerRow_ = new QSpinBox(format);
    headerRow_->setObjectName(QStringLiteral("headerRowBox"));
    // Row numbers as the file or sheet counts them; a sheet has at most 1048576 rows.
    headerRow_->setRange(0, 1048576);
    headerRow_->setSpecialValueText(tr("first row"));
    // The table is read again once the number is complete, not at each digit typed.
    headerRow_->setKeyboardTracking(false);
    headerRow_->setToolTip(tr("The row that names the columns, as the file or sheet numbers it, "
                              "for a table under a title, a date or units: the rows above it "
                              "are not read."));
    auto* headerLine = new QHBoxLayout;
    headerLine->addWidget(header_);
    headerLine->addStretch(1);
    auto* headerRowLabel = new QLabel(tr("Header ro&w:"), format);
    headerRowLabel->setBuddy(headerRow_);
    headerLine->addWidget(headerRowLabel);
    headerLine->addWidget(headerRow_);
    formatForm->addRow(headerLine);
    sheet_ = AddBox(*formatForm, tr("&Sheet:"),
                    tr("The workbook's sheet that holds the profile, as on its tab."), "sheetBox");
    sheetLabel_ = qobject_cast<QLabel*>(formatForm->labelForField(sheet_));

    auto* previewLabel = new QLabel(
        tr("P&review: the first rows, each with its number in the file; the columns chosen "
           "below are coloured."),
        this);
    previewLabel->setWordWrap(true);
    preview_ = new QTableView(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setToolTip(tr("The table as it is read. Rows shown grey are left out."));
    previewModel_ = new QStandardItemModel(this);
    preview_->setModel(previewModel_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setTabKeyNavigation(false);
    previewLabel->setBuddy(preview_);

    auto* columns = new QGroupBox(tr("Which column holds what"), this);
    auto* columnsRow = new QHBoxLayout(columns);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columnsRow->addLayout(left);
    columnsRow->addLayout(right);
    value_ = AddBox(*left, tr("&Values:"),
                    tr("The measured values. None: the one column, among those not chosen below, "
                       "that holds only numbers."),
                    "valueColumnBox");
    from_ = AddBox(*left, tr("&From:"), tr("Each slice's near face, from depth 0; with To."),
                   "fromColumnBox");
    to_ = AddBox(*left, tr("&To:"), tr("Each slice's far face; with From."), "toColumnBox");
    depth_ = AddBox(*left, tr("De&pth:"), tr("Each slice's midpoint; with Thickness."),
                    "depthColumnBox");
    thickness_ = AddBox(*right, tr("Thic&kness:"),
                        tr("Each slice's thickness: with Depth, or alone for layers stacked from "
                           "depth 0."),
                        "thicknessColumnBox");
    uncertainty_ = AddBox(*right, tr("&Uncertainty:"),
                          tr("Each value's standard uncertainty, in the values' unit: the fit "
                             "weighs each value by it."),
                          "uncertaintyColumnBox");
    exclude_ = AddBox(*right, tr("&Leave out rows marked in:"),
                      tr("A row with anything in this column, such as a remark, is left out."),
                      "excludeColumnBox");
    unit_ = AddBox(*right, tr("Depth u&nit:"), tr("The unit the depth columns are written in."),
                   "depthUnitBox");
    unit_->addItem(tr("mm"), static_cast<int>(DepthUnit::Millimetre));
    unit_->addItem(tr("cm"), static_cast<int>(DepthUnit::Centimetre));
    unit_->addItem(tr("µm"), static_cast<int>(DepthUnit::Micrometre));

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    depthWarning_ = new QLabel(this);
    depthWarning_->setObjectName(QStringLiteral("depthWarning"));
    depthWarning_->setWordWrap(true);
    depthWarning_->setStyleSheet(QStringLiteral("QLabel { color: #a05a00; }"));
    depthWarning_->hide();

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Named here, since not every platform's names carry a mnemonic.
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    buttons_->button(QDialogButtonBox::Ok)
        ->setToolTip(tr("Read the table with these columns, once they are checked."));
    buttons_->button(QDialogButtonBox::Cancel)->setToolTip(tr("Close without reading the table."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addWidget(previewLabel);
    layout->addWidget(preview_, 1);
    layout->addWidget(columns);
    layout->addWidget(message_);
    layout->addWidget(depthWarning_);
    layout->addWidget(buttons_);

    QWidget* previous = delimiter_;
    for (QWidget* next : std::initializer_list<QWidget*>{
             encoding_, decimalComma_, header_, headerRow_, sheet_, preview_, value_, from_, to_,
             depth_, thickness_, uncertainty_, exclude_, unit_, buttons_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    resize(780, 600);
}

void ColumnMappingDialog::ConnectControls()
{
    connect(delimiter_, &QComboBox::currentIndexChanged, this, [this] {
        // Another delimiter makes other cells: find the decimal comma and header anew.
        TableReading format;
        format.text.delimiter = static_cast<char>(delimiter_->currentData().toInt());
        format.text.encoding = EncodingChosen();
        Reread(format, Columns::Guess);
    });
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
        // Other characters make other cells, headers among them: find the rest anew.
        TableReading format;
        format.text.encoding = EncodingChosen();
        Reread(format, Columns::Guess);
    });
    connect(sheet_, &QComboBox::currentIndexChanged, this, [this] {
        TableReading format;
        format.sheet = sheet_->currentText().toStdString();
        Reread(format, Columns::Guess);
    });
    connect(decimalComma_, &QCheckBox::toggled, this,
            [this] { Reread(FormatChosen(), Columns::Keep); });
    connect(header_, &QCheckBox::toggled, this, [this] { Reread(FormatChosen(), Columns::Keep); });
    // Another header row brings other header texts: the columns are guessed from them anew.
    connect(headerRow_, &QSpinBox::valueChanged, this,
            [this] { Reread(FormatChosen(), Columns::Guess); });
    for (QComboBox* box : RoleBoxes()) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            ShowPreview();
            Check();
        });
    }
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] { Check(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &ColumnMappingDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &ColumnMappingDialog::reject);
}

void ColumnMappingDialog::Start(const std::optional<TableReading>& remembered)
{
    TableReading detected;
    detected.text = declared_;
    try {
        layout_ = ReadTableLayout(bytes_, name_, detected);
        openedKey_ = LayoutKey(*layout_);
    } catch (const std::exception& error) {
        readFault_ = MessageOf(error);
    }
    std::optional<TableReading> start;
    if (remembered && layout_) {
        TableReading format = *remembered;
        format.text.delimiter = format.text.delimiter ? format.text.delimiter : declared_.delimiter;
        try {
            // A reading that no longer fits this source (a sheet it lacks) gives way to a guess.
            layout_ = ReadTableLayout(bytes_, name_, format);
            start = remembered;
            excludeRows_ = remembered->request.excludeRows;
        } catch (const std::exception&) {
            layout_ = ReadTableLayout(bytes_, name_, detected);
        }
    }
    if (!start && layout_) {
        start = GuessedReading(*layout_);
    }
    ShowFormat();
    FillColumnBoxes();
    if (start) {
        SelectColumns(*start);
        SelectUnit(start->request.depthUnit);
    }
    ShowPreview();
    Check();
}

void ColumnMappingDialog::Reread(const TableReading& format, Columns columns)
{
    const std::vector<int> kept = ChosenIndices();
    try {
        layout_ = ReadTableLayout(bytes_, name_, format);
        readFault_.clear();
    } catch (const std::exception& error) {
        layout_.reset();
        readFault_ = MessageOf(error);
    }
    ShowFormat();
    FillColumnBoxes();
    if (layout_ && columns == Columns::Guess) {
        const TableReading guessed = GuessedReading(*layout_);
        SelectColumns(guessed);
        SelectUnit(guessed.request.depthUnit);
    } else {
        SelectIndices(kept);
    }
    ShowPreview();
    Check();
}

TableReading ColumnMappingDialog::FormatChosen() const
{
    TableReading format;
    format.request.header = header_->isChecked();
    if (headerRow_->value() > 0) {
        format.request.headerRow = static_cast<std::size_t>(headerRow_->value());
    }
    if (workbook_) {
        if (sheet_->currentIndex() >= 0) {
            format.sheet = sheet_->currentText().toStdString();
        }
        return format;
    }
    format.text.delimiter = static_cast<char>(delimiter_->currentData().toInt());
    // A box disabled says nothing: beside a comma delimiter there is no decimal comma anyway,
    // and after a read that failed (a header row beyond the table) it is found again.
    if (decimalComma_->isEnabled()) {
        format.text.decimalComma = decimalComma_->isChecked();
    }
    format.text.encoding = EncodingChosen();
    return format;
}

std::optional<DeclaredEncoding> ColumnMappingDialog::EncodingChosen() const
{
    const int chosen = encoding_->currentData().toInt();
    if (chosen < 0) {
        return std::nullopt;
    }
    return static_cast<DeclaredEncoding>(chosen);
}

void ColumnMappingDialog::ShowFormat()
{
    const QSignalBlocker delimiterBlock(delimiter_);
    const QSignalBlocker encodingBlock(encoding_);
    const QSignalBlocker decimalBlock(decimalComma_);
    const QSignalBlocker headerBlock(header_);
    const QSignalBlocker headerRowBlock(headerRow_);
    const QSignalBlocker sheetBlock(sheet_);
    sheetLabel_->setVisible(workbook_);
    sheet_->setVisible(workbook_);
    delimiter_->setEnabled(!workbook_);
    encoding_->setEnabled(!workbook_);
    if (!layout_) {
        // Nothing read: the controls keep what was asked, for the user to change it.
        header_->setEnabled(false);
        decimalComma_->setEnabled(false);
        sheet_->setEnabled(sheet_->count() > 1);
        return;
    }
    // A header row declared is a header: the box shows it and waits until it is cleared.
    header_->setEnabled(!layout_->headerRow);
    header_->setChecked(layout_->header);
    headerRow_->setValue(
        static_cast<int>(std::min<std::size_t>(layout_->headerRow.value_or(0), 1048576)));
    if (workbook_) {
        decimalComma_->setEnabled(false);
        decimalComma_->setChecked(false);
        sheet_->clear();
        for (const std::string& sheet : layout_->sheets) {
            sheet_->addItem(QString::fromStdString(sheet));
        }
        sheet_->setCurrentIndex(sheet_->findText(QString::fromStdString(layout_->table.sheet)));
        sheet_->setEnabled(sheet_->count() > 1);
        return;
    }
    delimiter_->setCurrentIndex(delimiter_->findData(int{layout_->delimiter}));
    encoding_->setCurrentIndex(
        encoding_->findData(layout_->encoding ? static_cast<int>(*layout_->encoding) : -1));
    // Under a comma delimiter only quoted numbers can hold a decimal comma, so it is never
    // found there, but the user may still declare it.
    decimalComma_->setEnabled(true);
    decimalComma_->setChecked(layout_->decimalComma);
}

void ColumnMappingDialog::FillColumnBoxes()
{
    for (QComboBox* box : RoleBoxes()) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(tr("(none)"), -1);
        for (std::size_t column = 0; layout_ && column < layout_->columns; ++column) {
            box->addItem(ColumnText(*layout_, column), static_cast<int>(column));
        }
        box->setEnabled(layout_.has_value());
    }
}

void ColumnMappingDialog::SelectColumns(const TableReading& reading)
{
    std::vector<int> indices;
    for (const auto slot : kRoleSlots) {
        const std::optional<ColumnName>& name = reading.request.columns.*slot;
        const std::optional<std::size_t> column =
            name && layout_ ? ColumnNamed(*layout_, *name) : std::nullopt;
        indices.push_back(column ? static_cast<int>(*column) : -1);
    }
    SelectIndices(indices);
}

void ColumnMappingDialog::SelectUnit(DepthUnit unit)
{
    const QSignalBlocker block(unit_);
    unit_->setCurrentIndex(unit_->findData(static_cast<int>(unit)));
}

std::vector<int> ColumnMappingDialog::ChosenIndices() const
{
    std::vector<int> indices;
    for (const QComboBox* box : RoleBoxes()) {
        indices.push_back(box->currentIndex() > 0 ? box->currentData().toInt() : -1);
    }
    return indices;
}

void ColumnMappingDialog::SelectIndices(const std::vector<int>& indices)
{
    const std::array<QComboBox*, 7> boxes = RoleBoxes();
    for (std::size_t role = 0; role < boxes.size(); ++role) {
        const QSignalBlocker block(boxes.at(role));
        const int found = role < indices.size() ? boxes.at(role)->findData(indices[role]) : -1;
        boxes.at(role)->setCurrentIndex(std::max(found, 0));
    }
}

void ColumnMappingDialog::ShowPreview()
{
    previewModel_->clear();
    if (!layout_) {
        return;
    }
    const std::vector<int> chosen = ChosenIndices();
    const auto roleOf = [&chosen](std::size_t column) -> std::optional<std::size_t> {
        const auto found = std::find(chosen.begin(), chosen.end(), static_cast<int>(column));
        return found == chosen.end()
                   ? std::nullopt
                   : std::optional(static_cast<std::size_t>(found - chosen.begin()));
    };
    const std::set<std::size_t> leftOut(excludeRows_.begin(), excludeRows_.end());
    const std::vector<TableRow>& rows = layout_->table.rows;
    const std::size_t first = layout_->header ? 1 : 0;
    const std::size_t shown = std::min(rows.size() - std::min(first, rows.size()), kPreviewRows);
    previewModel_->setColumnCount(static_cast<int>(layout_->columns));
    previewModel_->setRowCount(static_cast<int>(shown));
    for (std::size_t column = 0; column < layout_->columns; ++column) {
        QString label = column < layout_->headers.size() && !layout_->headers[column].empty()
                            ? QString::fromStdString(layout_->headers[column])
                            : tr("Column %1").arg(column + 1);
        if (const auto role = roleOf(column)) {
            label += QStringLiteral("\n") + tr("(%1)").arg(RoleName(*role));
        }
        previewModel_->setHorizontalHeaderItem(static_cast<int>(column), new QStandardItem(label));
    }
    const int excludeColumn = chosen.at(kExclude);
    for (std::size_t at = 0; at < shown; ++at) {
        const TableRow& row = rows[first + at];
        const bool excluded =
            leftOut.contains(row.number) ||
            (excludeColumn >= 0 && !CellText(row, static_cast<std::size_t>(excludeColumn)).empty());
        previewModel_->setVerticalHeaderItem(static_cast<int>(at),
                                             new QStandardItem(QString::number(row.number)));
        for (std::size_t column = 0; column < layout_->columns; ++column) {
            auto* item = new QStandardItem(
                column < row.cells.size() ? QString::fromStdString(row.cells[column]) : QString());
            if (const auto role = roleOf(column)) {
                item->setBackground(RoleColour(*role));
            }
            if (excluded) {
                item->setForeground(QColor(Qt::gray));
            }
            previewModel_->setItem(static_cast<int>(at), static_cast<int>(column), item);
        }
    }
    preview_->resizeColumnsToContents();
}

TableReading ColumnMappingDialog::Reading() const
{
    TableReading reading = layout_ ? ReadingOfLayout(*layout_) : FormatChosen();
    reading.request.excludeRows = excludeRows_;
    reading.request.depthUnit = static_cast<DepthUnit>(unit_->currentData().toInt());
    const std::vector<int> chosen = ChosenIndices();
    for (std::size_t role = 0; role < kRoleSlots.size() && layout_; ++role) {
        if (chosen[role] >= 0) {
            reading.request.columns.*kRoleSlots.at(role) =
                NameOfColumn(*layout_, static_cast<std::size_t>(chosen[role]));
        }
    }
    return reading;
}

void ColumnMappingDialog::Check()
{
    QString summary;
    if (!layout_) {
        refusal_ = readFault_;
    } else {
        try {
            const TableProfile profile = ProfileOfReading(bytes_, name_, Reading());
            refusal_.clear();
            const auto values = static_cast<int>(profile.values.size());
            const auto leftOut = static_cast<int>(profile.places) - values;
            summary = leftOut > 0
                          ? tr("Values to fit: %1; rows left out: %2").arg(values).arg(leftOut)
                          : tr("Values to fit: %1").arg(values);
        } catch (const std::exception& error) {
            refusal_ = MessageOf(error);
        }
    }
    message_->setText(refusal_.isEmpty() ? summary : refusal_);
    message_->setStyleSheet(refusal_.isEmpty() ? QString()
                                               : QStringLiteral("QLabel { color: #b00020; }"));
    ShowDepthWarning();
}

// The engine fits equal slices when no depths are chosen; a table with columns headed as
// depths was most likely meant to give them, so the choice is questioned before OK.
void ColumnMappingDialog::ShowDepthWarning()
{
    const std::vector<int> chosen = ChosenIndices();
    std::vector<std::size_t> depths;
    if (layout_ && refusal_.isEmpty() && chosen.at(kFrom) < 0 && chosen.at(kDepth) < 0 &&
        chosen.at(kThickness) < 0) {
        std::vector<std::size_t> taken;
        for (const int column : {chosen.at(kValue), chosen.at(kExclude), chosen.at(kUncertainty)}) {
            if (column >= 0) {
                taken.push_back(static_cast<std::size_t>(column));
            }
        }
        depths = DepthLikeColumns(layout_->headers, NumericColumns(*layout_), taken);
    }
    QStringList names;
    for (const std::size_t column : depths) {
        names << QStringLiteral("\"%1\"").arg(QString::fromStdString(layout_->headers[column]));
    }
    depthWarning_->setText(
        names.isEmpty()
            ? QString()
            : tr("No depths are chosen, so the values will be fitted as equal slices; yet the "
                 "slices' depths seem to be given in %1. Choose them above if they are.")
                  .arg(names.join(QStringLiteral(", "))));
    depthWarning_->setVisible(!names.isEmpty());
}

void ColumnMappingDialog::accept()
{
    Check();
    if (refusal_.isEmpty()) {
        QDialog::accept();
    }
}

} // namespace tavrel::workbench
