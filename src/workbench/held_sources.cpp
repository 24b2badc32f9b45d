#include "held_sources.h"

#include "run_error.h"

#include <algorithm>

namespace tavrel::workbench {

HeldSources::HeldSources(const Series& series)
{
    for (const Specimen& specimen : series.specimens) {
        bytes_.emplace(specimen.inputs.file, specimen.source.bytes);
    }
}

void HeldSources::read(const std::string& fileName,
                       const std::function<NeedOfBytes(std::string_view)>& take)
{
    const auto held = bytes_.find(fileName);
    if (held == bytes_.end()) {
        throw FitError("Cannot read \"" + fileName + "\": the workbench holds no such profile");
    }
    // In pieces, as a file is read, so that readers that stop early stop here too.
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string_view bytes = held->second;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        if (take(bytes.substr(at, std::min(kPiece, bytes.size() - at))) == NeedOfBytes::None) {
            return;
        }
    }
}

} // namespace tavrel::workbench
