#include "column_roles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavrel {

namespace {

// A header's words, each in lower case as written and with its accents folded away, so that
// an entry with accents must be written with them and one without matches either.
struct HeaderWords {
    std::vector<std::string> written;
    std::vector<std::string> folded;
};

// The ASCII letters of a Latin-1 letter's second UTF-8 byte (after 0xC3), lower-cased; empty
// for × and ÷, which separate words.
std::string_view FoldedLatin1(unsigned char second)
{
    static constexpr std::array<std::string_view, 64> kFolded{
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
        "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
        "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
    return second >= 0x80 && second <= 0xBF ? kFolded.at(second - 0x80U) : std::string_view{};
}

// Runs of Latin letters, so that "To (mm)" and "Depth_from" give their words and "Total" is
// never "to"; other scripts are matched within the whole header (Japanese has no spaces).
HeaderWords WordsOf(std::string_view header)
{
    HeaderWords words;
    std::string written;
    std::string folded;
    const auto end = [&] {
        if (!written.empty()) {
            words.written.push_back(std::move(written));
            words.folded.push_back(std::move(folded));
            written.clear();
            folded.clear();
        }
    };
    for (std::size_t i = 0; i < header.size(); ++i) {
        const auto c = static_cast<unsigned char>(header[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            written += lower;
            folded += lower;
        } else if (c == 0xC3 && i + 1 < header.size() &&
                   !FoldedLatin1(static_cast<unsigned char>(header[i + 1])).empty()) {
            auto second = static_cast<unsigned char>(header[++i]);
            // À to Þ lower-case by 0x20; ß has no capital here.
            if (second >= 0x80 && second <= 0x9E) {
                second = static_cast<unsigned char>(second + 0x20U);
            }
            written += static_cast<char>(0xC3);
            written += static_cast<char>(second);
            folded += FoldedLatin1(second);
        } else {
            end();
        }
    }
    end();
    return words;
}

enum class Match {
    Word,    // the whole word
    Prefix,  // the word's beginning: "thick" in "thickness"
    Ending,  // the word's end, for German compounds: "dicke" in "Schichtdicke"
    Leading, // the whole word, first in the header or after a depth word: "de" is too common
    Within,  // anywhere in the header, for scripts without spaces
};

struct HeaderWord {
    std::string_view text;
    Match match;
};

struct RoleWords {
    ColumnRole role;
    std::vector<HeaderWord> words;
};

// In the order they are tried.
const std::vector<RoleWords>& RoleTable()
{
    static const std::vector<RoleWords> kTable{
        {ColumnRole::Exclude,
         {{"remark", Match::Prefix},
          {"excl", Match::Prefix},
          {"note", Match::Prefix},
          {"comment", Match::Prefix},
          {"bemerk", Match::Prefix},
          {"anmerk", Match::Prefix},
          {"kommentar", Match::Prefix},
          {"remarque", Match::Prefix},
          {"observacion", Match::Prefix},
          {"comentario", Match::Prefix},
          {"nota", Match::Word},
          {"備考", Match::Within},
          {"除外", Match::Within},
          {"コメント", Match::Within}}},
        {ColumnRole::Uncertainty,
         {{"sd", Match::Word},
          {"std", Match::Word},
          {"stdev", Match::Word},
          {"uncert", Match::Prefix},
          {"unsicherheit", Match::Ending},
          {"standardabweichung", Match::Word},
          {"incert", Match::Prefix},
          {"ecart", Match::Word},
          {"desviacion", Match::Word},
          {"標準偏差", Match::Within},
          {"不確か", Match::Within}}},
        {ColumnRole::Value,
         {{"value", Match::Prefix},
          {"concentr", Match::Prefix},
          {"wert", Match::Prefix},
          {"wert", Match::Ending},
          {"konzentration", Match::Ending},
          {"gehalt", Match::Ending},
          {"valeur", Match::Prefix},
          {"teneur", Match::Word},
          {"valor", Match::Prefix},
          {"濃度", Match::Within},
          {"値", Match::Within},
          {"含有量", Match::Within}}},
        {ColumnRole::From,
         {{"from", Match::Word},
          {"von", Match::Word},
          {"de", Match::Leading},
          {"desde", Match::Word},
          {"から", Match::Within}}},
        {ColumnRole::To,
         {{"to", Match::Word},
          {"bis", Match::Word},
          {"\xC3\xA0", Match::Leading}, // à, which folded would be any "a"
          {"hasta", Match::Word},
          {"まで", Match::Within}}},
        {ColumnRole::Thickness,
         {{"thick", Match::Prefix},
          {"dicke", Match::Ending},
          {"epaisseur", Match::Word},
          {"espesor", Match::Word},
          {"厚さ", Match::Within},
          {"厚み", Match::Within}}},
        {ColumnRole::Depth,
         {{"depth", Match::Word},
          {"mid", Match::Prefix},
          {"tiefe", Match::Ending},
          {"mitte", Match::Prefix},
          {"profondeur", Match::Word},
          {"milieu", Match::Word},
          {"profundidad", Match::Word},
          {"medio", Match::Word},
          {"深さ", Match::Within},
          {"深度", Match::Within},
          {"中心", Match::Within},
          {"中点", Match::Within}}},
    };
    return kTable;
}

bool IsAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool NamesRole(const HeaderWords& words, std::string_view header, ColumnRole role);

bool Matches(const HeaderWord& entry, const HeaderWords& words, std::string_view header)
{
    if (entry.match == Match::Within) {
        return header.find(entry.text) != std::string_view::npos;
    }
    const std::vector<std::string>& list = IsAscii(entry.text) ? words.folded : words.written;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view word = list[i];
        switch (entry.match) {
        case Match::Word:
            if (word == entry.text) {
                return true;
            }
            break;
        case Match::Prefix:
            if (word.starts_with(entry.text)) {
                return true;
            }
            break;
        case Match::Ending:
            if (word.ends_with(entry.text)) {
                return true;
            }
            break;
        case Match::Leading:
            if (word == entry.text &&
                (i == 0 || NamesRole({{words.written[i - 1]}, {words.folded[i - 1]}}, "",
                                     ColumnRole::Depth))) {
                return true;
            }
            break;
        case Match::Within:
            break;
        }
    }
    return false;
}

bool NamesOneOf(const RoleWords& row, const HeaderWords& words, std::string_view header)
{
    return std::ranges::any_of(
        row.words, [&](const HeaderWord& entry) { return Matches(entry, words, header); });
}

bool NamesRole(const HeaderWords& words, std::string_view header, ColumnRole role)
{
    const auto& table = RoleTable();
    const auto found =
        std::ranges::find_if(table, [role](const RoleWords& row) { return row.role == role; });
    return NamesOneOf(*found, words, header);
}

} // namespace

ColumnRole RoleOfHeader(std::string_view header)
{
    const HeaderWords words = WordsOf(header);
    for (const RoleWords& row : RoleTable()) {
        if (NamesOneOf(row, words, header)) {
            return row.role;
        }
    }
    return ColumnRole::None;
}

std::optional<DepthUnit> UnitOfHeader(std::string_view header)
{
    std::string lower(header);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    struct Written {
        std::string_view text;
        DepthUnit unit;
    };
    static constexpr std::array kUnits{
        Written{"mm", DepthUnit::Millimetre},        Written{"cm", DepthUnit::Centimetre},
        Written{"um", DepthUnit::Micrometre},        Written{"\xC2\xB5m", DepthUnit::Micrometre},
        Written{"\xCE\xBCm", DepthUnit::Micrometre},
    };
    // ( ), [ ] and the full-width （ ） and ［ ］ that Japanese sheets use.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kBrackets{{
        {"(", ")"},
        {"[", "]"},
        {"\xEF\xBC\x88", "\xEF\xBC\x89"},
        {"\xEF\xBC\xBB", "\xEF\xBC\xBD"},
    }};
    for (const Written& unit : kUnits) {
        for (const auto& [open, close] : kBrackets) {
            const std::string bracketed =
                std::string(open) + std::string(unit.text) + std::string(close);
            if (lower.find(bracketed) != std::string::npos) {
                return unit.unit;
            }
        }
    }
    return std::nullopt;
}

bool NamesDepth(std::string_view header)
{
    switch (RoleOfHeader(header)) {
    case ColumnRole::From:
    case ColumnRole::To:
    case ColumnRole::Depth:
    case ColumnRole::Thickness:
        return true;
    case ColumnRole::None:
        return UnitOfHeader(header).has_value();
    case ColumnRole::Value:
    case ColumnRole::Exclude:
    case ColumnRole::Uncertainty:
        break;
    }
    return false;
}

std::vector<std::size_t> DepthLikeColumns(const std::vector<std::string>& headers,
                                          const std::vector<bool>& numeric,
                                          const std::vector<std::size_t>& taken)
{
    std::vector<std::size_t> depths;
    for (std::size_t column = 0; column < headers.size() && column < numeric.size(); ++column) {
        if (numeric[column] && std::ranges::find(taken, column) == taken.end() &&
            NamesDepth(headers[column])) {
            depths.push_back(column);
        }
    }
    return depths;
}

ColumnGuess GuessColumns(const std::vector<std::string>& headers, const std::vector<bool>& numeric)
{
    ColumnGuess guess;
    std::vector<ColumnRole> roles(numeric.size(), ColumnRole::None);
    for (std::size_t column = 0; column < headers.size() && column < roles.size(); ++column) {
        roles[column] = RoleOfHeader(headers[column]);
        std::optional<std::size_t>* slot = nullptr;
        switch (roles[column]) {
        case ColumnRole::From:
            slot = &guess.from;
            break;
        case ColumnRole::To:
            slot = &guess.to;
            break;
        case ColumnRole::Depth:
            slot = &guess.depth;
            break;
        case ColumnRole::Thickness:
            slot = &guess.thickness;
            break;
        case ColumnRole::Exclude:
            slot = &guess.exclude;
            break;
        case ColumnRole::Uncertainty:
            slot = &guess.uncertainty;
            break;
        case ColumnRole::Value:
        case ColumnRole::None:
            break;
        }
        if (slot != nullptr && !*slot) {
            *slot = column;
        }
    }
    if (guess.from.has_value() != guess.to.has_value()) {
        guess.from.reset();
        guess.to.reset();
    }
    if (guess.from) {
        guess.depth.reset();
        guess.thickness.reset();
    }
    if (guess.depth && !guess.thickness) {
        guess.depth.reset();
    }

    const auto taken = [&guess](std::size_t column) {
        return column == guess.from || column == guess.to || column == guess.depth ||
               column == guess.thickness || column == guess.exclude || column == guess.uncertainty;
    };
    for (const bool named : {true, false}) {
        for (std::size_t column = numeric.size(); column-- > 0 && !guess.value;) {
            if (numeric[column] && !taken(column) &&
                (!named || roles[column] == ColumnRole::Value)) {
                guess.value = column;
            }
        }
    }
    for (const auto& depthColumn : {guess.from, guess.depth, guess.thickness}) {
        if (depthColumn && !guess.depthUnit) {
            guess.depthUnit = UnitOfHeader(headers[*depthColumn]);
        }
    }
    return guess;
}

} // namespace tavrel
