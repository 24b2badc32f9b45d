// Whether a folder's file system tells apart names that the most folding file systems take
// for one, found by trying it rather than by the file system's type: a case-folding ext4 or
// tmpfs folder sits among ordinary ones, and a share may fold or not.
#pragma once

#include <string>

namespace tavrel {

// True only when `folder` ("" is the current folder) was shown to keep apart names that
// differ in case and names that differ in Unicode normal form: a probe entry made there
// with an exclusive create is reached by neither its upper-cased nor its decomposed
// spelling. False when either reaches it or the folder cannot be probed (missing, not
// writable). The probe is removed at once.
[[nodiscard]] bool FolderTellsNamesApart(const std::string& folder);

} // namespace tavrel
