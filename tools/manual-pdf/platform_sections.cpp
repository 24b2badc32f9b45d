#include "platform_sections.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tavrel::manual {

namespace {

constexpr std::string_view kOpen = "<!-- ";
constexpr std::string_view kClose = " -->";
constexpr std::string_view kEnd = "end";

bool IsPlatform(std::string_view name)
{
    return std::ranges::find(kPlatforms, name) != std::end(kPlatforms);
}

// "<!-- word -->" at the end of `line` (the whole line when it holds nothing else): the word.
std::optional<std::string_view> TrailingMarker(std::string_view line)
{
    if (!line.ends_with(kClose)) {
        return std::nullopt;
    }
    const std::size_t open = line.rfind(kOpen);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t wordStart = open + kOpen.size();
    return line.substr(wordStart, line.size() - kClose.size() - wordStart);
}

std::invalid_argument MarkerError(std::size_t lineNumber, const std::string& what)
{
    return std::invalid_argument("line " + std::to_string(lineNumber) + ": " + what);
}

} // namespace

std::string ManualForPlatform(std::string_view markdown, std::string_view platform)
{
    if (!IsPlatform(platform)) {
        throw std::invalid_argument("unknown platform \"" + std::string(platform) + "\"");
    }
    std::string kept;
    kept.reserve(markdown.size());
    std::optional<std::string_view> block; // the system of the block we are in
    std::size_t lineNumber = 0;
    while (!markdown.empty()) {
        const std::size_t lineEnd = std::min(markdown.find('\n'), markdown.size());
        std::string_view line = markdown.substr(0, lineEnd);
        const bool lineBreak = lineEnd < markdown.size();
        markdown.remove_prefix(lineBreak ? lineEnd + 1 : lineEnd);
        ++lineNumber;

        const std::optional<std::string_view> marker = TrailingMarker(line);
        if (marker && !IsPlatform(*marker) && *marker != kEnd) {
            // Any other comment is the manual's own text.
            kept.append(line).append(lineBreak ? "\n" : "");
            continue;
        }
        if (marker && line.size() == kOpen.size() + marker->size() + kClose.size()) {
            if (*marker == kEnd) {
                if (!block) {
                    throw MarkerError(lineNumber, "<!-- end --> with no block open");
                }
                block.reset();
            } else if (block) {
                throw MarkerError(lineNumber,
                                  "a block inside the " + std::string(*block) + " block");
            } else {
                block = *marker;
            }
            continue;
        }
        std::optional<std::string_view> owner = block;
        if (marker) {
            if (*marker == kEnd) {
                throw MarkerError(lineNumber, "<!-- end --> must stand on a line of its own");
            }
            owner = *marker;
            line = line.substr(0, line.rfind(kOpen));
            while (line.ends_with(' ')) {
                line.remove_suffix(1);
            }
        }
        if (!owner || *owner == platform) {
            kept.append(line).append(lineBreak ? "\n" : "");
        }
    }
    if (block) {
        throw MarkerError(lineNumber, "the " + std::string(*block) + " block is not closed");
    }
    return kept;
}

} // namespace tavrel::manual
