#include "layout_memory.h"

#include "text_decoding.h"

#include <QCryptographicHash>
#include <QString>

#include <array>
#include <cstddef>
#include <utility>

namespace tavrel::workbench {
namespace {

// A key may hold any text, '/' and '\' too, which QSettings reads as groups: each layout's
// entry is filed under the SHA-256 of its key and keeps the key itself to be checked.
QString GroupOf(const std::string& layoutKey)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(layoutKey), QCryptographicHash::Sha256);
    return QStringLiteral("columnMapping/") + QString::fromLatin1(digest.toHex());
}

constexpr const char* kLayout = "layout";
constexpr const char* kDelimiter = "delimiter";
constexpr const char* kHeader = "header";
constexpr const char* kSheet = "sheet";
constexpr const char* kEncoding = "encoding";
constexpr const char* kDepthUnit = "depthUnit";

// Each column role's setting name beside where the request keeps it.
using ColumnSlot = std::optional<ColumnName> TableColumns::*;
constexpr std::array<std::pair<const char*, ColumnSlot>, 7> kColumnSlots{{
    {"valueColumn", &TableColumns::value},
    {"fromColumn", &TableColumns::from},
    {"toColumn", &TableColumns::to},
    {"depthColumn", &TableColumns::depth},
    {"thicknessColumn", &TableColumns::thickness},
    {"excludeColumn", &TableColumns::exclude},
    {"uncertaintyColumn", &TableColumns::uncertainty},
}};

// Delimiters by word, as tavrel-fit's --delimiter names them.
constexpr std::array<std::pair<char, const char*>, 3> kDelimiters{
    {{',', "comma"}, {';', "semicolon"}, {'\t', "tab"}}};

std::optional<std::string> TextSetting(const QSettings& settings, const char* name)
{
    if (!settings.contains(QString::fromLatin1(name))) {
        return std::nullopt;
    }
    return settings.value(QString::fromLatin1(name)).toString().toStdString();
}

void SetText(QSettings& settings, const char* name, const std::optional<std::string>& text)
{
    if (text) {
        settings.setValue(QString::fromLatin1(name), QString::fromStdString(*text));
    }
}

} // namespace

std::optional<TableReading> LayoutMemory::Recall(const std::string& layoutKey) const
{
    settings_.beginGroup(GroupOf(layoutKey));
    std::optional<TableReading> recalled;
    if (TextSetting(settings_, kLayout) == layoutKey) {
        TableReading reading;
        for (const auto& [name, slot] : kColumnSlots) {
            reading.request.columns.*slot = TextSetting(settings_, name);
        }
        reading.request.depthUnit = DepthUnitNamed(TextSetting(settings_, kDepthUnit).value_or(""))
                                        .value_or(DepthUnit::Millimetre);
        if (const auto header = TextSetting(settings_, kHeader)) {
            reading.request.header = *header == "yes";
        }
        const std::optional<std::string> delimiter = TextSetting(settings_, kDelimiter);
        for (const auto& [character, word] : kDelimiters) {
            if (delimiter == word) {
                reading.text.delimiter = character;
            }
        }
        reading.sheet = TextSetting(settings_, kSheet);
        reading.text.encoding = EncodingNamed(TextSetting(settings_, kEncoding).value_or(""));
        recalled = std::move(reading);
    }
    settings_.endGroup();
    return recalled;
}

void LayoutMemory::Remember(const std::string& layoutKey, const TableReading& reading)
{
    settings_.remove(GroupOf(layoutKey));
    settings_.beginGroup(GroupOf(layoutKey));
    SetText(settings_, kLayout, layoutKey);
    for (const auto& [name, slot] : kColumnSlots) {
        SetText(settings_, name, reading.request.columns.*slot);
    }
    SetText(settings_, kDepthUnit, std::string(DepthUnitName(reading.request.depthUnit)));
    if (reading.request.header) {
        SetText(settings_, kHeader, std::string(*reading.request.header ? "yes" : "no"));
    }
    for (const auto& [character, word] : kDelimiters) {
        if (reading.text.delimiter == character) {
            SetText(settings_, kDelimiter, std::string(word));
        }
    }
    SetText(settings_, kSheet, reading.sheet);
    if (reading.text.encoding) {
        SetText(settings_, kEncoding, EncodingName(*reading.text.encoding));
    }
    settings_.endGroup();
}

} // namespace tavrel::workbench
