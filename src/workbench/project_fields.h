// A project file's fields read with their JSON paths, so that every refusal names the field
// to look at ("series.specimens[1].hours") and, inside a specimen, which specimen it is.
#pragma once

#include "enum_names.h"
#include "project_file.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::workbench {

// One value of the document and where it stands.
struct Field {
    const nlohmann::json& value;
    std::string path;     // "series.specimens[0].hours"; empty for the document itself
    std::string specimen; // "specimen 1 (\"mortar-A.csv\")" inside a specimen, else empty

    // The member `key` of this object: required, or none when absent or null.
    [[nodiscard]] Field Member(std::string_view key) const;
    [[nodiscard]] std::optional<Field> OptionalMember(std::string_view key) const;
    // The elements of this array.
    [[nodiscard]] std::vector<Field> Elements() const;

    // This value as the type named; anything else is refused.
    [[nodiscard]] double Number() const;
    [[nodiscard]] bool Boolean() const;
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] std::size_t Count() const; // a whole number, 0 or more

    // The members of this object not among `known`, by path: what a newer version added.
    void CollectUnknown(std::initializer_list<std::string_view> known,
                        std::vector<std::string>& unknown) const;

    // Throws ProjectError naming this field: "<specimen>, <path>: <problem>".
    [[noreturn]] void Refuse(const std::string& problem) const;
};

// The enumerator `field` names among `names`; refused, with the names it could be, otherwise.
template <typename Enum, std::size_t Count>
[[nodiscard]] Enum Named(const Field& field, const std::array<std::string_view, Count>& names,
                         std::string_view what)
{
    const std::string name = field.Text();
    if (const std::optional<Enum> named = EnumeratorNamed<Enum>(names, name)) {
        return *named;
    }
    std::string list;
    for (std::size_t i = 0; i < Count; ++i) {
        list += std::string(i == 0           ? ""
                            : i + 1 == Count ? " or "
                                             : ", ") +
                "\"" + std::string(names.at(i)) + "\"";
    }
    field.Refuse("\"" + name + "\" is no " + std::string(what) + "; it is one of " + list);
}

} // namespace tavrel::workbench
