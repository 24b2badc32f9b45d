// The folders results are written into, each opened once and kept open for the process's
// life: temporaries are made, renamed and removed through the folder's descriptor, so a
// folder moved away meanwhile still gets them removed, and a batch of thousands of files
// uses a descriptor per folder. A signal handler may use the descriptors at any moment,
// which is why they are never closed.
#pragma once

#include <string>

namespace tavrel {

// The descriptor of the folder `folder` ("" the current one), shared by every caller naming
// the same folder (device and inode); -1 when it cannot be opened.
[[nodiscard]] int KeptFolder(const std::string& folder);

} // namespace tavrel
