#include "command_line.h"

#include "exit_codes.h"
#include "fit_state.h"
#include "number_text.h"
#include "program_name.h"
#include "salt_coefficients.h"
#include "shown_name.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>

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
            return "expected a number, not \"" + text + "\"";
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
void AddNumberOption(CLI::App& app, const OptionNames& names, double low, double high,
                     std::string& text)
{
    app.add_option(names.option, text,
                   std::string(names.meaning) + ", " + RangeText(low, high) + " (default " + text +
                       ")")
        ->check(CLI::Validator(NumberIn(low, high), "", names.option))
        ->type_name(names.valueName);
}

double NumberOf(const std::string& text)
{
    return ReadNumber(text, '.').value;
}

// The fit's options as the command line holds them until the parse has succeeded: numbers
// as text, read with the measured file's rules afterwards, and names as given; each starts
// as its default, which the help shows.
struct FitOptionTexts {
    std::string hours;
    std::string temperature;
    std::string solute;
    bool descending = false;
    std::string model;
    std::string sliceLength;
    std::vector<std::string> range; // LO HI, when given
    std::string temperatureLaw;     // empty: the model's own
    std::string givenCoefficient;   // empty: the solute's
};

FitOptionTexts DefaultTexts()
{
    const FitInputs defaults;
    return {.hours = ShortestText(defaults.hours),
            .temperature = ShortestText(defaults.temperature),
            .solute = std::string(SoluteName(defaults.solute)),
            .descending = defaults.descending,
            .model = std::string(ModelName(defaults.model.kind)),
            .sliceLength = ShortestText(defaults.model.sliceLengthCm),
            .range = {},
            .temperatureLaw = {},
            .givenCoefficient = {}};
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
                    kMinSliceLengthCm, kMaxSliceLengthCm, texts.sliceLength);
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
        ->check(CLI::Validator(NumberIn(kSmallestFactor, kLargestFactor), "", "--range"))
        ->option_text("LO HI");
}

// The range's ends in order; checked after the parse, when both are known.
void CheckRangeOrder(const FitOptionTexts& texts)
{
    if (!texts.range.empty() && !(NumberOf(texts.range[0]) < NumberOf(texts.range[1]))) {
        throw CLI::ValidationError("--range", "LO must be below HI, not " + texts.range[0] +
                                                  " and " + texts.range[1]);
    }
}

// A count in decimal digits only: the number parser would also take "0x10" or "0b11".
CLI::Validator DecimalDigits()
{
    // cppcheck-suppress constParameter ; CLI11 hands a validator its text as non-const
    return {[](std::string& text) -> std::string {
                const bool digits =
                    !text.empty() && std::all_of(text.begin(), text.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
                return digits ? std::string() : "expected a decimal count, not \"" + text + "\"";
            },
            ""};
}

// The options of a batch but its files, which come first.
void AddBatchOptions(CLI::App& app, BatchOptions& batch)
{
    app.add_option("--jobs", batch.jobs, "Files fitted at once (default: one per core)")
        ->check(DecimalDigits())
        ->check(CLI::Range(1U, 1024U).description(""))
        ->type_name("N");
    app.add_option("--files-from", batch.filesFrom,
                   "Fit the files named in LIST too, one per line or NUL-separated "
                   "(- for standard input)")
        ->type_name("LIST");
    app.add_option("--output-dir", batch.outputDir,
                   "Write the fitted files into DIR (created if missing)")
        ->type_name("DIR");
    app.add_option("--summary", batch.summaryFile,
                   "Write one CSV row per file: inputs, factor, misfit, interval, note, error")
        ->type_name("FILE.csv");
    app.add_flag("--json", batch.json, "Print the summary records as JSON lines instead");
    app.add_option("--plot", batch.plotDir,
                   "Draw each fit as DIR/<base name>.svg (DIR created if missing)")
        ->type_name("DIR");
}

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
            .otherSalt = windowSolute ? std::nullopt : salt};
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CLI::App app{"Fits the tortuosity factor of a specimen to its measured diffusion profile.\n"
                 "With one file, prints the result text; with several, one line per file and "
                 "a count. Writes fitted_distribution_for_<name>.csv for each file into the "
                 "current directory (or --output-dir).",
                 kProgramName};
    // Paths start with '/' on POSIX and may on Windows too: never read them as options.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string(kProgramName) + " " + kVersion);
    app.footer(ExitCodesHelp());

    ParsedCommandLine parsed;
    // Required unless --files-from names them.
    app.add_option("FILE", parsed.batch.files,
                   "Measured profiles: one value per line, at most " +
                       std::to_string(kMaxMeasuredValues) +
                       " per file (a name starting with "
                       "'-' after --)");
    FitOptionTexts texts = DefaultTexts();
    AddFitOptions(app, texts);
    AddBatchOptions(app, parsed.batch);

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
        if (parsed.batch.files.empty() && parsed.batch.filesFrom.empty()) {
            throw CLI::RequiredError("FILE");
        }
        CheckRangeOrder(texts);
    } catch (const CLI::CallForHelp&) {
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.out = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = kExitRefused;
        // The message may quote an argument, such as a file name a wildcard brought in.
        parsed.err = std::string(kProgramName) + ": " + TerminalText(error.what()) + "\n" +
                     CLI::Formatter().make_usage(&app, kProgramName) +
                     "Run with --help for more information.\n";
        return parsed;
    }
    parsed.options = InputsOf(texts);
    parsed.runFit = true;
    return parsed;
}

} // namespace tavrel::cli
