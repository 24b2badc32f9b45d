// The pieces a report is made of: the digest that names each file's bytes, the date and the
// command line that say how it was made, and the escaping that keeps names from adding
// markup.
#include "file_digest.h"
#include "html_text.h"
#include "report_content.h"
#include "report_facts.h"
#include "run_error.h"
#include "shell_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tavrel::cli;

// FIPS 180-2, appendix B: the one-block and the multi-block message, and the empty one.
TEST(ReportPieces, Sha256MatchesTheStandardsExamples)
{
    // The second message is 56 bytes long: with the padding byte and the 8-byte length it needs
    // 65, one more than a block holds, so the padding spills into a second block.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [message, digest] : cases) {
        EXPECT_EQ(Sha256Hex(message), digest) << message.size() << " bytes";
    }
}

// A reader that hands a file out in pieces and stops when its reader needs no more.
class PiecesRead final : public tavrel::FileReader {
public:
    explicit PiecesRead(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
    // Ignores the name and hands out the pieces in order until `take` answers None, so whatever
    // wraps this reader gets the later pieces only by continuing to ask for them.
    void read(const std::string& /*fileName*/,
              const std::function<tavrel::NeedOfBytes(std::string_view)>& take) override
    {
        for (const std::string& piece : pieces_) {
            if (take(piece) == tavrel::NeedOfBytes::None) {
                return;
            }
        }
    }

private:
    std::vector<std::string> pieces_;
};

// The inner callback declines after the first piece, yet the digest must cover all three.
// HashingRead therefore has to keep PiecesRead going for the digest while passing nothing more to
// the callback, which `seen` confirms by holding one piece.
TEST(ReportPieces, DigestIsOfTheWholeFileWhereItsReaderStopsEarly)
{
    PiecesRead pieces({"0.1\n", "0.2\n", "trailing bytes the reader never wanted\n"});
    HashingRead hashing(pieces);
    std::string seen;
    hashing.read("f", [&seen](std::string_view piece) {
        seen += piece;
        return tavrel::NeedOfBytes::None; // the first piece was enough
    });
    EXPECT_EQ(seen, "0.1\n");
    EXPECT_EQ(hashing.Digest(), Sha256Hex("0.1\n0.2\ntrailing bytes the reader never wanted\n"));
}

TEST(ReportPieces, DatesAreUtcOnTheGregorianCalendar)
{
    // The last case is one second before midnight, so a calendar that wrongly gave 2100 a leap day
    // would still pass it, but one that miscounted the earlier leap days would not.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01 00:00:00 UTC"},
        {951782400, "2000-02-29 00:00:00 UTC"}, // a leap day of a century divisible by 400
        {1765000000, "2025-12-06 05:46:40 UTC"},
        {4107542399, "2100-02-28 23:59:59 UTC"}, // 2100 is no leap year
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(UtcDateText(seconds), text);
    }
}

TEST(ReportPieces, SourceDateEpochIsWholeSecondsOrRefused)
{
    // A null pointer, as getenv returns for an unset variable, and an empty text both mean that no
    // date was given, which is not an error. Any other text must be digits throughout: a sign, a
    // leading space or trailing letters are refused.
    EXPECT_EQ(SourceDateEpoch(nullptr), std::nullopt);
    EXPECT_EQ(SourceDateEpoch(""), std::nullopt);
    EXPECT_EQ(SourceDateEpoch("1765000000"), 1765000000);
    for (const char* bad : {"1.5", "-1", "12abc", " 12", "tomorrow"}) {
        EXPECT_THROW((void)SourceDateEpoch(bad), tavrel::FitError) << bad;
    }
}

TEST(ReportPieces, CommandLineReadsBackAsTheArgumentsGiven)
{
    const std::vector<std::string> arguments = {"--hours", "48", "my file.txt", "it's",   "=cmd",
                                                "a\nb",    "",   "--levels",    "2.4,fit"};
    const std::string line = CommandLineText("tavrel-fit", arguments);
    // The 23 characters end with the quote that opens 'my file.txt', which shows that plain words
    // stay bare and a word with a space is quoted.
    EXPECT_EQ(line.substr(0, 23), "tavrel-fit --hours 48 '");
    // Each quoted word is one argument's exact bytes.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    const std::string rest = line.substr(std::string("tavrel-fit ").size());
    // Splits the line at spaces outside quotes but leaves quotes and backslashes in the words. For
    // 'it'\''s' the quote closes after "it", the pair \' is taken whole, and a new quote opens
    // before "s".
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        // Taking both characters at once keeps the escaped apostrophe from flipping `quoted`.
        // Inside single quotes a backslash is an ordinary character, as in a POSIX shell.
        if (c == '\\' && !quoted && i + 1 < rest.size()) {
            word += rest.substr(i, 2); // \' between quoted parts
            ++i;
            continue;
        }
        if (c == '\'') {
            quoted = !quoted;
        }
        if (c == ' ' && !quoted) {
            words.push_back(word);
            word.clear();
            continue;
        }
        word += c;
    }
    // No space follows the last word, so the loop has not stored it.
    words.push_back(word);
    // Must stop the test on a mismatch, because the loop below indexes `arguments` by the position
    // in `words`.
    ASSERT_EQ(words.size(), arguments.size()) << line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool inQuotes = words[i].find('\'') != std::string::npos;
        EXPECT_EQ(inQuotes ? tavrel::testing::ShellWordBytes(words[i]) : words[i], arguments[i])
            << words[i];
    }
}

TEST(ReportPieces, TextCannotAddMarkupAndIsValidUtf8)
{
    // Each undecodable byte becomes one U+FFFD (EF BF BD), so the two bytes of the cut sequence
    // give two. C2 85 decodes to a single control character and gives one, while a newline is
    // kept.
    const struct {
        std::string text;
        std::string html;
    } cases[] = {
        {"<b>&\"quoted\"'s", "&lt;b&gt;&amp;&quot;quoted&quot;&#39;s"},
        {"=HYPERLINK(\"x\"),a\nb", "=HYPERLINK(&quot;x&quot;),a\nb"},
        {"caf\xC3\xA9 \xE2\x88\x92 1 \xCE\xBC", "caf\xC3\xA9 \xE2\x88\x92 1 \xCE\xBC"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut \xE2\x88", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"escape \x1B[31m", "escape \xEF\xBF\xBD[31m"},
        {"C1 \xC2\x85 end", "C1 \xEF\xBF\xBD end"},
    };
    for (const auto& [text, html] : cases) {
        EXPECT_EQ(HtmlText(text), html) << text;
    }
}

TEST(ReportPieces, InlinePlotsKeepTheirIdsApartAndTheirTextsAsTheyAre)
{
    const std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg><clipPath "
                            "id=\"plot-area\"/><g clip-path=\"url(#plot-area)\"/>"
                            "<text>id=&quot;x&quot; url(#y)</text></svg>\n";
    // Plots inlined into one HTML page share its ids, so the number is added both to the id and to
    // the reference that uses it. The look-alikes inside the text element stay unchanged, and the
    // XML declaration goes, as it may not stand inside a page.
    EXPECT_EQ(InlineSvg(svg, 7), "<svg><clipPath id=\"plot-area-7\"/><g "
                                 "clip-path=\"url(#plot-area-7)\"/><text>id=&quot;x&quot; "
                                 "url(#y)</text></svg>\n");
}

} // namespace

namespace {

TEST(ReportPieces, CoefficientsAreWrittenWithSuperscriptPowersOfTen)
{
    // The 3 passed below counts significant digits. 9.996 rounds to 10.00 at two decimals, so it
    // must be written as 1.00 with the power raised from -10 to -9.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5e-9, "1.50 × 10⁻⁹"},    {7.5033e-10, "7.50 × 10⁻¹⁰"},
        {9.996e-10, "1.00 × 10⁻⁹"}, // rounding carries into the power
        {-2.5e3, "-2.50 × 10³"},    {1.0, "1.00 × 10⁰"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(tavrel::cli::ScientificText(value, 3), text) << value;
    }
}

} // namespace

namespace {

// Rows left out by number cannot be told from the table afterwards: the inputs name them.
TEST(ReportPieces, TheInputsNameTheRowsLeftOut)
{
    tavrel::FitInputs inputs;
    inputs.file = "a.csv";
    const FileReport report;
    EXPECT_EQ(SummaryRowOf(report, inputs).cells.at(1).find("rows left out"), std::string::npos);
    // The optional table must hold a value before its request can be reached through the arrow;
    // the check above covers inputs without one.
    inputs.measured.table = tavrel::TableReading{};
    inputs.measured.table->request.excludeRows = {3, 7};
    EXPECT_NE(SummaryRowOf(report, inputs).cells.at(1).find(", rows left out 3, 7"),
              std::string::npos);
}

} // namespace
