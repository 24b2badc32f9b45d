// The workbench's Qt Linguist files: each finished translation keeps what the program and the
// manual rely on in its English text. The %1/%n the code fills in (a lost one drops a number
// from the message), the mnemonic letter the manual names, the patterns of a file dialog's
// filter, and the line breaks of a two-line tooltip.
#include "file_bytes.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::workbench {
namespace {

// What a translation carries over from its source: placeholders, mnemonic letters (either
// case), filter patterns and line breaks, sorted, since the order of words may change.
QStringList Kept(const QString& text)
{
    const QRegularExpression marks(QStringLiteral(R"(%(?:\d+|n)|&&|&\w|\(\*[^)]*\)|\n)"));
    QStringList kept;
    for (const QRegularExpressionMatch& mark : marks.globalMatch(text)) {
        if (mark.captured() != QStringLiteral("&&")) {
            kept.append(mark.captured().toLower());
        }
    }
    kept.sort();
    return kept;
}

// The faults of a Linguist file's finished translations, one line each. Entries still marked
// unfinished fall back to the English and are not judged.
std::vector<std::string> Faults(const std::string& linguistFile)
{
    std::vector<std::string> faults;
    QXmlStreamReader xml(QByteArray::fromStdString(linguistFile));
    QString source;
    QStringList forms;
    bool numerus = false;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("message") && finished) {
            for (const QString& form : forms) {
                if (form.isEmpty() || Kept(form) != Kept(source)) {
                    faults.push_back((source + QStringLiteral(" -> ") + form).toStdString());
                }
            }
        }
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QStringLiteral("message")) {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
            forms.clear();
            finished = false;
        } else if (xml.name() == QStringLiteral("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QStringLiteral("translation")) {
            finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            if (!numerus) {
                forms.append(xml.readElementText());
            }
        } else if (xml.name() == QStringLiteral("numerusform")) {
            forms.append(xml.readElementText());
        }
    }
    if (xml.hasError()) {
        faults.push_back("unreadable: " + xml.errorString().toStdString());
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

struct ShippedFile {
    const char* language;
    const char* file;
};

class ShippedTranslation : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedTranslation, KeepsPlaceholdersMnemonicsAndFilters)
{
    const std::string file =
        testing::ReadBytes(std::filesystem::path(TAVREL_WORKBENCH_TRANSLATIONS) / GetParam().file);
    ASSERT_FALSE(file.empty()) << GetParam().file;
    const std::vector<std::string> faults = Faults(file);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedTranslation,
                         ::testing::Values(ShippedFile{"Japanese", "tavrel-workbench_ja.ts"},
                                           ShippedFile{"English", "tavrel-workbench_en.ts"}),
                         [](const ::testing::TestParamInfo<ShippedFile>& named) {
                             return std::string(named.param.language);
                         });

struct MessageCase {
    const char* name;
    const char* message; // one <message> of a Linguist file
    bool faulty;
};

class TranslationFaults : public ::testing::TestWithParam<MessageCase> {};

TEST_P(TranslationFaults, AreFoundInOneMessage)
{
    const std::string file =
        std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><TS "
                    "version=\"2.1\" language=\"ja\"><context><name>W</name>") +
        GetParam().message + "</context></TS>";
    const std::vector<std::string> faults = Faults(file);
    EXPECT_EQ(!faults.empty(), GetParam().faulty) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TranslationFaults,
    ::testing::Values(
        MessageCase{"Kept",
                    "<message><source>&amp;Open %1...</source>"
                    "<translation>%1 を開く(&amp;O)...</translation></message>",
                    false},
        MessageCase{"UnfinishedNotJudged",
                    "<message><source>Report written to %1</source>"
                    "<translation type=\"unfinished\"></translation></message>",
                    false},
        MessageCase{"PlaceholderLost",
                    "<message><source>Report written to %1</source>"
                    "<translation>レポートを書き出しました</translation></message>",
                    true},
        MessageCase{"MnemonicOnAnotherLetter",
                    "<message><source>&amp;Open...</source>"
                    "<translation>開く(&amp;K)...</translation></message>",
                    true},
        MessageCase{"FilterPatternChanged",
                    "<message><source>CSV (*.csv);;Excel workbook (*.xlsx)</source>"
                    "<translation>CSV (*.csv);;Excel ブック (*.xls)</translation></message>",
                    true},
        MessageCase{"TooltipOnOneLine",
                    "<message><source>%1, %2\nClick to bring it back</source>"
                    "<translation>%1、%2 クリックすると元に戻します</translation></message>",
                    true},
        MessageCase{"FinishedButEmpty",
                    "<message><source>Cancel</source><translation></translation></message>", true},
        MessageCase{"PluralFormWithoutCount",
                    "<message numerus=\"yes\"><source>%n specimen(s) fitted</source>"
                    "<translation><numerusform>%n specimen fitted</numerusform>"
                    "<numerusform>specimens fitted</numerusform></translation></message>",
                    true}),
    [](const ::testing::TestParamInfo<MessageCase>& named) {
        return std::string(named.param.name);
    });

} // namespace
} // namespace tavrel::workbench
