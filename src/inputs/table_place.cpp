/*
 * Builds the phrase that says where in a table a message points, starting from FileAsRead so that
 * a guessed encoding shows beside the file name.
 */
#include "table_place.h"

#include "run_error.h"
#include "text_decoding.h"

namespace tavrel {

std::string TablePlace::At(std::string_view rows, std::string_view column) const
{
    std::string place = FileAsRead(fileName, guessedEncoding);
    if (!sheet.empty()) {
        place += ", sheet " + Quoted(sheet);
    }
    // Rows come before the column, and each part brings its own leading comma.
    for (const std::string_view part : {rows, column}) {
        if (!part.empty()) {
            place += ", ";
            place += part;
        }
    }
    return place;
}

std::string RowText(std::size_t row)
{
    return "row " + std::to_string(row);
}

std::string RowsText(std::size_t first, std::size_t second)
{
    return "rows " + std::to_string(first) + " and " + std::to_string(second);
}

} // namespace tavrel
