// File names as the most folding file systems compare them: vfat, exFAT, NTFS, SMB shares,
// APFS and case-insensitive ext4 take "A.txt" and "a.txt", or "café" precomposed and
// decomposed, for one name.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// A form equal for two names exactly when such a file system may take them for one: case
// folded and in canonical composition (NFC). A name that is not valid UTF-8 is its own
// bytes, which no folded form can equal.
[[nodiscard]] std::string FoldedName(std::string_view name);

} // namespace tavrel
