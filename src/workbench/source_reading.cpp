/*
 * Decides how a source is to be read, asking the user only when it is not a plain profile. A table
 * is first read with just the declared text format fixed, so that its layout key can recall an
 * earlier choice for the dialog to offer.
 */
#include "source_reading.h"

#include "column_mapping_dialog.h"
#include "table_layout.h"

#include <exception>

namespace tavrel::workbench {

SourceReading AskSourceReading(const SourceData& source, const std::string& name,
                               const DelimitedTextFormat& declared, LayoutMemory& memory,
                               QWidget* parent)
{
    if (IsPlainProfile(source.bytes)) {
        return {ReadingAnswer::Plain, std::nullopt};
    }
    std::optional<TableReading> remembered;
    try {
        TableReading detected;
        detected.text = declared;
        remembered = memory.Recall(LayoutKey(ReadTableLayout(source.bytes, name, detected)));
    } catch (const std::exception&) {
        // A source that cannot be read has no layout to recall; the dialog says why.
    }
    ColumnMappingDialog dialog(source.bytes, name, remembered, declared, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return {ReadingAnswer::Cancelled, std::nullopt};
    }
    const TableReading reading = dialog.Reading();
    // Without a key the choice could not be found again, so it is returned but not stored.
    if (!dialog.OpenedLayoutKey().empty()) {
        memory.Remember(dialog.OpenedLayoutKey(), reading);
    }
    return {ReadingAnswer::Table, reading};
}

} // namespace tavrel::workbench
