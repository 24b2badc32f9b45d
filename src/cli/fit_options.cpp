#include "fit_options.h"

#include "number_text.h"
#include "quoted_bytes.h"
#include "salt_coefficients.h"
#include "table_profile.h"
#include "text_decoding.h"

#include <algorithm>
#include <charconv>

namespace tavrel::cli {

namespace {

// Option values are read with the measured file's own number rules and '.' as the point,
// so "1e2" and "  50" work as they would in a file and "5,0" or "inf" do not.
// CLI11 puts the option's name in front of the message.
std::function<std::string(std::string&)> NumberIn(double low, double high)
{
    // A validator may rewrite the text, so CLI11 hands it over as non-const.
    // cppcheck-suppress constParameter
    return [=](std::string& text) -> std::string {
        const ReadResult read = ReadNumber(text, '.');
        if (read.status != ReadStatus::Ok) {
            return "expected a number, not " + QuotedBytes(text);
        }
        if (!(read.value >= low && read.value <= high)) {
            return "must lie between " + ShortestText(low) + " and " + ShortestText(high) +
                   ", not " + text;
        }
        return {};
    };
}

// "0 to 1000", as the help shows a range.
std::string RangeText(double low, double high)
{
    return ShortestText(low) + " to " + ShortestText(high);
}

struct OptionNames {
    const char* option;    // "--hours"
    const char* valueName; // "H", as the help shows the value
    const char* meaning;   // the help's words before the range
};

// A number option in [low, high], kept as text until the parse has succeeded; `text` holds
// the default, which the help shows.
CLI::Option* AddNumberOption(CLI::App& app, const OptionNames& names, double low, double high,
                             std::string& text)
{
    return app
        .add_option(names.option, text,
                    std::string(names.meaning) + ", " + RangeText(low, high) + " (default " + text +
                        ")")
        ->check(CLI::Validator(NumberIn(low, high), "", names.option))
        ->type_name(names.valueName);
}

double NumberOf(const std::string& text)
{
    return ReadNumber(text, '.').value;
}

// A standard uncertainty in the data's unit: anything above 0 that a measurement could state.
constexpr double kSmallestUncertainty = 1e-300;
constexpr double kLargestUncertainty = 1e300;

// A specimen's length and the step's place, in the depth unit: any positive length.
constexpr double kSmallestDepth = 1e-9;
constexpr double kLargestDepth = 1e9;

// The word that leaves a level to the fit.
constexpr std::string_view kFitWord = "fit";

// The two starting concentrations as given: a number each, or none for one left to the fit.
struct GivenLevels {
    std::optional<double> high;
    std::optional<double> low;
};

// "3.2,0.1", "2.4,fit" or "fit,0.05": high then low, with '.' as the point.
std::optional<GivenLevels> LevelsOf(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto level = [](std::string_view part) -> std::optional<std::optional<double>> {
        if (part == kFitWord) {
            return std::optional<double>();
        }
        const ReadResult read = ReadNumber(part, '.');
        if (read.status != ReadStatus::Ok) {
            return std::nullopt;
        }
        return std::optional<double>(read.value);
    };
    const auto high = level(text.substr(0, comma));
    const auto low = level(text.substr(comma + 1));
    if (!high || !low) {
        return std::nullopt;
    }
    return GivenLevels{.high = *high, .low = *low};
}

// Row numbers as a spreadsheet shows them; a list may name this many at most, and none
// beyond it, so that "1-999999999" cannot fill the memory.
constexpr std::size_t kLargestListedRow = 1000000;

std::optional<std::size_t> RowNumberOf(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > kLargestListedRow) {
        return std::nullopt;
    }
    return value;
}

// "3,7,12-14": rows 3, 7, 12, 13 and 14.
std::optional<std::vector<std::size_t>> RowListOf(std::string_view text)
{
    std::vector<std::size_t> rows;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t dash = item.find('-');
        const std::optional<std::size_t> first = RowNumberOf(item.substr(0, dash));
        const std::optional<std::size_t> last =
            dash == std::string_view::npos ? first : RowNumberOf(item.substr(dash + 1));
        if (!first || !last || *last < *first ||
            rows.size() + (*last - *first) >= kLargestListedRow) {
            return std::nullopt;
        }
        for (std::size_t row = *first; row <= *last; ++row) {
            rows.push_back(row);
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows;
}

// The delimiter a word or a character names.
std::optional<char> DelimiterOf(std::string_view text)
{
    if (text == "comma" || text == ",") {
        return ',';
    }
    if (text == "semicolon" || text == ";") {
        return ';';
    }
    if (text == "tab" || text == "\t" || text == "\\t") {
        return '\t';
    }
    return std::nullopt;
}

// A validator from a reading function: the text must read.
template <typename Read>
CLI::Validator ReadableAs(Read read, const std::string& expected, const char* option)
{
    // cppcheck-suppress constParameter ; CLI11 hands a validator its text as non-const
    return {[read, expected](std::string& text) -> std::string {
                return read(text) ? std::string()
                                  : "expected " + expected + ", not " + QuotedBytes(text);
            },
            "", option};
}

// Where the measured values are read from and what they are in: a table's columns, its
// slices' depths and the starting concentrations.
void AddTableOptions(CLI::App& app, FitOptionTexts& texts)
{
    app.add_flag("--table", texts.table,
                 "Read each file as a table (CSV or tab-separated, with or without a header); "
                 "any column option, and an .xlsx or .ods workbook, does so too");
    const auto column = [&app](const char* name, std::string& text, const std::string& meaning) {
        app.add_option(name, text, meaning + ": a header name or a 1-based position")
            ->type_name("COL");
    };
    column("--value-column", texts.valueColumn,
           "The column of the measured values (needed when several columns hold numbers)");
    column("--from-column", texts.fromColumn,
           "The depth of each slice's near face, with --to-column");
    column("--to-column", texts.toColumn, "The depth of each slice's far face");
    column("--depth-column", texts.depthColumn,
           "The depth of each slice's middle, with --thickness-column");
    column("--thickness-column", texts.thicknessColumn,
           "Each slice's thickness; alone: slices that touch, from depth 0");
    column("--exclude-column", texts.excludeColumn, "A non-empty cell leaves its row out");
    app.add_option("--exclude-rows", texts.excludeRows,
                   "Leave these rows out, as the file numbers them: 3,7,12-14")
        ->check(ReadableAs(RowListOf, "row numbers such as 3,7,12-14", "--exclude-rows"))
        ->type_name("LIST");
    const std::string units = std::string(kDepthUnitNames[0]) + ", " +
                              std::string(kDepthUnitNames[1]) + " or " +
                              std::string(kDepthUnitNames[2]);
    app.add_option("--depth-unit", texts.depthUnit,
                   "The unit of the depths: " + units + " (default mm)")
        ->check(ReadableAs(DepthUnitNamed, units, "--depth-unit"))
        ->type_name("U");
    app.add_option("--sheet", texts.sheet,
                   "The sheet of a workbook, hidden or not (default: the first visible one)")
        ->type_name("NAME");
    app.add_option("--delimiter", texts.delimiter,
                   "Between a table's fields: comma, semicolon or tab (default: found)")
        ->check(ReadableAs(DelimiterOf, "comma, semicolon or tab", "--delimiter"))
        ->type_name("D");
    app.add_option("--encoding", texts.encoding,
                   "The text encoding of a table: " + EncodingNameList() +
                       ", in any letter case (default: UTF-16 by its byte-order mark, UTF-8 "
                       "where the bytes are valid UTF-8, else windows-1252)")
        ->check(ReadableAs(EncodingNamed, EncodingNameList(), "--encoding"))
        ->type_name("NAME");
    app.add_flag("--decimal-comma", texts.decimalComma,
                 "A table's numbers are written 0,513 (default: found where the fields are not "
                 "comma-separated)");
    app.add_flag("--header", texts.header, "A table's first row names its columns");
    app.add_flag("--no-header", texts.noHeader,
                 "A table's first row holds values (default: a header when the first row holds "
                 "words)");
    app.add_option("--header-row", texts.headerRow,
                   "The row that names a table's columns, as the file or sheet numbers it; the "
                   "rows above it (a title, a date, units) are not read")
        ->check(ReadableAs(RowNumberOf, "a row number from 1", "--header-row"))
        ->type_name("N");
    app.add_option("--levels", texts.levels,
                   "The concentrations the two halves started at, in the data's unit "
                   "(mass %, mg/g, ...): values are scaled by them; \"fit\" for either "
                   "fits it with the factor, as in 2.4,fit (default: the data are on the "
                   "0-to-1 scale)")
        ->check(ReadableAs(LevelsOf, "HIGH,LOW, either of them a number or fit", "--levels"))
        ->option_text("HIGH,LOW");
    app.add_flag("--fit-levels", texts.fitLevels,
                 "Fit both starting concentrations with the factor, in the data's unit, not "
                 "with --levels");
    CLI::Option* uncertainty =
        app.add_option("--sd", texts.uncertainty,
                       "The standard uncertainty of every measured value, in the data's unit: "
                       "a weighted fit whose interval comes from it")
            ->check(CLI::Validator(NumberIn(kSmallestUncertainty, kLargestUncertainty), "", "--sd"))
            ->option_text("SD");
    app.add_option("--sd-column", texts.uncertaintyColumn,
                   "Each value's standard uncertainty, in the data's unit: a header name or a "
                   "1-based position, not with --sd")
        ->excludes(uncertainty)
        ->option_text("COL");
    app.add_option("--specimen-length", texts.specimenLength,
                   "The specimen's length in the depth unit (default: to the last slice's far "
                   "face)")
        ->check(CLI::Validator(NumberIn(kSmallestDepth, kLargestDepth), "", "--specimen-length"))
        ->type_name("L");
    app.add_option("--step-at", texts.stepAt,
                   "Where the two halves met, in the depth unit (default: the specimen's middle)")
        ->check(CLI::Validator(NumberIn(kSmallestDepth, kLargestDepth), "", "--step-at"))
        ->type_name("S");
}

} // namespace

FitOptionTexts DefaultTexts()
{
    const FitInputs defaults;
    FitOptionTexts texts;
    texts.hours = ShortestText(defaults.hours);
    texts.temperature = ShortestText(defaults.temperature);
    texts.solute = std::string(SoluteName(defaults.solute));
    texts.descending = defaults.descending;
    texts.model = std::string(ModelName(defaults.model.kind));
    texts.sliceLength = ShortestText(defaults.model.sliceLengthCm);
    return texts;
}

void AddFitOptions(CLI::App& app, FitOptionTexts& texts)
{
    AddNumberOption(app, {"--hours", "H", "Elapsed time in hours"}, kMinElapsedHours,
                    kLongestElapsedHours, texts.hours);
    AddNumberOption(app, {"--temperature", "C", "Temperature in degrees Celsius"}, kMinTemperature,
                    kMaxTemperature, texts.temperature);
    // Any letter case is accepted: the value is rewritten to the name as listed, "nacl" to "NaCl".
    const std::vector<std::string> salts(kSaltNames.begin(), kSaltNames.end());
    std::string saltList;
    for (const std::string& salt : salts) {
        saltList += (saltList.empty() ? "" : salt == salts.back() ? " or " : ", ") + salt;
    }
    CLI::Option* solute =
        app.add_option("--solute", texts.solute,
                       saltList + ", in any letter case (default " + texts.solute + ")")
            ->transform(CLI::IsMember(salts, CLI::ignore_case).description(""))
            ->option_text("S");
    app.add_option("--d0", texts.givenCoefficient,
                   "Free-solution coefficient at 25 degrees Celsius in m2/s, for a solute not "
                   "listed under --solute, " +
                       RangeText(kMinGivenCoefficient, kMaxGivenCoefficient) +
                       ", not with --solute")
        ->check(CLI::Validator(NumberIn(kMinGivenCoefficient, kMaxGivenCoefficient), "", "--d0"))
        ->excludes(solute)
        ->option_text("M2S");
    app.add_flag("--descending", texts.descending,
                 "The first half of the specimen started at 1 (high to low)");
    const std::string cell(ModelName(ModelKind::Cell));
    const std::string continuous(ModelName(ModelKind::Continuous));
    app.add_option("--model", texts.model,
                   "Diffusion model: " + cell + " (the window's cell scheme) or " + continuous +
                       " (the diffusion equation solved exactly) (default " + texts.model + ")")
        ->check(CLI::IsMember({cell, continuous}).description(""))
        ->type_name("M");
    AddNumberOption(app, {"--slice-length", "CM", "Length of one measured slice in cm"},
                    kMinSliceLengthCm, kMaxSliceLengthCm, texts.sliceLength)
        ->each([&texts](const std::string&) { texts.sliceLengthGiven = true; });
    const std::string linear(TemperatureLawName(TemperatureLaw::Linear));
    const std::string viscosity(TemperatureLawName(TemperatureLaw::Viscosity));
    app.add_option("--temperature-law", texts.temperatureLaw,
                   "How the free-solution coefficient follows the temperature: " + linear +
                       " (with the absolute temperature, the window's rule) or " + viscosity +
                       " (Stokes-Einstein with the viscosity of water) (default " + viscosity +
                       " for --model " + continuous + ", " + linear + " for " + cell + ")")
        ->check(CLI::IsMember({linear, viscosity}).description(""))
        ->type_name("LAW");
    const SearchRange defaults;
    app.add_option(
           "--range", texts.range,
           "Search the factor between LO and HI, each " +
               RangeText(kSmallestFactor, kLargestFactor) +
               "; a range wider than the default, or reaching below it, is searched on a log "
               "scale to 0.1 % and "
               "shown to three significant digits (default " +
               ShortestText(defaults.low) + " " + ShortestText(defaults.high) + ")")
        ->expected(2)
        // A vector takes every argument that follows unless told otherwise: the files too.
        ->allow_extra_args(false)
        ->check(CLI::Validator(NumberIn(kSmallestFactor, kLargestFactor), "", "--range"))
        ->option_text("LO HI");
    AddTableOptions(app, texts);
}

void CheckCombination(const FitOptionTexts& texts)
{
    // The range's ends in order, known only once both are.
    if (!texts.range.empty() && !(NumberOf(texts.range[0]) < NumberOf(texts.range[1]))) {
        throw CLI::ValidationError("--range", "LO must be below HI, not " + texts.range[0] +
                                                  " and " + texts.range[1]);
    }
    if (const std::optional<GivenLevels> levels = LevelsOf(texts.levels);
        levels && levels->high && levels->low && *levels->high == *levels->low) {
        throw CLI::ValidationError("--levels", "HIGH and LOW must differ, not " + texts.levels);
    }
    // Flags and exclusions are checked by CLI11 on the command line, but a plan's row sets
    // its options one cell at a time.
    if (texts.fitLevels && !texts.levels.empty()) {
        throw CLI::ValidationError("--fit-levels",
                                   "not with --levels: write fit for a level to fit, as in "
                                   "--levels 2.4,fit");
    }
    if (!texts.uncertainty.empty() && !texts.uncertaintyColumn.empty()) {
        throw CLI::ValidationError("--sd", "not with --sd-column");
    }
    if (texts.header && texts.noHeader) {
        throw CLI::ValidationError("--no-header", "not with --header");
    }
    if (!texts.headerRow.empty() && texts.noHeader) {
        throw CLI::ValidationError("--header-row",
                                   "not with --no-header: the header row names the columns");
    }
    // Depths fix the slices' lengths.
    const bool depths =
        !texts.fromColumn.empty() || !texts.depthColumn.empty() || !texts.thicknessColumn.empty();
    if (depths && texts.sliceLength != DefaultTexts().sliceLength) {
        throw CLI::ValidationError("--slice-length",
                                   "the slices' depths give their lengths: leave it out");
    }
}

namespace {

// How the measured files are read: as a table once any table option is given.
MeasuredForm MeasuredFormOf(const FitOptionTexts& texts)
{
    MeasuredForm form;
    const auto column = [](const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<ColumnName>(text);
    };
    TableReading reading;
    TableRequest& request = reading.request;
    request.columns = {.value = column(texts.valueColumn),
                       .from = column(texts.fromColumn),
                       .to = column(texts.toColumn),
                       .depth = column(texts.depthColumn),
                       .thickness = column(texts.thicknessColumn),
                       .exclude = column(texts.excludeColumn),
                       .uncertainty = column(texts.uncertaintyColumn)};
    if (!texts.excludeRows.empty()) {
        request.excludeRows = RowListOf(texts.excludeRows).value_or(std::vector<std::size_t>{});
    }
    request.depthUnit = DepthUnitNamed(texts.depthUnit).value_or(DepthUnit::Millimetre);
    if (texts.header || texts.noHeader) {
        request.header = texts.header;
    }
    request.headerRow = RowNumberOf(texts.headerRow);
    reading.text.delimiter = DelimiterOf(texts.delimiter);
    reading.text.encoding = EncodingNamed(texts.encoding);
    if (texts.decimalComma) {
        reading.text.decimalComma = true;
    }
    if (!texts.sheet.empty()) {
        reading.sheet = texts.sheet;
    }
    const TableColumns& columns = request.columns;
    const bool asTable =
        texts.table || columns.value || columns.from || columns.to || columns.depth ||
        columns.thickness || columns.exclude || columns.uncertainty || !texts.excludeRows.empty() ||
        !texts.depthUnit.empty() || !texts.sheet.empty() || !texts.delimiter.empty() ||
        !texts.encoding.empty() || texts.decimalComma || texts.header || texts.noHeader ||
        !texts.headerRow.empty();
    if (asTable) {
        form.table = std::move(reading);
    }
    if (const std::optional<GivenLevels> given = LevelsOf(texts.levels)) {
        // A level left to the fit keeps the other's place as a stand-in until it is found.
        form.levels =
            ConcentrationLevels{.high = given->high.value_or(1.0), .low = given->low.value_or(0.0)};
        form.fitted = {.high = !given->high, .low = !given->low};
        if (form.fitted.high && form.fitted.low) {
            form.levels.reset();
        }
    }
    if (texts.fitLevels) {
        form.fitted = {.high = true, .low = true};
    }
    form.refuseUnchosenDepths = !texts.sliceLengthGiven;
    if (!texts.uncertainty.empty()) {
        form.uncertainty = NumberOf(texts.uncertainty);
    }
    if (!texts.specimenLength.empty()) {
        form.specimenLength = NumberOf(texts.specimenLength);
    }
    if (!texts.stepAt.empty()) {
        form.stepAt = NumberOf(texts.stepAt);
    }
    return form;
}

} // namespace

// The inputs the texts of a successful parse stand for.
FitInputs InputsOf(const FitOptionTexts& texts)
{
    const FitInputs defaults;
    SearchRange range;
    if (!texts.range.empty()) {
        range = {.low = NumberOf(texts.range[0]), .high = NumberOf(texts.range[1])};
    }
    const ModelKind kind = ModelNamed(texts.model).value_or(defaults.model.kind);
    // The window's salts keep its coefficients; the others come from the handbook.
    const std::optional<Salt> salt = SaltNamed(texts.solute);
    const std::optional<Solute> windowSolute = salt ? WindowSolute(*salt) : std::nullopt;
    const std::optional<double> given = texts.givenCoefficient.empty()
                                            ? std::nullopt
                                            : std::optional(NumberOf(texts.givenCoefficient));
    return {.hours = NumberOf(texts.hours),
            .temperature = NumberOf(texts.temperature),
            .solute = windowSolute.value_or(defaults.solute),
            .descending = texts.descending,
            .model = {.kind = kind,
                      .sliceLengthCm = NumberOf(texts.sliceLength),
                      .temperatureLaw = TemperatureLawNamed(texts.temperatureLaw)
                                            .value_or(DefaultTemperatureLaw(kind)),
                      .givenCoefficient = given,
                      .range = range},
            .otherSalt = windowSolute ? std::nullopt : salt,
            .measured = MeasuredFormOf(texts)};
}

} // namespace tavrel::cli
