#include "source_encoding.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tavrel::workbench {

bool IsUtf8(std::string_view bytes)
{
    // nlohmann-json's strict serialiser checks UTF-8 as RFC 3629 defines it and refuses
    // anything else, which is exactly what a JSON string can carry.
    try {
        static_cast<void>(nlohmann::json(std::string(bytes)).dump());
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

} // namespace tavrel::workbench
