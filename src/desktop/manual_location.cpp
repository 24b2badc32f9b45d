#include "manual_location.h"

#include "utf8_path.h"

#include <stdexcept>
#include <system_error>

namespace tavrel::ui {

namespace {

constexpr const char* kManual = "manual.pdf";

// "a", "a or b", "a, b or c": the places in a sentence.
std::string ListedPlaces(const std::vector<std::filesystem::path>& places)
{
    std::string listed;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) {
            listed += i + 1 == places.size() ? " or " : ", ";
        }
        listed += Utf8FromPath(places[i]);
    }
    return listed;
}

} // namespace

std::vector<std::filesystem::path> ManualCandidates(const std::filesystem::path& programFolder)
{
    return {kManual, programFolder / kManual,
            (programFolder / ".." / "share" / "doc" / "tavrel" / kManual).lexically_normal()};
}

std::filesystem::path FindManual(const std::filesystem::path& programFolder)
{
    const std::vector<std::filesystem::path> candidates = ManualCandidates(programFolder);
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code unreadable; // a place that cannot be looked into holds no manual
        if (std::filesystem::is_regular_file(candidate, unreadable)) {
            return candidate;
        }
    }
    std::vector<std::filesystem::path> looked;
    looked.reserve(candidates.size());
    std::error_code noCurrentFolder;
    const std::filesystem::path current = std::filesystem::current_path(noCurrentFolder);
    for (const std::filesystem::path& candidate : candidates) {
        looked.push_back(candidate.is_relative() ? current / candidate : candidate);
    }
    throw std::runtime_error("The manual was not found: looked for " + ListedPlaces(looked));
}

} // namespace tavrel::ui
