#include "command_line.h"

#include "fit_run.h"
#include "number_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

namespace tavrel::cli {

namespace {

constexpr const char* kProgram = "tavrel-fit";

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
            std::ostringstream message;
            message << "must lie between " << low << " and " << high << ", not " << text;
            return message.str();
        }
        return {};
    };
}

double NumberOf(const std::string& text)
{
    return ReadNumber(text, '.').value;
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CLI::App app{"Fits the tortuosity factor of a specimen to its measured diffusion profile.\n"
                 "With one file, prints the result text; with several, one line per file and "
                 "a count. Writes fitted_distribution_for_<name>.csv for each file into the "
                 "current directory (or --output-dir).",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " 0.9");

    ParsedCommandLine parsed;
    std::string hoursText = "100";
    std::string temperatureText = "25";
    std::string solute = "NaCl";
    BatchOptions& batch = parsed.batch;
    app.add_option("FILE", batch.files,
                   "Measured profiles: one value per line, at most 49 per file")
        ->required();
    app.add_option("--hours", hoursText, "Elapsed time in hours, 0 to 1000 (default 100)")
        ->check(CLI::Validator(NumberIn(0, kMaxElapsedHours), "HOURS", "hours"));
    app.add_option("--temperature", temperatureText,
                   "Temperature in degrees Celsius, 0 to 100 (default 25)")
        ->check(CLI::Validator(NumberIn(0, kMaxTemperature), "CELSIUS", "temperature"));
    app.add_option("--solute", solute, "NaCl or CaCl2 (default NaCl)")
        ->check(CLI::IsMember({"NaCl", "CaCl2"}));
    app.add_flag("--descending", parsed.options.descending,
                 "The first half of the specimen started at 1 (high to low)");
    app.add_option("--jobs", batch.jobs, "Files fitted at once (default: one per core)")
        ->check(CLI::Range(1U, 1024U))
        ->type_name("N");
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

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.out = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = 2;
        parsed.err = std::string(kProgram) + ": " + error.what() + "\n" +
                     "Usage: tavrel-fit FILE... [--hours H] [--temperature C] "
                     "[--solute NaCl|CaCl2] [--descending]\n"
                     "                  [--jobs N] [--output-dir DIR] [--summary FILE.csv] "
                     "[--json] [--plot DIR]\n"
                     "Run with --help for more information.\n";
        return parsed;
    }
    parsed.options.file = batch.files.front();
    parsed.options.hours = NumberOf(hoursText);
    parsed.options.temperature = NumberOf(temperatureText);
    parsed.options.soluteIndex = solute == "CaCl2" ? 1 : 0;
    parsed.runFit = true;
    return parsed;
}

} // namespace tavrel::cli
