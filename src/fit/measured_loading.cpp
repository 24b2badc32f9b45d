/*
 * Turns a measured file into the values, uncertainties and slice layout of a run, then brings them
 * to the model's 0-to-1 scale where levels are given or fitted. LoadMeasured drives it: the file
 * goes through the table path, or through the plain reader with a peek at its first bytes that can
 * divert it to the table path. Both paths leave the values in CM from index 1 and in the data's
 * own unit. The steps after them depend on that order: uncertainties are filled in first, the
 * count of values is checked next, and the scaling comes last because it divides values, unit and
 * uncertainties together.
 */
#include "measured_loading.h"

#include "file_reader.h"
#include "fit_run.h"
#include "number_text.h"
#include "run_error.h"
#include "slice_layout.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tavrel {

namespace {

// Writes the decimal comma that was settled while reading back into `reading`, so that
// ProfileFromTable, which gets the same request afterwards, takes the numbers by it.
TextTable TableOf(const std::string& bytes, TableReading& reading, const FitSources& sources,
                  const std::string& fileName)
{
    TableBytesRead read = ReadTableBytes(bytes, reading, sources.workbooks, fileName);
    reading.request.decimalComma = read.decimalComma;
    return std::move(read.table);
}

// Hands the pieces of a file on to a plain reader, unless the first one shows a workbook:
// then it stops at once and says so, for the file to be read as a table instead.
class WorkbookPeek final : public FileReader {
public:
    explicit WorkbookPeek(FileReader& files) : files_(files) {}

    void read(const std::string& fileName,
              const std::function<NeedOfBytes(std::string_view)>& take) override
    {
        bool first = true;
        // Only the first piece is judged, since a file's signature stands at its start; later
        // pieces go straight through to `take`.
        files_.read(fileName, [this, &first, &take](std::string_view piece) {
            if (first) {
                first = false;
                workbook_ = LooksLikeWorkbook(piece);
                if (workbook_) {
                    // Returning before `take` is called keeps the workbook's bytes from being
                    // parsed as lines of numbers.
                    return NeedOfBytes::None;
                }
            }
            return take(piece);
        });
    }

    [[nodiscard]] bool FoundWorkbook() const { return workbook_; }

private:
    FileReader& files_;
    bool workbook_ = false;
};

// Equal slices with some left out: the others stay where they were, in slices of the given
// length, and the specimen keeps its whole length.
SliceLayout LayoutWithGaps(const TableProfile& profile, double sliceLengthCm,
                           const std::string& fileName)
{
    SliceSpans spans;
    spans.reserve(profile.place.size());
    // Places count from 0: with slices of 0.5 cm, place 3 spans 1.5 to 2.0 cm, whether or not
    // places 0 to 2 were measured.
    for (const std::size_t place : profile.place) {
        spans.push_back({static_cast<double>(place) * sliceLengthCm,
                         static_cast<double>(place + 1) * sliceLengthCm});
    }
    // The length comes from all places, not from those that hold a value: 10 places of 0.5 cm make
    // 5 cm even if the last was left out.
    return LayoutOf(spans, DepthUnit::Centimetre,
                    static_cast<double>(profile.places) * sliceLengthCm, std::nullopt, fileName);
}

void LoadTable(TFitRun& run, const FitSources& sources, TableReading reading,
               const std::string& fileName)
{
    // The form's flag can only switch the refusal on; a request that already asks for it keeps it.
    if (sources.measured.refuseUnchosenDepths) {
        reading.request.refuseUnchosenDepths = true;
    }
    const std::string bytes = ReadWholeTable(sources.files, fileName, "table");
    const TextTable table = TableOf(bytes, reading, sources, fileName);
    const TableProfile profile = ProfileFromTable(table, reading.request, fileName);
    // Has to come before the copy into CM, which has a fixed size: 49 values give 98 cells, and
    // the upper ghost cell at index 99 still fits in the array.
    if (profile.values.size() > static_cast<std::size_t>(kMaxMeasuredValues)) {
        throw FitError(Quoted(fileName) + " holds more than " + std::to_string(kMaxMeasuredValues) +
                       " values: a run takes at most " + std::to_string(kMaxMeasuredValues));
    }
    for (std::size_t i = 0; i < profile.values.size(); ++i) {
        run.CM[i + 1] = profile.values[i];
    }
    run.N = 2 * static_cast<int>(profile.values.size());
    run.MeasuredUnit = profile.lastDigitUnit;
    run.Uncertainty = profile.uncertainties;
    run.MeasuredRows = profile.rows;
    run.MeasuredTable = TableOrigin{
        .sheet = table.sheet, .headerRow = profile.headerRow, .columns = profile.columns};
    const MeasuredForm& form = sources.measured;
    // Depths read from the table decide the layout. Without them, fewer values than places means
    // that slices were left out. If neither holds, Layout stays empty, which stands for equal
    // slices that touch.
    if (!profile.slices.empty()) {
        run.Layout = std::make_shared<const SliceLayout>(LayoutOf(
            profile.slices, reading.request.depthUnit, form.specimenLength, form.stepAt, fileName));
    } else if (profile.place.size() != profile.places) {
        run.Layout = std::make_shared<const SliceLayout>(
            LayoutWithGaps(profile, sources.model.sliceLengthCm, fileName));
    }
}

// Maps CM[1..n] and their uncertainties from the data's unit onto the model's scale.
void ApplyLevels(TFitRun& run, const ConcentrationLevels& levels)
{
    // Equal levels would make the span below zero and the division by it meaningless.
    if (!(std::isfinite(levels.high) && std::isfinite(levels.low) && levels.high != levels.low)) {
        throw FitError("The two levels must be different numbers, not " +
                       ShortestText(levels.high) + " and " + ShortestText(levels.low));
    }
    run.Levels = levels;
    const int n = run.N / 2;
    for (int i = 1; i <= n; ++i) {
        run.CM[static_cast<std::size_t>(i)] = levels.ToModel(run.CM[static_cast<std::size_t>(i)]);
    }
    // The high level may be the smaller number, so the span is taken without its sign to keep
    // uncertainties positive. With levels 120 and 20, an uncertainty of 2 becomes 0.02.
    const double span = std::abs(levels.high - levels.low);
    run.MeasuredUnit = run.MeasuredUnit / span;
    for (double& uncertainty : run.Uncertainty) {
        uncertainty /= span;
    }
}

// A fitted level only scales the values until the search has found it: the span of the data
// stands in for it, so that the model's scale stays near 0 to 1 and the fitted levels come out
// in the data's unit whatever the stand-in was.
ConcentrationLevels ProvisionalLevels(const TFitRun& run, const MeasuredForm& form)
{
    const int n = run.N / 2;
    const std::span<const double> values(run.CM.data() + 1, static_cast<std::size_t>(n));
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const double largest = *highest;
    const double smallest = *lowest;
    ConcentrationLevels levels = form.levels.value_or(ConcentrationLevels{});
    if (form.fitted.high && form.fitted.low) {
        // Values that are all the same would give two equal levels, which ApplyLevels refuses, so
        // the default pair stands in.
        return largest > smallest ? ConcentrationLevels{largest, smallest} : ConcentrationLevels{};
    }
    if (form.fitted.high) {
        // The held level may lie at or beyond the data. With low held at 2, values up to 8 give a
        // high of 8, but values that stay at 2 or below give 3, so the two levels still differ.
        levels.high = largest > levels.low ? largest : levels.low + 1;
    } else if (form.fitted.low) {
        levels.low = smallest < levels.high ? smallest : levels.high - 1;
    }
    return levels;
}

// Each value's standard uncertainty, from the table's column or one for all.
void TakeUncertainties(TFitRun& run, const MeasuredForm& form, const std::string& fileName)
{
    // Uncertainties that the table gave per row stay as LoadTable stored them.
    if (!form.uncertainty) {
        return;
    }
    if (!(std::isfinite(*form.uncertainty) && *form.uncertainty > 0)) {
        throw FitError("The values' uncertainty must be a number above 0, not " +
                       ShortestText(*form.uncertainty));
    }
    if (!run.Uncertainty.empty()) {
        throw FitError(Quoted(fileName) + ": the values' uncertainty is given twice: by the "
                                          "table's column and as one for all");
    }
    // Still in the data's unit, one entry per value; ApplyLevels scales them later along with the
    // values.
    run.Uncertainty.assign(static_cast<std::size_t>(run.N / 2), *form.uncertainty);
}

// The two levels and the factor need a fourth value before any scatter is left to judge
// them by.
constexpr int kFewestValuesForLevels = 4;

} // namespace

// The content decides between workbook and text, not the file's name. For a workbook the requested
// decimal comma is passed on unchanged; for text, the one the reader reports is returned.
TableBytesRead ReadTableBytes(std::string_view bytes, const TableReading& reading,
                              const WorkbookDecoder& workbooks, const std::string& fileName)
{
    TableBytesRead read;
    read.workbook = LooksLikeWorkbook(bytes);
    if (read.workbook) {
        if (!workbooks) {
            throw FitError(Quoted(fileName) + " is a workbook, which this program cannot read: "
                                              "save its sheet as CSV");
        }
        read.table = workbooks(bytes, reading.sheet, fileName);
        read.decimalComma = reading.request.decimalComma;
        return read;
    }
    DelimitedText text = ReadDelimitedText(bytes, TextFormatOf(reading), fileName);
    read.table = std::move(text.table);
    read.delimiter = text.delimiter;
    read.decimalComma = text.decimalComma;
    return read;
}

std::string ReadWholeTable(FileReader& files, const std::string& fileName, std::string_view kind)
{
    std::string bytes;
    bool tooLarge = false;
    files.read(fileName, [&bytes, &tooLarge](std::string_view piece) {
        // Checked before appending, so the buffer never grows past the limit; the error is raised
        // once the reader has returned.
        if (bytes.size() + piece.size() > kMaxTableFileBytes) {
            tooLarge = true;
            return NeedOfBytes::None;
        }
        bytes.append(piece);
        return NeedOfBytes::All;
    });
    if (tooLarge) {
        throw FitError(Quoted(fileName) + " is larger than " +
                       std::to_string(kMaxTableFileBytes >> 20U) + " MiB, the most a " +
                       std::string(kind) + " may be");
    }
    return bytes;
}

void LoadMeasured(TFitRun& run, const FitSources& sources, const std::string& fileNameText,
                  char decimalSeparator)
{
    const MeasuredForm& form = sources.measured;
    if (form.table) {
        LoadTable(run, sources, *form.table, fileNameText);
    } else if (!sources.workbooks) {
        // A front end that reads no workbooks reads every file by the plain rules alone.
        LoadMeasuredProfile(run, sources.files, fileNameText, decimalSeparator);
    } else {
        // For a workbook the plain reader receives no bytes, and LoadTable then reads the file
        // again from its start, with default options and so its first sheet.
        WorkbookPeek plain(sources.files);
        LoadMeasuredProfile(run, plain, fileNameText, decimalSeparator);
        if (plain.FoundWorkbook()) {
            LoadTable(run, sources, TableReading{}, fileNameText);
        }
    }
    if (!run.Layout && (form.specimenLength || form.stepAt)) {
        throw FitError("The specimen's length and the step's place need the slices' depths: "
                       "--from-column and --to-column, --depth-column and --thickness-column, "
                       "or --thickness-column");
    }
    TakeUncertainties(run, form, fileNameText);
    run.FreeLevels = form.fitted;
    // N counts cells, two per value, so it is halved here. The check comes before
    // ProvisionalLevels, which needs values to take a smallest and a largest from.
    if (form.fitted.Count() > 0 && run.N / 2 < kFewestValuesForLevels) {
        throw FitError(Quoted(fileNameText) + " holds " + std::to_string(run.N / 2) +
                       (run.N == 2 ? " value" : " values") +
                       ": fitting the levels takes at least " +
                       std::to_string(kFewestValuesForLevels));
    }
    // With neither given nor fitted levels the values are taken to be on the model's scale already
    // and stay as read.
    if (form.levels || form.fitted.Count() > 0) {
        ApplyLevels(run, ProvisionalLevels(run, form));
    }
}

} // namespace tavrel
