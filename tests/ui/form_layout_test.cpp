// The window as the form describes it: every control's kind, place, text and settings, the
// tab order, the start focus and the default button.
#include "form_fixture.h"
#include "version.h"
#include "window_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

struct ControlRow {
    const char* name;
    const char* kind;
    QRect bounds; // an empty size: sized to its text
    QString text;
    std::function<void(QWidget&)> settings;
};

template <typename T> T& As(QWidget& widget)
{
    return dynamic_cast<T&>(widget);
}

void SpinBox(QWidget& widget, double maximum, int decimals, double value)
{
    auto& box = As<QDoubleSpinBox>(widget);
    EXPECT_EQ(box.minimum(), 0.0);
    EXPECT_EQ(box.maximum(), maximum);
    EXPECT_EQ(box.singleStep(), 1.0);
    EXPECT_EQ(box.decimals(), decimals);
    EXPECT_EQ(box.value(), value);
}

const std::vector<ControlRow>& Controls()
{
    static const std::vector<ControlRow> rows{
        {"bvlFigure",
         "tavrel::ui::TBevel",
         {424, 16, 312, 184},
         {},
         [](QWidget& w) { EXPECT_EQ(w.focusPolicy(), Qt::NoFocus); }},
        {"Label1", "QLabel", {41, 28, 0, 0}, QString::fromUtf8("放置時間(h)："), {}},
        {"Label2", "QLabel", {44, 60, 0, 0}, QString::fromUtf8("温度(C)："), {}},
        {"Button1",
         "QPushButton",
         {79, 178, 75, 25},
         QString::fromUtf8("探索開始"),
         [](QWidget& w) { EXPECT_TRUE(As<QPushButton>(w).isDefault()); }},
        {"Button2",
         "QPushButton",
         {210, 178, 134, 25},
         QString::fromUtf8("マニュアルの参照"),
         [](QWidget& w) {
             EXPECT_FALSE(As<QPushButton>(w).isDefault());
             EXPECT_FALSE(As<QPushButton>(w).autoDefault());
         }},
        {"FileNameEdit1",
         "tavrel::ui::TFileNameEdit",
         {40, 88, 304, 23},
         {},
         [](QWidget& w) {
             EXPECT_EQ(As<TFileNameEdit>(w).BrowseButton()->geometry(), QRect(344, 88, 23, 23));
             EXPECT_TRUE(As<TFileNameEdit>(w).BrowseButton()->isVisible());
         }},
        {"fse_t_end",
         "tavrel::ui::TFloatSpinEdit",
         {120, 24, 81, 20},
         "100.00",
         [](QWidget& w) { SpinBox(w, 1000, 2, 100); }},
        {"chkDescending",
         "QCheckBox",
         {40, 130, 100, 16},
         QString::fromUtf8("高濃度->低濃度"),
         [](QWidget& w) {
             EXPECT_FALSE(As<QCheckBox>(w).isChecked());
             EXPECT_FALSE(As<QCheckBox>(w).isTristate());
         }},
        {"edX",
         "QLabel",
         {232, 24, 177, 17},
         {},
         [](QWidget& w) {
             EXPECT_EQ(As<QLabel>(w).textFormat(), Qt::PlainText);
             EXPECT_EQ(As<QLabel>(w).frameShape(), QFrame::NoFrame);
             EXPECT_TRUE(As<QLabel>(w).alignment() & Qt::AlignLeft);
             EXPECT_EQ(w.minimumSize(), w.maximumSize()); // fixed size: longer text is clipped
         }},
        // The notes on the fit, below the result text; empty until a fit has some.
        {"lblNotes",
         "QLabel",
         {232, 44, 177, 40},
         {},
         [](QWidget& w) {
             EXPECT_EQ(As<QLabel>(w).textFormat(), Qt::PlainText);
             EXPECT_TRUE(As<QLabel>(w).wordWrap());
             EXPECT_EQ(w.focusPolicy(), Qt::NoFocus);
         }},
        {"cbSolute",
         "QComboBox",
         {212, 130, 100, 20},
         "NaCl",
         [](QWidget& w) {
             auto& box = As<QComboBox>(w);
             EXPECT_FALSE(box.isEditable()); // a list: typed text cannot pick a solute
             ASSERT_EQ(box.count(), 2);
             EXPECT_EQ(box.itemText(0), "NaCl");
             EXPECT_EQ(box.itemText(1), "CaCl2");
             EXPECT_EQ(box.currentIndex(), 0);
         }},
        {"fseT",
         "tavrel::ui::TFloatSpinEdit",
         {118, 55, 66, 23},
         "25.0",
         [](QWidget& w) { SpinBox(w, 100, 1, 25); }},
    };
    return rows;
}

QString TextOf(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->text();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget))
        return spin->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return combo->currentText();
    return {};
}

TEST(FormLayout, EveryControlAsTheFormDescribesIt)
{
    FormFixture fixture;
    TForm1& form = fixture.Form();
    for (const ControlRow& row : Controls()) {
        SCOPED_TRACE(row.name);
        auto* widget = form.findChild<QWidget*>(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.kind);
        EXPECT_EQ(widget->pos(), row.bounds.topLeft());
        if (row.bounds.isEmpty()) {
            EXPECT_EQ(widget->size(), widget->sizeHint()); // sized to its text
        } else {
            EXPECT_EQ(widget->size(), row.bounds.size());
        }
        EXPECT_EQ(TextOf(*widget), row.text);
        if (row.settings) {
            row.settings(*widget);
        }
    }
    // The eleven fields are the controls themselves.
    EXPECT_EQ(form.bvlFigure, form.findChild<TBevel*>("bvlFigure"));
    EXPECT_EQ(form.fse_t_end, form.findChild<TFloatSpinEdit*>("fse_t_end"));
}

TEST(FormLayout, WindowCaptionSizeColourAndPlace)
{
    FormFixture fixture;
    TForm1& form = fixture.Form();
    EXPECT_EQ(form.windowTitle(), QString("Tavrel ver.") + kVersion);
    EXPECT_EQ(form.size(), QSize(774, 228));
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    EXPECT_EQ(form.geometry().topLeft(), CentredClientOrigin(desktop, {774, 228}));

    // Controls keep their places when the window grows.
    form.resize(1000, 500);
    QApplication::processEvents();
    EXPECT_EQ(form.Button1->geometry(), QRect(79, 178, 75, 25));
    EXPECT_EQ(form.bvlFigure->geometry(), QRect(424, 16, 312, 184));
}

TEST(FormLayout, FocusStartsOnTheStartButtonAndTabFollowsTheFormOrder)
{
    FormFixture fixture;
    TForm1& form = fixture.Form();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);

    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, QStringList({"Button2", "FileNameEdit1", "fse_t_end", "chkDescending",
                                    "cbSolute", "fseT", "Button1"}));
}

TEST(WindowPlacement, CentredOnTheVirtualDesktopNeverNegative)
{
    struct Case {
        QSize desktop;
        QPoint origin;
    };
    for (const Case& c : {Case{{1280, 800}, {253, 286}}, Case{{3840, 1080}, {1533, 426}},
                          Case{{775, 229}, {0, 0}}, Case{{640, 200}, {0, 0}}}) {
        EXPECT_EQ(CentredClientOrigin(c.desktop, {774, 228}), c.origin) << c.desktop.width();
    }
}

} // namespace
} // namespace tavrel::testing
