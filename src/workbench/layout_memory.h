// Remembers, per table layout (LayoutKey), the reading a user chose for it, so that the next
// table written the same way opens with the same columns. Kept in the application's settings.
#pragma once

#include "measured_form.h"

#include <QSettings>

#include <optional>
#include <string>

namespace tavrel::workbench {

class LayoutMemory {
public:
    // `settings`: the application's own, or a file of a test's; it must outlive the memory.
    explicit LayoutMemory(QSettings& settings) : settings_(settings) {}

    // The reading remembered for `layoutKey`, if there is one.
    [[nodiscard]] std::optional<TableReading> Recall(const std::string& layoutKey) const;

    // Keeps `reading` for `layoutKey`, in place of any before, without what belongs to one
    // file only: the rows it leaves out by number, and a text's decimal comma, which is found
    // anew in each file.
    void Remember(const std::string& layoutKey, const TableReading& reading);

private:
    QSettings& settings_;
};

} // namespace tavrel::workbench
