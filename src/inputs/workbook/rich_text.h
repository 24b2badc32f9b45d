// The text of a string item as a spreadsheet shows it: the <t> of a plain string, or the
// <t> of every formatted run (<r>) joined, without the phonetic guides (<rPh>) that some
// writers add above East Asian text. Shared strings (<si>) and inline strings (<is>) both
// hold such items.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tavrel {

class RichText {
public:
    // Feed every element and text inside the item; Take() returns the text and starts over,
    // Clear() only starts over.
    void Start(std::string_view name)
    {
        if (name == "rPh") {
            ++phoneticDepth_;
        } else if (name == "t" && phoneticDepth_ == 0) {
            inText_ = true;
        }
    }
    void End(std::string_view name)
    {
        if (name == "rPh" && phoneticDepth_ > 0) {
            --phoneticDepth_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void Text(std::string_view text)
    {
        if (inText_) {
            text_.append(text);
        }
    }
    [[nodiscard]] std::string Take()
    {
        std::string text = std::exchange(text_, std::string());
        Clear();
        return text;
    }
    void Clear()
    {
        text_.clear();
        phoneticDepth_ = 0;
        inText_ = false;
    }

private:
    std::string text_;
    int phoneticDepth_ = 0;
    bool inText_ = false;
};

} // namespace tavrel
