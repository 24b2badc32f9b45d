/*
 * Joins a file name and an optional sheet into one label, raw or through ShownName.
 */
#include "file_and_sheet_name.h"

#include "shown_name.h"

namespace tavrel::cli {

std::string SpecimenName(const std::string& file, const std::string& sheet)
{
    return sheet.empty() ? file : file + " [" + sheet + "]";
}

std::string ShownSpecimenName(const std::string& file, const std::string& sheet)
{
    // Each name is converted before joining, so the brackets themselves never pass through
    // ShownName.
    return sheet.empty() ? ShownName(file) : ShownName(file) + " [" + ShownName(sheet) + "]";
}

} // namespace tavrel::cli
