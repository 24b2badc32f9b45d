// Any bytes as a batch plan, beside a plain measured file and a table, read with the
// command line's defaults: either every specimen's inputs, each naming a file that exists
// and holding numbers within the engine's limits, or exactly one FitError that begins with
// the plan's name, so the user knows which file to mend.
//
// Input: the plan's bytes.
#include "fit_options.h"
#include "fuzz_check.h"
#include "plan_file.h"
#include "run_error.h"
#include "scratch_dir.h"
#include "utf8_path.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tavrel::fuzz::Require;

// The folder a plan names its files in: the plan is rewritten for every input, the two
// measured files stay.
struct PlanFolder {
    tavrel::testing::ScratchDir scratch{tavrel::testing::ScratchDir::Cwd::Stay};
    PlanFolder()
    {
        scratch.Write("plain.txt", tavrel::testing::kWorkedExample);
        scratch.Write("table.csv", "From (mm),To (mm),Cl (mass %)\n0,4,0.31\n4,8,0.22\n");
    }
};

void CheckInputs(const tavrel::FitInputs& inputs)
{
    std::error_code error;
    Require(std::filesystem::is_regular_file(tavrel::PathFromUtf8(inputs.file), error),
            "a specimen's file exists", inputs.file);
    Require(inputs.hours >= 0 && inputs.hours <= tavrel::kLongestElapsedHours,
            "hours within 0 to 100000");
    Require(inputs.temperature >= tavrel::kMinTemperature &&
                inputs.temperature <= tavrel::kMaxTemperature,
            "temperature within 0 to 100");
    Require(inputs.solute == tavrel::Solute::NaCl || inputs.solute == tavrel::Solute::CaCl2,
            "a known solute");
    const tavrel::SearchRange& range = inputs.model.range;
    Require(range.low >= tavrel::kSmallestFactor && range.high <= tavrel::kLargestFactor &&
                range.low < range.high,
            "a search range within the widest, its lower end first");
    Require(inputs.model.sliceLengthCm >= tavrel::kMinSliceLengthCm &&
                inputs.model.sliceLengthCm <= tavrel::kMaxSliceLengthCm,
            "a slice length within limits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PlanFolder folder;
    const std::string plan = folder.scratch.Write(
        "plan.csv", std::string_view(reinterpret_cast<const char*>(data), size));

    try {
        const std::vector<tavrel::FitInputs> specimens =
            tavrel::cli::ReadPlan(plan, tavrel::cli::DefaultTexts());
        Require(!specimens.empty(), "a plan that reads lists a specimen");
        for (const tavrel::FitInputs& inputs : specimens) {
            CheckInputs(inputs);
        }
    } catch (const tavrel::FitError& error) {
        const std::string message = error.what();
        Require(message.starts_with('"' + plan + '"'), "a refusal begins with the plan's name",
                message);
    } catch (const std::exception& error) {
        Require(false, "a plan throws nothing but FitError", error.what());
    }
    return 0;
}
