#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace tavrel {

namespace {

struct Converted {
    std::string text;
    std::optional<std::size_t> faultAt;
};

// One iconv pass over the whole of `bytes`, up to the first byte that does not convert.
Converted Convert(std::string_view bytes, const char* from, const char* to)
{
    iconv_t descriptor = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1, which only a cast can name.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("The C library cannot convert ") + from + " to " + to);
    }
    const std::unique_ptr<void, decltype(&iconv_close)> owned(descriptor, &iconv_close);
    Converted converted;
    // iconv takes its input as non-const, but does not write to it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    // Four bytes out for each byte in is enough for every pair used here; the loop grows the
    // buffer all the same should it not be.
    converted.text.resize(4 * bytes.size() + 4);
    std::size_t written = 0;
    while (inLeft > 0) {
        char* out = converted.text.data() + written;
        std::size_t outLeft = converted.text.size() - written;
        const std::size_t result = iconv(descriptor, &in, &inLeft, &out, &outLeft);
        written = converted.text.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            converted.text.resize(2 * converted.text.size());
            continue;
        }
        // EILSEQ: no character of the encoding; EINVAL: one cut short by the end.
        converted.faultAt = bytes.size() - inLeft;
        break;
    }
    converted.text.resize(written);
    return converted;
}

} // namespace

Utf8Text Utf8FromEncoding(std::string_view bytes, TextEncoding encoding)
{
    // Through UTF-16 first: glibc's UTF-8 decoder takes code points beyond U+10FFFF and
    // passes them on to UTF-8 unchecked, while its UTF-16 encoder refuses them.
    const Converted wide =
        Convert(bytes, std::string(EncodingStandardName(encoding)).c_str(), "UTF-16LE");
    const Converted utf8 = Convert(wide.text, "UTF-16LE", "UTF-8");
    return {.text = utf8.text, .faultAt = wide.faultAt};
}

} // namespace tavrel
