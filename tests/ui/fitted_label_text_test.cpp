// Notes in the window's small label: shrunk until they fit, cut at a word only below the
// smallest legible size.
#include "fitted_label_text.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tavrel::ui {
namespace {

const QSize kNoteBox(177, 40); // the window's note label

TEST(FitTextIntoBox, ShrinksUntilTheWholeTextFitsAndCutsOnlyBelowTheFloor)
{
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    const QString sentence = QStringLiteral("the measured profile has evened out: any larger "
                                            "factor fits as well");
    const struct {
        const char* name;
        QString text;
        bool shrunk;
        bool cut;
    } cases[] = {
        {"short", QStringLiteral("a note"), false, false},
        {"two lines of notes", sentence + '\n' + QStringLiteral("RMS misfit above 0.1"), true,
         false},
        {"far too long", sentence.repeated(12), true, true},
    };
    for (const auto& c : cases) {
        const FittedLabelText fitted = FitTextIntoBox(c.text, font, kNoteBox);
        EXPECT_TRUE(FitsInBox(fitted.text, fitted.font, kNoteBox)) << c.name;
        EXPECT_GE(fitted.font.pointSizeF(), kSmallestNotePointSize) << c.name;
        EXPECT_EQ(fitted.font.pointSizeF() < font.pointSizeF(), c.shrunk) << c.name;
        EXPECT_EQ(fitted.text != c.text, c.cut) << c.name;
        if (c.cut) {
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << c.name;
            // Cut after a whole word: what stays is the text's own beginning.
            EXPECT_TRUE(c.text.startsWith(fitted.text.chopped(1))) << c.name;
            EXPECT_TRUE(c.text.at(fitted.text.size() - 1).isSpace()) << c.name;
        }
    }
}

} // namespace
} // namespace tavrel::ui
