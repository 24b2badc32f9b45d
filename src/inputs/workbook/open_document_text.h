// The text of an OpenDocument cell as the sheet shows it: each paragraph (<text:p>) on a line
// of its own, white space in the XML collapsed as the format prescribes (a run of blanks,
// tabs and line ends is one space, none at a paragraph's ends), and the spaces, tabs and
// line breaks it keeps written as elements (<text:s text:c="3"/>, <text:tab/>,
// <text:line-break/>). Text of a note's body and of ruby annotations above East Asian text
// is no part of what the cell shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tavrel {

class CellText {
public:
    void StartParagraph()
    {
        if (paragraphs_ > 0) {
            text_ += '\n';
        }
        ++paragraphs_;
        afterBlank_ = true; // a paragraph's leading white space is dropped
        collapsedAtEnd_ = false;
    }
    void EndParagraph()
    {
        if (collapsedAtEnd_) {
            text_.pop_back();
            collapsedAtEnd_ = false;
        }
    }
    void Text(std::string_view text)
    {
        for (const char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!afterBlank_) {
                    text_ += ' ';
                    afterBlank_ = true;
                    collapsedAtEnd_ = true;
                }
            } else {
                text_ += c;
                afterBlank_ = false;
                collapsedAtEnd_ = false;
            }
        }
    }
    // What <text:s>, <text:tab> and <text:line-break> stand for; white space after them in
    // the XML is collapsed as after any other character.
    void Kept(std::size_t count, char c)
    {
        text_.append(count, c);
        afterBlank_ = false;
        collapsedAtEnd_ = false;
    }
    [[nodiscard]] std::size_t Size() const { return text_.size(); }
    [[nodiscard]] std::string Take()
    {
        std::string text = std::exchange(text_, std::string());
        paragraphs_ = 0;
        afterBlank_ = false;
        collapsedAtEnd_ = false;
        return text;
    }

private:
    std::string text_;
    std::size_t paragraphs_ = 0;
    bool afterBlank_ = false;     // the last character was white space (or none yet)
    bool collapsedAtEnd_ = false; // text_ ends in a space collapsed from the XML
};

} // namespace tavrel
