// The temporaries staged and not yet put in place, for RemoveStagedFilesNow.
#pragma once

#include <string_view>

namespace tavrel {

// What RegisterTemporary gives when the program is ending: the temporary was removed at once.
inline constexpr int kStagingClosed = -2;

// Enters the temporary `name` in the folder `folder` (a KeptFolder descriptor); its slot, or
// -1 when every slot is taken (the temporary is then removed only the ordinary way), or
// kStagingClosed once RemoveStagedFilesNow has begun.
[[nodiscard]] int RegisterTemporary(int folder, std::string_view name) noexcept;

// Takes the temporary of `slot` (-1: none) out once it is renamed or removed.
void UnregisterTemporary(int slot) noexcept;

} // namespace tavrel
