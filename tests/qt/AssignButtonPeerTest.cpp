// The assignment buttons on real widgets: a click arms them, a key typed
// into the window is the assignment, and the caption is painted with the
// numeric-pad marker as an underline.

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QWindow>

#include "QuickClicks.h"
#include "ShownForm.h"
#include "envconfig/JoypadButton.h"
#include "envconfig/KeyboardButton.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Panel.h"

namespace {

class AssignButtonPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Text("環境設定");
        form.ClientSize({300, 200});
        form.BorderStyle(forms::FormBorderStyle::FixedDialog);
        panel.Name("Panel");
        panel.Bounds({10, 10, 280, 120});
        panel.BackColor(forms::SystemColor::ControlLight);
        form.Controls().Add(panel);
        using Place = std::tuple<AssignButton*, const char*, int>;
        for (auto [button, name, x] : {Place{&key, "Key", 10}, Place{&digit, "Digit", 60}, Place{&pad, "Pad", 110}}) {
            button->Name(name);
            button->Bounds({x, 10, 40, 40});
            button->Font({"MS UI Gothic", 9});
            button->BackColor(forms::SystemColor::Control);
            button->KeyboardReach(KeyboardReaches());
            panel.Controls().Add(*button);
        }
        key.Assign(101, 0);   // numeric pad 5: "&5"
        digit.Assign(53, 0);  // the 5 key: "5"
        pad.Assign(0, -1);    // nothing: no caption
        other.Name("Other");
        other.Text("OK");
        other.Bounds({200, 160, 75, 23});
        form.Controls().Add(other);
        ASSERT_NO_FATAL_FAILURE(ShowForm(form, window));
    }

    // Whether the keyboard reaches the assignment buttons (Tab stops on them).
    virtual bool KeyboardReaches() const { return false; }

    QWidget* Widget(const char* name) const { return window->findChild<QWidget*>(name); }
    // The middle of a button in the window's coordinates.
    QPoint Centre(const char* name) const {
        QWidget* widget = Widget(name);
        return widget->mapTo(window, widget->rect().center());
    }
    // Through the window, as the window system delivers them.
    void Click(const char* name) const { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, Centre(name)); }
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    QImage Picture(const char* name) const { return Widget(name)->grab().toImage(); }
    // Tab from Key, armed by a click and assigned, moves the focus through
    // the controls named, in turn.
    void ExpectTabFromKeyVisits(const std::vector<std::pair<forms::Control*, const char*>>& visits) {
        Click("Key");
        Type(Qt::Key_A);
        ASSERT_EQ(QApplication::focusWidget(), Widget("Key"));
        for (const auto& [control, name] : visits) {
            Type(Qt::Key_Tab);
            EXPECT_EQ(form.ActiveControl(), control) << name;
            EXPECT_EQ(QApplication::focusWidget(), Widget(name)) << name;
        }
        EXPECT_EQ(key.Text(), "A");
    }

    // Members are destroyed in reverse order, so the buttons go before the panel, and the panel
    // before the form that holds it.
    forms::Form form;
    forms::Panel panel;
    KeyboardButton key, digit;
    JoypadButton pad;
    forms::Button other;
    QWidget* window = nullptr;
};

// The bounding box of the pixels in which two pictures of one size differ.
QRect Difference(const QImage& a, const QImage& b) {
    // Starts empty and grows by one pixel at a time, so equal pictures give an empty box.
    // Differences at (3, 4) and (7, 9) alone give left 3, top 4, width 5 and height 6.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(AssignButtonPeerTest, ArmedByAClickItTakesTheKeysQtWouldUseForTheDialog) {
    struct KeyCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Caption;
        int Code;
    };
    const KeyCase cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab", 9},     {Qt::Key_Shift, Qt::NoModifier, "Shift", 16},
        {Qt::Key_Escape, Qt::NoModifier, "Esc", 27}, {Qt::Key_Return, Qt::NoModifier, "Enter", 13},
        {Qt::Key_Up, Qt::NoModifier, "\u2191", 38},  {Qt::Key_Right, Qt::NoModifier, "\u2192", 39},
        {Qt::Key_A, Qt::NoModifier, "A", 65},        {Qt::Key_5, Qt::KeypadModifier, "&5", 101},
    };
    for (const KeyCase& c : cases) {
        Click("Key");
        ASSERT_TRUE(key.Pushed()) << c.Caption;
        EXPECT_EQ(QApplication::focusWidget(), Widget("Key")) << c.Caption;

        Type(c.Key, c.Modifiers);
        EXPECT_EQ(key.Text(), c.Caption);
        EXPECT_EQ(key.AssignOption1(), c.Code) << c.Caption;
        EXPECT_FALSE(key.Pushed()) << c.Caption;
        EXPECT_EQ(QApplication::focusWidget(), Widget("Key")) << c.Caption;
        EXPECT_EQ(form.ActiveControl(), &key) << c.Caption;
        EXPECT_TRUE(window->isVisible()) << c.Caption;
    }

    // Disarmed, Tab moves the focus past the other assignment buttons.
    ExpectTabFromKeyVisits({{&other, "Other"}});

    // A second click disarms without assigning.
    Click("Key");
    Click("Key");
    EXPECT_FALSE(key.Pushed());
}

// The same buttons where the keyboard reaches them.
class KeyboardReachedAssignButtonPeerTest : public AssignButtonPeerTest {
protected:
    bool KeyboardReaches() const override { return true; }
};

TEST_F(KeyboardReachedAssignButtonPeerTest, DisarmedTabMovesTheFocusThroughTheOtherAssignmentButtons) {
    ExpectTabFromKeyVisits({{&digit, "Digit"}, {&pad, "Pad"}, {&other, "Other"}});
}

TEST_F(AssignButtonPeerTest, AQuickSecondClickDisarmsWhatTheFirstArmed) {
    using Case = std::pair<AssignButton*, const char*>;
    for (auto [button, name] : {Case{&key, "Key"}, Case{&digit, "Digit"}, Case{&pad, "Pad"}}) {
        int clicks = 0;
        button->MouseClick += [&clicks](const forms::MouseEventArgs&) { ++clicks; };
        ASSERT_TRUE(QuickClicks(window->windowHandle(), Centre(name))) << name;
        // Qt can report the second press of a quick pair as a double click; it has to count as a
        // click all the same, or the button would stay armed.
        EXPECT_EQ(clicks, 2) << name;
        EXPECT_FALSE(button->Pushed()) << name;
    }
}

TEST_F(AssignButtonPeerTest, TheCaptionIsCentredWithThePadMarkerDrawnAsAnUnderline) {
    // Pad has no caption, so Digit against Pad leaves just the glyph, and Key against Digit leaves
    // just what the marker adds.
    const QImage marked = Picture("Key");
    const QImage plain = Picture("Digit");
    const QImage blank = Picture("Pad");
    ASSERT_EQ(marked.size(), QSize(40, 40));

    // The 5 stands in the middle of the button.
    const QRect glyph = Difference(plain, blank);
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_LE(std::abs(glyph.center().x() - 20), 2);
    EXPECT_LE(std::abs(glyph.center().y() - 20), 3);

    // "&5" draws that 5 and a line under it, and no "&".
    const QRect line = Difference(marked, plain);
    ASSERT_FALSE(line.isEmpty());
    // A drawn "&" or a shifted 5 would make this box about as tall as a glyph; a line stays within
    // 3 rows.
    EXPECT_LE(line.height(), 3);
    EXPECT_GE(line.width(), glyph.width() / 2);
    EXPECT_GE(line.top(), glyph.bottom() - 1);
    EXPECT_GE(line.left(), glyph.left() - 2);
    EXPECT_LE(line.right(), glyph.right() + 2);
}

TEST_F(AssignButtonPeerTest, AnArmedButtonIsPaintedPushedIn) {
    const QImage before = Picture("Pad");
    Click("Pad");
    ASSERT_TRUE(pad.Pushed());
    const QImage armed = Picture("Pad");
    EXPECT_NE(armed, before);
    // Disarms from the model's side, without a second click; the picture must then match the first
    // one pixel for pixel.
    pad.Pull();
    EXPECT_EQ(Picture("Pad"), before);
}

}  // namespace
