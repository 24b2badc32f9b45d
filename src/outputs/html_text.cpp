#include "html_text.h"

#include "shown_name.h"

#include <algorithm>

namespace tavrel::cli {

namespace {

// The length of the UTF-8 sequence that starts `text`, or 0 where it is not valid.
std::size_t SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length <= text.size() && IsUtf8(text.substr(0, length)) ? length : 0;
}

} // namespace

std::string HtmlText(std::string_view text)
{
    std::string html;
    html.reserve(text.size());
    while (!text.empty()) {
        switch (text.front()) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default: {
            const std::size_t length = SequenceLength(text);
            const auto byte = static_cast<unsigned char>(text.front());
            // Control characters (C0 but tab and line breaks, DEL, C1) are not allowed in HTML.
            const bool control =
                (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F ||
                (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[1]) < 0xA0);
            if (length == 0 || control) {
                html += "\xEF\xBF\xBD";
                text.remove_prefix(length == 0 ? 1 : length);
                continue;
            }
            html += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        }
        text.remove_prefix(1);
    }
    return html;
}

std::string InlineSvg(std::string_view svg, std::size_t suffix)
{
    if (svg.starts_with("<?xml")) {
        svg.remove_prefix(std::min(svg.size(), svg.find('\n') + 1));
    }
    std::string own = "-";
    own.append(std::to_string(suffix));
    // Ids are made only by the plot itself, as id="NAME" and url(#NAME) inside its tags; text
    // between tags (a file name) is left as it is. Each name gets the suffix at its end.
    std::string element;
    element.reserve(svg.size() + 256);
    std::size_t done = 0;
    const auto next = [&svg](std::size_t from) {
        return std::min(svg.find("id=\"", from), svg.find("url(#", from));
    };
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
        const std::size_t tagOpen = svg.rfind('<', at);
        const std::size_t tagClose = svg.rfind('>', at);
        const bool inTag = tagOpen != std::string_view::npos &&
                           (tagClose == std::string_view::npos || tagClose < tagOpen);
        const std::size_t end = svg.find_first_of("\")", at + 4);
        if (!inTag || end == std::string_view::npos) {
            continue;
        }
        element += svg.substr(done, end - done);
        element += own;
        done = end;
        at = end;
    }
    element += svg.substr(done);
    return element;
}

} // namespace tavrel::cli
