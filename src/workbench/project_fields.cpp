#include "project_fields.h"

#include <algorithm>

namespace tavrel::workbench {

namespace {

std::string PathOf(const std::string& parent, std::string_view key)
{
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// "a string", "an object", "null": what was found where something else was expected.
std::string Found(const nlohmann::json& value)
{
    const std::string type = value.type_name();
    if (value.is_null()) {
        return "null";
    }
    const bool vowel = type.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + type;
}

} // namespace

Field Field::Member(std::string_view key) const
{
    if (!value.is_object()) {
        Refuse("should be an object, not " + Found(value));
    }
    const auto member = value.find(key);
    if (member == value.end()) {
        Refuse("\"" + std::string(key) + "\" is missing");
    }
    return {.value = *member, .path = PathOf(path, key), .specimen = specimen};
}

std::optional<Field> Field::OptionalMember(std::string_view key) const
{
    if (!value.is_object()) {
        Refuse("should be an object, not " + Found(value));
    }
    const auto member = value.find(key);
    if (member == value.end() || member->is_null()) {
        return std::nullopt;
    }
    return Field{.value = *member, .path = PathOf(path, key), .specimen = specimen};
}

std::vector<Field> Field::Elements() const
{
    if (!value.is_array()) {
        Refuse("should be an array, not " + Found(value));
    }
    std::vector<Field> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        elements.push_back({.value = value[i],
                            .path = path + "[" + std::to_string(i) + "]",
                            .specimen = specimen});
    }
    return elements;
}

double Field::Number() const
{
    // JSON has no NaN or infinity, and the parser refuses numbers beyond a double's range, so
    // every number read is finite.
    if (!value.is_number()) {
        Refuse("should be a number, not " + Found(value));
    }
    return value.get<double>();
}

bool Field::Boolean() const
{
    if (!value.is_boolean()) {
        Refuse("should be true or false, not " + Found(value));
    }
    return value.get<bool>();
}

std::string Field::Text() const
{
    if (!value.is_string()) {
        Refuse("should be a string, not " + Found(value));
    }
    return value.get<std::string>();
}

std::size_t Field::Count() const
{
    if (!value.is_number_unsigned()) {
        Refuse("should be a whole number of 0 or more, not " +
               (value.is_number() ? value.dump() : Found(value)));
    }
    return value.get<std::size_t>();
}

void Field::CollectUnknown(std::initializer_list<std::string_view> known,
                           std::vector<std::string>& unknown) const
{
    if (!value.is_object()) {
        Refuse("should be an object, not " + Found(value));
    }
    for (const auto& [key, member] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            unknown.push_back(PathOf(path, key));
        }
    }
}

void Field::Refuse(const std::string& problem) const
{
    std::string where = specimen;
    if (!path.empty()) {
        where += (where.empty() ? "" : ", ") + path;
    }
    throw ProjectError("Cannot open the project: " + (where.empty() ? "" : where + ": ") + problem);
}

} // namespace tavrel::workbench
