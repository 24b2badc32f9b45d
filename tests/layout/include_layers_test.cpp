// The house's floors: every source under src/ includes only headers of its own folder or of
// the folders beneath it, so that the engine never reaches up into a front end and no front
// end borrows from another. The floors are listed here once, from the ground up; folders on
// one floor (the three front ends) may not include each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

struct Floor {
    const char* folder; // under src/
    int level;
};

const std::vector<Floor> kFloors = {
    {"platform", 0}, {"inputs", 1},  {"inputs/workbook", 2}, {"fit", 3},
    {"series", 4},   {"outputs", 5}, {"outputs_qt", 6},      {"desktop", 7},
    {"cli", 8},      {"ui", 8},      {"workbench", 8},
};

const fs::path kSources = fs::path(TAVREL_SOURCE_DIR) / "src";

// The floor of the folder a file stands in, by its folder's path under src/.
std::optional<Floor> FloorOf(const fs::path& file)
{
    const std::string folder = fs::relative(file.parent_path(), kSources).generic_string();
    for (const Floor& floor : kFloors) {
        if (folder == floor.folder) {
            return floor;
        }
    }
    return std::nullopt;
}

// Every header under src/ by its file name: includes name headers bare, and each build
// target puts its own folder on the include path.
std::map<std::string, fs::path> HeadersByName()
{
    std::map<std::string, fs::path> headers;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (entry.path().extension() == ".h") {
            headers.emplace(entry.path().filename().string(), entry.path());
        }
    }
    return headers;
}

std::vector<std::string> QuotedIncludes(const fs::path& file)
{
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kInclude)) {
            names.push_back(match[1].str());
        }
    }
    return names;
}

TEST(IncludeLayers, EveryFolderOfTheSourcesIsAFloor)
{
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".h" || extension == ".cpp") {
            EXPECT_TRUE(FloorOf(entry.path()))
                << fs::relative(entry.path(), kSources).generic_string()
                << " stands in a folder that is no floor of the house";
        }
    }
}

TEST(IncludeLayers, IncludesRunDownOnly)
{
    const std::map<std::string, fs::path> headers = HeadersByName();
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const std::string extension = entry.path().extension().string();
        const std::optional<Floor> from = FloorOf(entry.path());
        if ((extension != ".h" && extension != ".cpp") || !from) {
            continue;
        }
        for (const std::string& name : QuotedIncludes(entry.path())) {
            const auto header = headers.find(fs::path(name).filename().string());
            // Generated headers (the form's, the version's) belong to their own target.
            if (header == headers.end()) {
                continue;
            }
            const std::optional<Floor> to = FloorOf(header->second);
            ASSERT_TRUE(to);
            ++checked;
            const bool same = std::string(from->folder) == to->folder;
            EXPECT_TRUE(same || to->level < from->level)
                << fs::relative(entry.path(), kSources).generic_string() << " includes "
                << fs::relative(header->second, kSources).generic_string() << ", "
                << (to->level == from->level ? "beside it" : "above it");
        }
    }
    EXPECT_GT(checked, 0U) << "no include was read: is " << kSources << " the sources?";
}

} // namespace
} // namespace tavrel::testing
