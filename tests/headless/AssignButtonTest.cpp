// The assignment buttons on their own: arming, painting and key capture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "envconfig/JoypadButton.h"
#include "envconfig/KeyboardButton.h"
#include "envconfig/TenkeyButton.h"
#include "forms/Form.h"
#include "forms/Graphics.h"
#include "forms/Panel.h"

namespace {

using forms::Keys::Shift;

// Every drawing call, as one line of text.
class RecordingGraphics : public forms::Graphics {
public:
    // Kept in call order, so comparing the whole vector also catches a wrong painting order or an
    // extra call.
    std::vector<std::string> calls;

    void FillRectangle(forms::SystemColor color, forms::Rectangle area) override {
        calls.push_back("fill " + Colour(color) + " " + Area(area));
    }
    // Any state other than Pressed is recorded as normal, so this text cannot tell further button
    // states apart.
    void DrawButton(forms::Rectangle area, forms::PushButtonState state) override {
        calls.push_back(std::string("button ") + (state == forms::PushButtonState::Pressed ? "pressed " : "normal ") +
                        Area(area));
    }
    // The size is cut to a whole number, so 9.75 points would read as 9. The flags are printed as
    // one decimal number, which the expected text must build the same way.
    void DrawText(const std::string& text, const forms::Font& font, forms::SystemColor color, forms::Rectangle area,
                  uint32_t flags) override {
        calls.push_back("text \"" + text + "\" " + font.Family + " " + std::to_string(static_cast<int>(font.Points)) +
                        " " + Colour(color) + " " + Area(area) + " flags " + std::to_string(flags));
    }

private:
    // Colours without a case all read as "other"; a test that has to tell two of them apart must
    // add them here first.
    static std::string Colour(forms::SystemColor color) {
        switch (color) {
        case forms::SystemColor::Control: return "control";
        case forms::SystemColor::ControlLight: return "light";
        case forms::SystemColor::ControlDark: return "dark";
        case forms::SystemColor::ControlText: return "controltext";
        default: return "other";
        }
    }
    static std::string Area(forms::Rectangle r) {
        return std::to_string(r.X) + "," + std::to_string(r.Y) + " " + std::to_string(r.Width) + "x" +
               std::to_string(r.Height);
    }
};

class AssignButtonTest : public ::testing::Test {
protected:
    // The form is a member and so is constructed before SetUp runs; the backend is installed after
    // that, but before the form gets its size and is shown.
    void SetUp() override {
        backend = &headless::HeadlessBackend::Install();
        form.ClientSize({400, 300});
        form.Show();
    }

    // A button on the form, given the focus and clicked as the mouse does.
    template <class T>
    T& Clicked(int x = 20) {
        // The name comes from the x position, so Clicked() gives "Button20" and Clicked(200) gives
        // "Button200". Calls with the same x add further buttons of the same name in the same
        // place.
        T& button = form.AddNew<T>("Button" + std::to_string(x));
        button.Bounds({x, 10, 40, 40});
        Click(button);
        return button;
    }
    // Focus comes first because the key tests then look at which control is active. The mouse
    // click and the plain click are both performed, and together they must toggle the armed state
    // just once.
    void Click(AssignButton& button) {
        button.Focus();
        button.PerformMouseClick(5, 5);
        button.PerformClick();
    }
    // Only the key-down half is played, and the event object is dropped, so tests judge a key by
    // what it did to the button and not by whether it was marked as handled.
    static void Press(forms::Control& control, uint32_t keyData) {
        forms::KeyEventArgs e(keyData);
        control.PerformKeyDown(e);
    }

    headless::HeadlessBackend* backend = nullptr;
    forms::Form form;
};

TEST_F(AssignButtonTest, AClickArmsAndRepaintsASecondOneOrPullDisarms) {
    // Factories returning the base class let one loop body run the same checks on the three kinds
    // of button.
    const std::vector<std::function<AssignButton&(forms::Form&)>> kinds = {
        [](forms::Form& f) -> AssignButton& { return f.AddNew<TenkeyButton>("Tenkey"); },
        [](forms::Form& f) -> AssignButton& { return f.AddNew<KeyboardButton>("Keyboard"); },
        [](forms::Form& f) -> AssignButton& { return f.AddNew<JoypadButton>("Joypad"); },
    };
    for (const auto& make : kinds) {
        AssignButton& button = make(form);
        EXPECT_FALSE(button.Pushed());
        // Out of the tab order unless the keyboard reaches it.
        EXPECT_FALSE(button.TabStop());
        button.KeyboardReach(true);
        EXPECT_TRUE(button.TabStop());
        button.KeyboardReach(false);
        EXPECT_FALSE(button.TabStop());
        EXPECT_EQ(button.Text(), "");

        backend->RecordChanges(true);
        // Cleared right before the click, so that the repaint found below can only come from the
        // click and not from adding the button or changing its tab stop.
        backend->ClearChanges();
        Click(button);
        EXPECT_TRUE(button.Pushed()) << button.Name();
        EXPECT_TRUE(backend->WasNotified(button, forms::Prop::Repaint)) << button.Name();

        Click(button);
        EXPECT_FALSE(button.Pushed()) << button.Name();

        // Armed once more, because Pull has to be seen disarming; the changes are cleared after
        // this click so that its own repaint is not taken for Pull's.
        Click(button);
        backend->ClearChanges();
        button.Pull();
        EXPECT_FALSE(button.Pushed()) << button.Name();
        EXPECT_TRUE(backend->WasNotified(button, forms::Prop::Repaint)) << button.Name();

        // A disabled button takes no click.
        button.Enabled(false);
        // Pull left the button disarmed, so a click that got through would arm it and show here.
        button.PerformMouseClick(5, 5);
        EXPECT_FALSE(button.Pushed()) << button.Name();
    }
}

TEST_F(AssignButtonTest, PaintsTheParentsBackgroundTheFaceAndTheCaptionCentred) {
    auto& dark = form.AddNew<forms::Panel>("Dark");
    dark.BackColor(forms::SystemColor::ControlDark);
    auto& plain = dark.AddNew<forms::Panel>("Plain");  // shows its parent's colour
    auto& button = plain.AddNew<KeyboardButton>("Button");
    // Placed away from the origin on purpose: the expected areas below still start at 0,0, since
    // painting uses the button's own coordinates.
    button.Bounds({58, 21, 40, 40});
    button.Font({"MS UI Gothic", 9});
    button.Assign(101, 0);

    const std::string text =
        "text \"&5\" MS UI Gothic 9 controltext 0,0 40x40 flags " +
        std::to_string(forms::TextFormatFlags::HorizontalCenter | forms::TextFormatFlags::VerticalCenter);
    RecordingGraphics normal;
    button.PerformPaint(normal);
    EXPECT_EQ(normal.calls, (std::vector<std::string>{"fill dark 0,0 40x40", "button normal 0,0 40x40", text}));

    // Arming changes the face alone; background and caption are expected at the same place with
    // the same flags as before.
    Click(button);
    RecordingGraphics pressed;
    button.PerformPaint(pressed);
    EXPECT_EQ(pressed.calls, (std::vector<std::string>{"fill dark 0,0 40x40", "button pressed 0,0 40x40", text}));

    // Without a coloured parent, the dialog's own colour.
    auto& bare = form.AddNew<JoypadButton>("Bare");
    bare.Bounds({0, 0, 30, 20});
    RecordingGraphics onForm;
    bare.PerformPaint(onForm);
    // Just the first call is compared, as the background is the only part that depends on the
    // parent.
    EXPECT_EQ(onForm.calls.front(), "fill control 0,0 30x20");
}

TEST_F(AssignButtonTest, AnArmedKeyboardButtonTakesEveryKeyAndNothingElseHappens) {
    struct KeyCase {
        uint32_t KeyData;
        const char* Caption;
        int Code;
    };
    // Modifier bits are dropped from the stored code: Tab with Shift gives 9 like Tab alone, and
    // the Shift key, which arrives with its own modifier bit, gives 16.
    const std::vector<KeyCase> cases = {
        {forms::Keys::Tab, "Tab", 9},
        {forms::Keys::Tab | Shift, "Tab", 9},
        {forms::Keys::Left, "\u2190", 37},
        {forms::Keys::Down, "\u2193", 40},
        {forms::Keys::Escape, "Esc", 27},
        {forms::Keys::Return, "Enter", 13},
        {0x10 | Shift, "Shift", 16},
        {0x11 | forms::Keys::Control, "Ctrl", 17},
        {0x7C, "なし", 124},  // F13 has no name and is held all the same
        {0x65, "&5", 101},
    };
    // A second control that can take the focus; without it a Tab that leaked through would have
    // nowhere to go and the ActiveControl check would prove nothing.
    auto& other = form.AddNew<forms::Button>("Other");
    for (const KeyCase& c : cases) {
        auto& button = Clicked<KeyboardButton>();
        // Option 2 starts at 7 so that the 0 expected after the capture shows it was reset.
        button.Assign(0, 7);
        Press(button, c.KeyData);
        EXPECT_EQ(button.Text(), c.Caption) << c.KeyData;
        EXPECT_EQ(button.AssignOption1(), c.Code) << c.KeyData;
        EXPECT_EQ(button.AssignOption2(), 0) << c.KeyData;
        EXPECT_FALSE(button.Pushed()) << c.KeyData;
        EXPECT_EQ(form.ActiveControl(), &button) << c.KeyData;
        // Escape and Return must not reach the form as dialog keys, so it has to be still open.
        EXPECT_TRUE(form.Visible()) << c.KeyData;
    }

    // Disarmed, keys are not taken and Tab moves on.
    auto& button = Clicked<KeyboardButton>(200);
    button.Pull();
    button.Assign(65, 3);
    Press(button, forms::Keys::Tab);
    EXPECT_EQ(button.Text(), "A");
    EXPECT_EQ(button.AssignOption2(), 3);
    // The assignment buttons are out of the tab order by default, which leaves Other as the
    // control Tab moves to.
    EXPECT_EQ(form.ActiveControl(), &other);
}

TEST_F(AssignButtonTest, AnArmedTenkeyButtonTakesOnlyKeysWithATenkeyName) {
    auto& button = Clicked<TenkeyButton>();
    auto& other = form.AddNew<forms::Button>("Other");

    Press(button, 0x70);  // F1
    // A refused key leaves the button armed, waiting for another one, with code and caption as
    // they were.
    EXPECT_TRUE(button.Pushed());
    EXPECT_EQ(button.KeyCode(), 0);
    EXPECT_EQ(button.Text(), "");

    Press(button, 0x61);  // numeric pad 1
    EXPECT_FALSE(button.Pushed());
    EXPECT_EQ(button.KeyCode(), 97);
    EXPECT_EQ(button.Text(), "&1");

    // Disarmed, a key with a name is not taken.
    Press(button, 'B');
    EXPECT_EQ(button.KeyCode(), 97);

    // Tab has no ten-key name: refused, and the focus moves on.
    Click(button);
    Press(button, forms::Keys::Tab);
    // Losing the focus does not disarm: the button still waits although Other is now active, and
    // code 97 from the earlier capture is kept.
    EXPECT_TRUE(button.Pushed());
    EXPECT_EQ(button.KeyCode(), 97);
    EXPECT_EQ(form.ActiveControl(), &other);
}

TEST_F(AssignButtonTest, TenkeyCodesFromTheRecordAreHeldWithOrWithoutAName) {
    auto& button = form.AddNew<TenkeyButton>("Button");
    // The setter with a result refuses a code without a ten-key name: 112 returns false and the
    // code stays 0. HoldKeyCode below stores the same 112.
    EXPECT_FALSE(button.KeyCode(112));
    EXPECT_EQ(button.KeyCode(), 0);

    // 256 + 65 is 321, whose low byte is the code of A; the empty caption shows that the code is
    // not cut to a byte before its name is looked up.
    for (int code : {112, 0, -1, 0x7FFFFFFF, 256 + 65}) {
        button.HoldKeyCode(code);
        EXPECT_EQ(button.KeyCode(), code);
        EXPECT_EQ(button.Text(), "");
    }
    button.HoldKeyCode(187);
    EXPECT_EQ(button.Text(), ";");
    EXPECT_TRUE(button.KeyCode(65));
    EXPECT_EQ(button.Text(), "A");
}

TEST_F(AssignButtonTest, JoypadButtonsHoldBothOptionsAndShowTheInput) {
    auto& button = form.AddNew<JoypadButton>("Button");
    // The button number in the caption is option 2 less 15, so 47 reads 32. Negative options are
    // stored unchanged and give an empty caption.
    const struct {
        int Opt1, Opt2;
        const char* Caption;
    } cases[] = {{0, 2, "Y-"}, {3, 12, "Pov\u2191"}, {15, 47, "ボタン32"}, {1, -1, ""}, {-5, -7, ""}};
    for (const auto& c : cases) {
        button.Assign(c.Opt1, c.Opt2);
        EXPECT_EQ(button.AssignOption1(), c.Opt1);
        EXPECT_EQ(button.AssignOption2(), c.Opt2);
        EXPECT_EQ(button.Text(), c.Caption);
    }
}

}  // namespace

// A screen reader reads a button by its diagram label and its assignment,
// the numeric-pad marker as "Num"; the name follows every assignment, and
// the armed state follows arming and disarming, each told to the peer.
TEST_F(AssignButtonTest, NamedByLabelAndAssignmentAndPressedWhileArmed) {
    auto& key = form.AddNew<KeyboardButton>("Key");
    auto& pad = form.AddNew<JoypadButton>("Pad");
    auto& digit = form.AddNew<TenkeyButton>("Digit");
    key.LabelText("PAD A");
    pad.LabelText("START");
    digit.LabelText("5");
    // Assign is run by the loop, not when the table is built, so the rows act in order on the
    // three shared buttons.
    struct NameCase {
        std::function<void()> Assign;
        const AssignButton& Button;
        const char* Name;
    };
    backend->RecordChanges(true);
    // A button without a caption is named by its label alone, with no colon, as the START row with
    // option 2 of -1 shows. An unassigned keyboard button does have a caption and keeps it in the
    // name.
    const NameCase cases[] = {
        {[&] { key.Assign(90, 0); }, key, "PAD A: Z"},
        {[&] { key.Assign(101, 0); }, key, "PAD A: Num 5"},
        {[&] { key.Assign(0, 0); }, key, "PAD A: なし"},
        {[&] { pad.Assign(0, 20); }, pad, "START: ボタン5"},
        {[&] { pad.Assign(0, -1); }, pad, "START"},
        {[&] { digit.KeyCode(101); }, digit, "5: Num 5"},
    };
    for (const NameCase& c : cases) {
        backend->ClearChanges();
        c.Assign();
        EXPECT_EQ(c.Button.AccessibleName(), c.Name);
        EXPECT_TRUE(backend->WasNotified(c.Button, forms::Prop::AccessibleName)) << c.Name;
    }

    backend->ClearChanges();
    Click(key);
    EXPECT_TRUE(key.AccessibleStates().Pressed);
    EXPECT_TRUE(backend->WasNotified(key, forms::Prop::AccessibleState));
    key.Pull();
    EXPECT_FALSE(key.AccessibleStates().Pressed);
}

// Where the keyboard reaches the buttons, Space or Enter on a button that
// is not armed arms it, as a click does, and is not its assignment; left to
// the mouse, they do nothing to it. An armed keyboard button takes them as
// keys.
TEST_F(AssignButtonTest, SpaceOrEnterArmsAButtonThatIsNotArmed) {
    for (const bool reach : {false, true}) {
        for (uint32_t arming : {uint32_t{forms::Keys::Space}, uint32_t{forms::Keys::Return}}) {
            SCOPED_TRACE(std::to_string(arming) + (reach ? " reached by the keyboard" : " left to the mouse"));
            // Keeps the names apart over the four rounds, which share one form: Return reached by
            // the keyboard gives "Key13On".
            const std::string suffix = std::to_string(arming) + (reach ? "On" : "Off");
            auto& key = form.AddNew<KeyboardButton>("Key" + suffix);
            auto& digit = form.AddNew<TenkeyButton>("Digit" + suffix);
            key.KeyboardReach(reach);
            digit.KeyboardReach(reach);
            int clicks = 0;
            // Arming by key must also raise the button's click event, once; the count is read
            // before the mouse click further down adds to it.
            key.MouseClick += [&](const forms::MouseEventArgs&) { ++clicks; };
            key.Assign(90, 0);
            // Being out of the tab order does not stop code from giving the button the focus, so
            // this holds in both rounds.
            ASSERT_TRUE(key.Focus());
            Press(key, arming);
            EXPECT_EQ(key.Pushed(), reach);
            EXPECT_EQ(clicks, reach ? 1 : 0);
            EXPECT_EQ(key.Text(), "Z");
            // Left to the mouse, only a click arms it.
            if (!reach) Click(key);
            // Armed on either path by now, so the same key that armed the button is stored as its
            // assignment.
            Press(key, arming);
            EXPECT_FALSE(key.Pushed());
            EXPECT_EQ(key.AssignOption1(), static_cast<int>(arming));
            // Shift+Space is no press.
            Press(key, arming | Shift);
            EXPECT_FALSE(key.Pushed());

            ASSERT_TRUE(digit.Focus());
            Press(digit, arming);
            EXPECT_EQ(digit.Pushed(), reach);
            // The key that armed the button must not have been captured too, so the code is still
            // 0 until D9 arrives.
            EXPECT_EQ(digit.KeyCode(), 0);
            if (!reach) Click(digit);
            Press(digit, forms::Keys::D9);
            EXPECT_FALSE(digit.Pushed());
            EXPECT_EQ(digit.KeyCode(), static_cast<int>(forms::Keys::D9));
        }
    }
}
