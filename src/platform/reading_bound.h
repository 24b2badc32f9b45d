// How far a measured file is read. Pseudo files (/proc, /sys) report a size of 0 whatever
// they hold, and some hold far more than they report: /proc/self/pagemap reads as hundreds
// of gigabytes of zeros. A file is read no further than the size it reported when it was
// opened, or 1 MiB where that is less: every such file that is really small reads whole,
// and one that goes on beyond the bound (it grows while read, or reports a size it does not
// have) is refused instead of read for minutes.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tavrel {

// Far beyond any measured profile's text, far below what takes noticeable time to read.
inline constexpr std::uint64_t kLeastReadingBound = std::uint64_t{1} << 20U;

[[nodiscard]] constexpr std::uint64_t ReadingBound(std::uint64_t reportedSize)
{
    return std::max(reportedSize, kLeastReadingBound);
}

} // namespace tavrel
