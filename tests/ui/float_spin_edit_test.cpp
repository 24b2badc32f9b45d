// The number boxes show the value a fit reads: numbers beyond the range are clamped as they
// are typed, anything that is no number is refused or put back.
#include "float_spin_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

struct Box {
    double maximum;
    int decimals;
    double value;
};
const Box kElapsedTime{1000, 2, 100};
const Box kTemperature{100, 1, 25};

class Typing {
public:
    explicit Typing(const Box& box)
    {
        spin_.setRange(0, box.maximum);
        spin_.setDecimals(box.decimals);
        spin_.setValue(box.value);
        spin_.show();
        spin_.activateWindow();
        spin_.setFocus();
    }

    TFloatSpinEdit& spin() { return spin_; }

    void ReplaceWith(const QString& keys)
    {
        spin_.selectAll();
        QTest::keyClick(&spin_, Qt::Key_Delete);
        QTest::keyClicks(&spin_, keys);
    }

private:
    TFloatSpinEdit spin_;
};

TEST(FloatSpinEdit, WhatIsShownIsWhatTheFitReads)
{
    struct Case {
        const char* typed;
        const Box* box;
        QString shown;
        double value;
    };
    for (const Case& c :
         {Case{"5000", &kElapsedTime, "1000.00", 1000}, Case{"12.5", &kElapsedTime, "12.5", 12.5},
          Case{"150", &kTemperature, "100.0", 100},
          Case{"25.55", &kTemperature, "25.5", 25.5}, // no hidden decimals
          Case{"7a", &kTemperature, "7", 7},          // letters refused
          Case{"1e3", &kElapsedTime, "13", 13}}) {
        Typing typing(*c.box);
        typing.ReplaceWith(c.typed);
        EXPECT_EQ(typing.spin().text(), c.shown) << c.typed;
        EXPECT_EQ(typing.spin().value(), c.value) << c.typed;
    }
}

TEST(FloatSpinEdit, AnUnfinishedEntryIsPutBackWhenEditingEnds)
{
    for (const char* unfinished : {"", "."}) {
        Typing typing(kElapsedTime);
        typing.ReplaceWith(unfinished);
        EXPECT_EQ(typing.spin().value(), 100.0);
        QTest::keyClick(&typing.spin(), Qt::Key_Return);
        EXPECT_EQ(typing.spin().text(), "100.00") << unfinished;
    }
}

TEST(FloatSpinEdit, ArrowKeysStepWithinTheRange)
{
    Typing typing(kTemperature);
    typing.spin().setValue(99.5);
    QTest::keyClick(&typing.spin(), Qt::Key_Up);
    EXPECT_EQ(typing.spin().value(), 100.0);
    EXPECT_EQ(typing.spin().text(), "100.0");
    typing.spin().setValue(0.5);
    QTest::keyClick(&typing.spin(), Qt::Key_Down);
    EXPECT_EQ(typing.spin().value(), 0.0);
}

} // namespace
} // namespace tavrel::testing
