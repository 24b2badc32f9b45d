// The dialog in which a researcher says how a lab's table is to be read: a preview of its
// first rows, how it is written (delimiter, decimal comma, header, a workbook's sheet) and
// which column holds what. OK only takes a choice the engine itself accepts.
#pragma once

#include "delimited_text.h"
#include "measured_form.h"
#include "table_layout.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace tavrel::workbench {

class ColumnMappingDialog final : public QDialog {
    Q_OBJECT

public:
    // `bytes` as opened or pasted, shown and checked under `name`; `remembered`: a reading to
    // start from (one remembered for this layout, or a specimen's own), otherwise the
    // columns are guessed; `declared`: how the text is known to be written (a paste's tab).
    ColumnMappingDialog(std::string bytes, std::string name,
                        const std::optional<TableReading>& remembered = std::nullopt,
                        const DelimitedTextFormat& declared = {}, QWidget* parent = nullptr);

    // The reading chosen, everything found declared, columns named by header text where it
    // names them alone and by position otherwise. What OK accepted, once it has.
    [[nodiscard]] TableReading Reading() const;

    // The layout of the table as it was opened, all detected: the key to remember the
    // reading under (LayoutMemory). Empty when the source could not be read as a table.
    [[nodiscard]] const std::string& OpenedLayoutKey() const { return openedKey_; }

    // The engine's refusal of the present choice; empty when it accepts it.
    [[nodiscard]] const QString& Refusal() const { return refusal_; }

    // Closes the dialog only on a choice the engine accepts; otherwise shows why, and stays.
    void accept() override;

private:
    enum class Columns { Guess, Keep };

    [[nodiscard]] std::array<QComboBox*, 7> RoleBoxes() const;
    void BuildControls();
    void ConnectControls();
    void Start(const std::optional<TableReading>& remembered);
    // Reads the table again as the controls say, then guesses the columns or keeps them.
    void Reread(const TableReading& format, Columns columns);
    [[nodiscard]] TableReading FormatChosen() const;
    [[nodiscard]] std::optional<DeclaredEncoding> EncodingChosen() const;
    void ShowFormat();
    void FillColumnBoxes();
    void SelectColumns(const TableReading& reading);
    void SelectUnit(DepthUnit unit);
    [[nodiscard]] std::vector<int> ChosenIndices() const;
    void SelectIndices(const std::vector<int>& indices);
    void ShowPreview();
    void Check();
    void ShowDepthWarning();

    std::string bytes_;
    std::string name_;
    DelimitedTextFormat declared_;
    bool workbook_ = false;
    std::optional<TableLayout> layout_; // none: the source cannot be read as the controls say
    std::vector<std::size_t> excludeRows_;
    std::string openedKey_;
    QString readFault_; // why the source could not be read, when it could not
    QString refusal_;

    QComboBox* delimiter_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QCheckBox* decimalComma_ = nullptr;
    QCheckBox* header_ = nullptr;
    QSpinBox* headerRow_ = nullptr; // 0: the header, if any, is the first row
    QLabel* sheetLabel_ = nullptr;
    QComboBox* sheet_ = nullptr;
    QTableView* preview_ = nullptr;
    QStandardItemModel* previewModel_ = nullptr;
    QComboBox* value_ = nullptr;
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QComboBox* depth_ = nullptr;
    QComboBox* thickness_ = nullptr;
    QComboBox* uncertainty_ = nullptr;
    QComboBox* exclude_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* depthWarning_ = nullptr; // columns headed as depths while equal slices are chosen
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace tavrel::workbench
