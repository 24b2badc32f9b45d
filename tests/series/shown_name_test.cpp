// How names and messages are shown where their raw bytes could break an output or speak to
// the terminal: the exact escaped forms, that a shell reads them back as the same bytes, and
// that ordinary names and messages pass unchanged.
#include "run_process.h"
#include "shell_word.h"
#include "shown_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace tavrel::testing {
namespace {

using cli::ShownName;
using cli::TerminalText;

// Equal `name` and `shown` mark a name that passes unchanged, and the tests below branch on that
// equality. `what` reaches only failure output through PrintTo. The suite has no name generator,
// so its tests are numbered by position and a case inserted in the middle renumbers the later
// ones.
struct NameCase {
    const char* what;
    std::string name;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

class ShownNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNames, EscapeExactlyWhatMustBeEscaped)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(ShownName(c.name), c.shown);
    // The predicate must agree with the function: true exactly when ShownName gives the name back
    // unchanged.
    EXPECT_EQ(cli::IsCleanName(c.name), c.name == c.shown);
    // Whatever the name, its shown form is one line of UTF-8 without controls, and an
    // escaped form is never taken for a clean name.
    EXPECT_EQ(TerminalText(c.shown), c.shown);
    // An opening quote is what tells an escaped form from a bare name. So 'a'$'\377''.txt', itself
    // given as a name, is quoted once more, while a.txt comes back bare.
    EXPECT_EQ(ShownName(c.shown).starts_with('\''), c.name != c.shown);
}

TEST_P(ShownNames, ReadBackAsTheSameBytes)
{
    const NameCase& c = GetParam();
    // An unchanged name is not written as a shell word: the lone apostrophe in my file's (copy)
    // would open a quote there.
    if (c.name == c.shown) {
        return; // shown as it stands
    }
    EXPECT_EQ(ShellWordBytes(c.shown), c.name);
#ifndef _WIN32
    // The shell itself, where there is one, is the reference the form is written for.
    if (std::filesystem::exists("/bin/bash")) {
        // The shown form is pasted in with no quotes of its own, so it must hold together as one
        // word. The $'...' pieces are bash syntax, and printf %s adds no newline that would upset
        // the comparison.
        const ProcessResult result = RunProcess({"/bin/bash", "-c", "printf %s " + c.shown});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.name);
    }
#endif
}

// Plain runs stand in '...', escaped bytes in $'...', as a named escape or three octal digits: C2
// 9B becomes \302\233. A name starting with an escaped byte gets an empty '' first, so the form
// still opens with a quote. Literals such as "\xc2\x9b" "31m" are split because the hex escape
// would otherwise take in the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownNames,
    ::testing::Values(
        NameCase{"Plain", "a.txt", "a.txt"},
        NameCase{"SpacesAndQuotesInside", "my file's (copy) \"2\".txt",
                 "my file's (copy) \"2\".txt"},
        NameCase{"WindowsPath", "C:\\data\\a b.txt", "C:\\data\\a b.txt"},
        NameCase{"NonAsciiLetters", "caf\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80.txt",
                 "caf\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80.txt"},
        NameCase{"DollarInside", "a$'b'.txt", "a$'b'.txt"},
        NameCase{"ForgedResultLine", "a\nb.txt: Tortuosity = 0.999",
                 "'a'$'\\n''b.txt: Tortuosity = 0.999'"},
        NameCase{"EscapeSequenceFirst", "\x1b[31mred.txt", "''$'\\033''[31mred.txt'"},
        NameCase{"ControlsInARowAtTheEnd", "a\t\r\a\b\v\f", "'a'$'\\t\\r\\a\\b\\v\\f'"},
        NameCase{"Delete", "a\x7f", "'a'$'\\177'"},
        NameCase{"C1Control",
                 "a\xc2\x9b"
                 "31m",
                 "'a'$'\\302\\233''31m'"},
        NameCase{"InvalidByte", "a\xff.txt", "'a'$'\\377''.txt'"},
        NameCase{"EncodedSurrogate", "\xed\xa0\x80.txt", "''$'\\355\\240\\200''.txt'"},
        NameCase{"Overlong", "\xc0\xaf", "''$'\\300\\257'"},
        NameCase{"BeyondU10FFFF", "\xf4\x90\x80\x80", "''$'\\364\\220\\200\\200'"},
        NameCase{"CutShort", "a\xe6\x97", "'a'$'\\346\\227'"},
        NameCase{"NonCharacterFFFE", "\xef\xbf\xbe", "''$'\\357\\277\\276'"},
        NameCase{"NonCharacterFFFF", "x\xef\xbf\xbf", "'x'$'\\357\\277\\277'"},
        NameCase{"LeadingQuote", "'quoted.txt", "''\\''quoted.txt'"},
        NameCase{"LeadingDollarQuote", "$'x'", "'$'\\''x'\\'''"},
        NameCase{"QuoteAfterControl", "a\n'b", "'a'$'\\n'\\''b'"}));

// Messages get their escapes in place, with no quotes around them. Backslashes are not doubled, so
// the shown text cannot be turned back into the original bytes.
struct MessageCase {
    const char* what;
    std::string message;
    std::string shown;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.what;
}

class TerminalMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(TerminalMessages, ShowControlsAndStrayBytesAsEscapes)
{
    EXPECT_EQ(TerminalText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalMessages,
    ::testing::Values(
        MessageCase{"Ordinary", "\"0.27l\" is an invalid float", "\"0.27l\" is an invalid float"},
        MessageCase{"BackslashesAndLetters", "Unable to open file \"C:\\d\\caf\xc3\xa9.txt\"",
                    "Unable to open file \"C:\\d\\caf\xc3\xa9.txt\""},
        MessageCase{"TitleSequence", "\"\x1b]0;owned\x07\" is an invalid float",
                    "\"\\033]0;owned\\a\" is an invalid float"},
        MessageCase{"LineBreakInAName", "Unable to open file \"a\nb.txt: Tortuosity = 0.999\"",
                    "Unable to open file \"a\\nb.txt: Tortuosity = 0.999\""},
        MessageCase{"TabAndDelete", "\"1\t2\x7f\"", "\"1\\t2\\177\""},
        MessageCase{"C1Control",
                    "\"\xc2\x9b"
                    "2J\"",
                    "\"\\302\\2332J\""},
        MessageCase{"InvalidBytes", "\"\xff\xed\xa0\x80\"", "\"\\377\\355\\240\\200\""}));

TEST(HexBytes, GivesTwoLowercaseDigitsPerByte)
{
    // The length is given because the literal holds a NUL, where a plain conversion would stop
    // after two bytes. 0F checks the leading zero, FF a byte that is negative where char is
    // signed.
    EXPECT_EQ(cli::HexBytes(std::string("a\xff\x00\x0f", 4)), "61ff000f");
    EXPECT_EQ(cli::HexBytes(""), "");
}

} // namespace
} // namespace tavrel::testing
