// Base64 as RFC 4648 defines it: its test vectors, any byte, and only canonical text read.
#include "base64_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrel::workbench {
namespace {

TEST(Base64Text, RfcVectorsBothWays)
{
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Text(bytes), text);
        EXPECT_EQ(BytesOfBase64(text), bytes);
    }
}

TEST(Base64Text, EveryByteRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(255 - i);
    }
    EXPECT_EQ(BytesOfBase64(Base64Text(bytes)), bytes);
}

TEST(Base64Text, OnlyCanonicalTextIsRead)
{
    for (const char* text :
         {"Zg", "Zg=", "Zm9v!A==", "Zh==", "Zm9=", "Z===", "====", "Zg==Zg==", "Zm 9v", "Zm9v\n"}) {
        EXPECT_EQ(BytesOfBase64(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace tavrel::workbench
