// The system a run ran on, as a report records it: "Linux 6.1.0-18-amd64 x86_64".
#pragma once

#include <string>

namespace tavrel {

[[nodiscard]] std::string SystemName();

} // namespace tavrel
