#include "plan_file.h"

#include "delimited_text.h"
#include "file_reader.h"
#include "fit_options.h"
#include "measured_loading.h"
#include "quoted_bytes.h"
#include "run_error.h"
#include "table_cells.h"
#include "utf8_path.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace tavrel::cli {

namespace {

constexpr std::string_view kFileColumn = "file";

// The long names of the fit's options, without their dashes: the columns a plan may have.
std::set<std::string> OptionColumns()
{
    CLI::App app;
    FitOptionTexts texts = DefaultTexts();
    AddFitOptions(app, texts);
    std::set<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.insert(name);
        }
    }
    names.erase("help");
    return names;
}

// `plan` is the plan's name as messages show it (FileAsRead).
std::string Place(const std::string& plan, std::size_t row, const std::string& column)
{
    return plan + ", row " + std::to_string(row) + ", column " + QuotedBytes(column) + ": ";
}

// The arguments a cell stands for: "--hours=48"; a range's two ends as two words.
std::vector<std::string> ArgumentsOf(const std::string& column, const std::string& cell)
{
    if (column == "range") {
        std::istringstream words(cell);
        std::vector<std::string> arguments{"--range"};
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        return arguments;
    }
    return {"--" + column + "=" + cell};
}

// Sets one option of `texts` from a cell, with the command line's own checks.
void ApplyCell(FitOptionTexts& texts, const std::string& column, const std::string& cell,
               const std::string& place)
{
    CLI::App app;
    AddFitOptions(app, texts);
    std::vector<std::string> arguments = ArgumentsOf(column, cell);
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        throw FitError(place + error.what());
    }
}

// The plan's file `name`, joined to the plan's folder, which must be a file. Windows names
// files in UTF-16, so there a name that is not UTF-8 text names no file.
std::string ExistingFile(const std::filesystem::path& folder, const std::string& name,
                         const std::string& place)
{
    try {
        std::string path = Utf8FromPath(folder / PathFromUtf8(name));
        std::error_code error;
        if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
            throw FitError(place + Quoted(path) + " is not a file");
        }
        return path;
    } catch (const std::filesystem::filesystem_error&) {
        throw FitError(place + QuotedBytes(name) + " is not a file name this system can use");
    }
}

std::string RowPlace(const std::string& plan, std::size_t row)
{
    return plan + ", row " + std::to_string(row);
}

// A header cell is named by its place, as its name is the text in question.
void RefuseNulBytes(const std::string& plan, const std::vector<TableRow>& rows)
{
    const std::vector<std::string>& header = rows.front().cells;
    RefuseNulCells(rows, [&](const TableRow& row, std::size_t c) {
        const std::string column = &row == &rows.front() || c >= header.size()
                                       ? std::to_string(c + 1)
                                       : QuotedBytes(header[c]);
        return RowPlace(plan, row.number) + ", column " + column;
    });
}

// Cells are matched to columns by place, so one cell too many (most often a value holding the
// delimiter, unquoted) moves the rest into the wrong columns, "group" among them.
void RefuseWideRow(const std::string& plan, const TableRow& row, std::size_t columns,
                   char delimiter)
{
    if (row.cells.size() > columns) {
        throw FitError(RowPlace(plan, row.number) + " has " + std::to_string(row.cells.size()) +
                       " cells where the header names " + std::to_string(columns) +
                       " columns; put a value that holds a " + DelimiterName(delimiter) +
                       " in double quotes");
    }
}

} // namespace

std::vector<FitInputs> ReadPlan(const std::string& planFile, const FitOptionTexts& defaults,
                                std::vector<std::string>* groups)
{
    LockedRead read;
    // The command line's encoding is the plan's too, as well as its specimens' default.
    const DelimitedText text = ReadDelimitedText(ReadWholeTable(read, planFile, "plan"),
                                                 {.delimiter = std::nullopt,
                                                  .decimalComma = std::nullopt,
                                                  .encoding = EncodingNamed(defaults.encoding)},
                                                 planFile);
    const std::vector<TableRow>& rows = text.table.rows;
    const std::string plan = FileAsRead(planFile, text.table.guessedEncoding);
    if (!rows.empty()) {
        RefuseNulBytes(plan, rows);
    }
    if (rows.size() < 2) {
        throw FitError(Quoted(planFile) + " lists no specimen: it needs a header row and a row "
                                          "per specimen");
    }
    const std::vector<std::string>& header = rows.front().cells;
    const std::set<std::string> known = OptionColumns();
    const auto file = std::find(header.begin(), header.end(), kFileColumn);
    if (file == header.end()) {
        throw FitError(Quoted(planFile) + " has no \"file\" column naming each specimen's file");
    }
    const auto group = std::find(header.begin(), header.end(), kGroupColumn);
    for (auto column = header.begin(); column != header.end(); ++column) {
        if (*column != kFileColumn && *column != kGroupColumn && !known.contains(*column)) {
            std::string message = RowPlace(plan, rows.front().number) + ": the column " +
                                  QuotedBytes(*column) +
                                  " is not an option; a plan's columns are " +
                                  std::string(kFileColumn) + ", " + std::string(kGroupColumn);
            for (const std::string& name : known) {
                message += ", ";
                message += name;
            }
            throw FitError(message);
        }
        // Only one of the two could be applied, and nothing would say which.
        const auto first = std::find(header.begin(), column, *column);
        if (first != column) {
            throw FitError(RowPlace(plan, rows.front().number) + ": the column " +
                           QuotedBytes(*column) + " is named twice, as columns " +
                           std::to_string(first - header.begin() + 1) + " and " +
                           std::to_string(column - header.begin() + 1));
        }
    }
    const auto fileColumn = static_cast<std::size_t>(file - header.begin());
    const auto groupColumn = static_cast<std::size_t>(group - header.begin());
    const std::filesystem::path folder = PathFromUtf8(planFile).parent_path();
    std::vector<FitInputs> specimens;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        RefuseWideRow(plan, *row, header.size(), text.delimiter);
        FitOptionTexts texts = defaults;
        for (std::size_t c = 0; c < header.size() && c < row->cells.size(); ++c) {
            if (c != fileColumn && c != groupColumn && !row->cells[c].empty()) {
                ApplyCell(texts, header[c], row->cells[c], Place(plan, row->number, header[c]));
            }
        }
        try {
            CheckCombination(texts);
        } catch (const CLI::ParseError& error) {
            throw FitError(RowPlace(plan, row->number) + ": " + error.what());
        }
        const std::string name = fileColumn < row->cells.size() ? row->cells[fileColumn] : "";
        const std::string place = Place(plan, row->number, std::string(kFileColumn));
        if (name.empty()) {
            throw FitError(place + "no file named");
        }
        FitInputs inputs = InputsOf(texts);
        inputs.file = ExistingFile(folder, name, place);
        specimens.push_back(std::move(inputs));
        if (groups != nullptr) {
            groups->push_back(groupColumn < row->cells.size() ? row->cells[groupColumn] : "");
        }
    }
    return specimens;
}

} // namespace tavrel::cli
