// The ten-key page, the keyboard and joypad tabs and the joystick poll of
// the settings dialog, driven as the host and the user do.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EnvConfigFormTest.h"
#include "backend/headless/HeadlessJoystickSource.h"

namespace {

using headless::HeadlessJoystickSource;
using Events = std::vector<SentEvent>;

// Assignment buttons and rapid-fire boxes of all controllers stand in flat arrays, this many per
// controller, so the index is controller * kButtons + button. With 12 per controller, index 40 is
// button 4 of controller 3 and index 47 is button 11 of controller 3, both counted from 0.
constexpr int kButtons = ControllerPads::kControllerButtons;

// The digit travels as the sub-item and the key code as the value. The extra argument stays 0,
// unlike the keyboard and joypad announcements, which need it for their value.
SentEvent Tenkey(int digit, intptr_t code) { return Cfg(KAPLIB_UI_CONFIG_TENKEY, digit, code); }
// The two announcements of an assignment, option 1 then option 2.
Events Keyboard(int controller, int button, intptr_t opt1, intptr_t opt2) {
    // The controller and button share the value argument, which moves the assigned value itself to
    // the extra argument. Tests compare whole event lists, so the order of the two entries here is
    // part of what they check.
    return {Cfg(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(controller, button), opt1),
            Cfg(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, Packed(controller, button), opt2)};
}
// Option 1 is the joystick's number and option 2 the input on it, so Joypad(0, 4, 5, 16) says that
// button 4 of controller 0 is now "ボタン1" of joystick 5.
Events Joypad(int controller, int button, intptr_t opt1, intptr_t opt2) {
    return {Cfg(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, Packed(controller, button), opt1),
            Cfg(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, Packed(controller, button), opt2)};
}
// The flag arrives as 0 or 1 in the extra argument. A rapid-fire change is a single announcement,
// where an assignment is a pair.
SentEvent KeyboardSucc(int controller, int button, bool on) {
    return Cfg(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, Packed(controller, button), on);
}
SentEvent JoypadSucc(int controller, int button, bool on) {
    return Cfg(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, Packed(controller, button), on);
}

// Returns a new list with the parts in their given order. The braces at the call copy each part
// first, so a caller may pass the list it is assigning to, as the loops that grow expected do.
Events Concat(std::initializer_list<Events> parts) {
    Events all;
    for (const Events& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The captions of the keyboard's and the joypad's defaults, per controller button.
const std::array<std::array<const char*, kButtons>, 4> kKeyboardDefaults = {{
    {"Y", "H", "G", "J", "Z", "X", "C", "V", "W", "なし", "Q", "なし"},
    {"\u2191", "\u2193", "\u2190", "\u2192", "\uFF0C", "\uFF0E", "/", "\uFF3C", "[", "なし", "@", "なし"},
    {"なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし"},
    {"なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし", "なし"},
}};
// Key codes behind the first two caption rows above, where 0 stands under "なし". Controllers 3 and
// 4 have no row because all their defaults are 0; a loop over four controllers must not index this
// array past 1.
const std::array<int, kButtons> kKeyboardDefaultCodes[2] = {
    {89, 72, 71, 74, 90, 88, 67, 86, 87, 0, 81, 0},
    {38, 40, 37, 39, 188, 190, 191, 226, 219, 0, 192, 0},
};
const std::array<const char*, kButtons> kJoypadDefaults = {"Y-",      "Y+",      "X-",      "X+", "ボタン1", "ボタン2",
                                                           "ボタン3", "ボタン4", "ボタン6", "",   "ボタン5", ""};
// Input codes behind the captions above: 0 to 3 are X-, X+, Y- and Y+, and joystick buttons start
// at 16, so the caption number is the code less 15 (21 gives "ボタン6"). -1 is no input and shows an
// empty caption.
const std::array<int, kButtons> kJoypadDefaultCodes = {2, 3, 0, 1, 16, 17, 18, 19, 21, -1, 20, -1};

// Adds to the dialog fixture a scripted joystick source and a check, running in every test here,
// that input values are stored before they are announced. Tests fill the record with the Set
// helpers, act in the dialog through Open, then compare InputAnnouncements with an expected list.
class EnvConfigInputTest : public EnvConfigFormTest {
protected:
    // The base goes first because the checks are hooked onto the host it prepares. The joystick
    // source is in place before a test opens the dialog, whose timer reads joysticks through it.
    void SetUp() override {
        EnvConfigFormTest::SetUp();
        CheckInputStoredBeforeAnnounced();
        joysticks = &HeadlessJoystickSource::Install();
    }
    // Takes the scripted source out again before the base fixture is torn down, so that it does
    // not stay installed for tests that follow.
    void TearDown() override {
        win32::JoystickSource::Install(nullptr);
        EnvConfigFormTest::TearDown();
    }

    // Option 2 defaults to 0, which is also what the dialog writes when a key is assigned. A
    // failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // record half set.
    void SetKeyboard(int controller, int button, intptr_t opt1, intptr_t opt2 = 0) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(controller, button), opt1),
                  KAPLIB_RESULT_SUCCESS);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, Packed(controller, button), opt2),
                  KAPLIB_RESULT_SUCCESS);
    }
    // The record takes any pair, also ones that name no input such as (-1, -7), which lets tests
    // load values the dialog cannot caption.
    void SetJoypad(int controller, int button, intptr_t opt1, intptr_t opt2) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, Packed(controller, button), opt1),
                  KAPLIB_RESULT_SUCCESS);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, Packed(controller, button), opt2),
                  KAPLIB_RESULT_SUCCESS);
    }
    // Out of range counts are accepted too, so 5 or -1 is stored with success and it is the dialog
    // that limits the pages it shows. It must be called before Open to affect the pages of that
    // dialog.
    void SetControllers(intptr_t count) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, count), KAPLIB_RESULT_SUCCESS);
    }
    // Reads one value of a controller and button pair back from the library. The odd starting
    // value makes a Get that reports success without writing anything show up as a mismatch.
    int32_t Record(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t packed) {
        int32_t value = -12345;
        EXPECT_EQ(Get(item, sub, P(packed), &value), KAPLIB_RESULT_SUCCESS);
        return value;
    }

    // The user clicks an assignment button, which takes the focus.
    static void Click(AssignButton& button) {
        // Focus, click and mouse click together act as one toggle: the first Click on a button
        // arms it and a second on the same button disarms it.
        button.Focus();
        button.PerformClick();
        button.PerformMouseClick(10, 10);
    }
    // Sends the key-down alone, without the preview step that comes before it for a real key, so
    // the marking of arrows as input keys has to be tested separately.
    static void Press(forms::Control& control, uint32_t keyData) {
        forms::KeyEventArgs e(keyData);
        control.PerformKeyDown(e);
    }

    // The input announcements among those sent so far.
    Events InputAnnouncements() const {
        // Keeps the order of sending and drops the capture key, sound and other announcements, so
        // expected lists need only hold input values. Clear host.events first if earlier openings
        // must not count.
        Events input;
        for (const SentEvent& e : Announcements())
            if (e.Arg1 == KAPLIB_UI_CONFIG_TENKEY || e.Arg1 == KAPLIB_UI_CONFIG_KEYBOARD ||
                e.Arg1 == KAPLIB_UI_CONFIG_JOYPAD)
                input.push_back(e);
        return input;
    }

    // Set by SetUp. Tests plug in and move pads through it and read how many joystick calls the
    // dialog has made.
    HeadlessJoystickSource* joysticks = nullptr;

private:
    // Inside each input announcement the record already holds the value, and
    // both options of an assignment are stored before the first is announced.
    void CheckInputStoredBeforeAnnounced() {
        // The event being delivered is already the last in host.events when this runs, so its
        // arguments tell which digit to read back. Both sides are compared as 32-bit values, the
        // width in which the record returns them.
        host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_TENKEY, [this] {
            const SentEvent& e = host.events.back();
            int32_t code = -12345;
            EXPECT_EQ(Get(KAPLIB_UI_CONFIG_TENKEY, e.Arg2, &code), KAPLIB_RESULT_SUCCESS);
            EXPECT_EQ(code, static_cast<int32_t>(e.Arg3));
        });
        for (KAPLIB_UI_CONFIG item : {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_CONFIG_JOYPAD}) {
            host.OnEvent(KAPLIB_UI_EVENT_CONFIG, item, [this, item] {
                const SentEvent& e = host.events.back();
                // The enable switch belongs to no controller or button: its value is in the third
                // argument, not the fourth. Without this early return the switch's value would be
                // read as a packed pair.
                if (item == KAPLIB_UI_CONFIG_JOYPAD && e.Arg2 == KAPLIB_UI_JOYPAD_ENABLE) {
                    int32_t on = -12345;
                    EXPECT_EQ(Get(item, e.Arg2, &on), KAPLIB_RESULT_SUCCESS);
                    EXPECT_EQ(on, e.Arg3);
                    return;
                }
                EXPECT_EQ(Record(item, e.Arg2, e.Arg3), static_cast<int32_t>(e.Arg4));
                // The two constants are brought to one integer type so that the choice between
                // them compiles cleanly. Below, option 2 is taken to be option 1 plus 1, which the
                // enumerations must keep.
                const intptr_t option1 = item == KAPLIB_UI_CONFIG_KEYBOARD ? intptr_t{KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1}
                                                                           : intptr_t{KAPLIB_UI_JOYPAD_ASSIGN_OPTION1};
                // Option 2 is read while option 1 is being announced and compared once its own
                // announcement comes. When button 1 goes from option 2 = 5 to 0, a dialog that
                // stored option 2 too late would leave 5 here and fail the comparison.
                if (e.Arg2 == option1) {
                    pendingOption2 = Record(item, option1 + 1, e.Arg3);
                } else if (e.Arg2 == option1 + 1) {
                    EXPECT_EQ(pendingOption2, static_cast<int32_t>(e.Arg4));
                }
            });
        }
    }

    // Carries option 2 from one announcement to the next. One slot is enough because the two
    // announcements of an assignment directly follow each other.
    int32_t pendingOption2 = 0;
};

// All four controllers are switched on before opening, since the loop below indexes four pages in
// each inner tab and fewer would be there with a smaller count.
TEST_F(EnvConfigInputTest, PagesControlsAndNamesOfTheLayouts) {
    SetControllers(4);
    Open([&](EnvConfigForm& d) {
        // Captions, places and visibility of every control are in the kept
        // layout dump; here, what four controllers show.
        EXPECT_EQ(
            d.KeyboardPage.KeyboardCommentLabel.Text(),
            "キーボードでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割"
            "り当てたいキーボードのキーを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェッ"
            "クボックスをONにしてください。");
        EXPECT_EQ(
            d.JoypadPage.JoypadButtonCommentLabel.Text(),
            "ゲームパッドでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに"
            "割り当てたいゲームパッドのボタンを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部の"
            "チェックボックスをONにしてください。");
        EXPECT_EQ(d.TenkeyPage.TenkeyCommentLabel.Text(),
                  "仮想テンキー機能は、ノートパソコンなどテンキーを持たないパソコン向けの機能です。下のテンキーをマウス"
                  "でクリックし、割り当てたいキーを押してください。");
        EXPECT_EQ(d.TenkeyPage.TenkeyGroup.Text(), "仮想テンキーの割り当て");
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(d.KeyboardPage.KeyboardTab.Controls()[c].Text(), "コントローラ" + std::to_string(c + 1));
            EXPECT_EQ(d.JoypadPage.JoypadTab.Controls()[c].Name(), "Joypad" + std::to_string(c + 1) + "Page");
        }

        // Assignment buttons and rapid-fire boxes by their names; the ten-key's
        // under its page, which stands outside the tabs.
        ExpectFoundByName(d, {
            &d.KeyboardPage._KeyboardButton[0],
            &d.JoypadPage._JoypadButton[19],
            &d.JoypadPage.JoypadSuccCheckBox[19],
            &d.KeyboardPage._KeyboardButton[32],
            &d.KeyboardPage._KeyboardButton[33],
            &d.KeyboardPage.KeyboardSuccCheckBox[32],
            &d.KeyboardPage._KeyboardButton[35],
            &d.KeyboardPage.KeyboardSuccCheckBox[28],
            &d.JoypadPage._JoypadButton[45],
            &d.JoypadPage.JoypadSuccCheckBox[44],
        });
        ExpectFoundByName(d.TenkeyPage, {
            &d.TenkeyPage._TenkeyButton[7],
            &d.TenkeyPage._TenkeyButton[3],
            &d.TenkeyPage._TenkeyButton[0],
        });
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[5].Font(), (forms::Font{"MS UI Gothic", 12}));
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[40].Font(), (forms::Font{"MS UI Gothic", 9}));
        EXPECT_EQ(d.JoypadPage._JoypadButton[40].BackColor(), forms::SystemColor::Control);

        // Buttons 6 and 8 of controllers 1 and 2 are hidden on both sides;
        // rapid-fire boxes are shown for buttons 1 to 4, and for 5 and 6 of
        // controllers 3 and 4 on the joypad side.
        for (int index = 0; index < ControllerPads::kAssignButtons; ++index) {
            SCOPED_TRACE(index);
            // Index 21 is controller 1, button 9, and so is hidden. Index 33 is controller 2,
            // button 9, which is placed and has a rapid-fire box on the joypad side only.
            const int controller = index / kButtons, button = index % kButtons;
            const bool unplaced = controller < 2 && (button == 9 || button == 11);
            EXPECT_EQ(d.KeyboardPage._KeyboardButton[index].Visible(), !unplaced);
            EXPECT_EQ(d.JoypadPage._JoypadButton[index].Visible(), !unplaced);
            // The host has not asked for keyboard reach in this test, so no assignment button is a
            // tab stop, placed or not.
            EXPECT_FALSE(d.KeyboardPage._KeyboardButton[index].TabStop());
            const bool rapid = button >= 4 && button <= 7;
            EXPECT_EQ(d.KeyboardPage.KeyboardSuccCheckBox[index].Visible(), rapid);
            EXPECT_EQ(d.JoypadPage.JoypadSuccCheckBox[index].Visible(),
                      rapid || (controller >= 2 && (button == 8 || button == 9)));
            EXPECT_EQ(d.KeyboardPage.KeyboardSuccCheckBox[index].Text(), "");
        }
    });
    // Checks that the script was really taken up by a dialog. If the menu opened none, the
    // expectations inside the lambda would never run and the test would pass for nothing.
    EXPECT_TRUE(ScriptRan());
}

// The host lets the keyboard reach the assignment buttons through the
// window channel: every assignment button of the dialog opened next is a
// tab stop, and none while the host has not asked, has switched it off, or
// runs a new library. A value other than 0 and 1 fails and changes nothing.
TEST_F(EnvConfigInputTest, AssignButtonsAreTabStopsOnlyWhileTheHostLetsTheKeyboardReachThem) {
    const auto reach = [&](intptr_t value) { return Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_KEYBOARD_REACH, value); };
    // The rows run in order on one library and each starts from the state the last one left, so
    // they cannot be reordered. Reached is the state expected after the act, which for a rejected
    // value is the state before it.
    const struct Step {
        const char* What;
        std::function<KAPLIB_RESULT()> Act;
        KAPLIB_RESULT Result;
        bool Reached;
    } steps[] = {
        {"not asked", [] { return KAPLIB_RESULT_SUCCESS; }, KAPLIB_RESULT_SUCCESS, false},
        {"2 while off", [&] { return reach(2); }, KAPLIB_RESULT_FAILURE, false},
        {"on", [&] { return reach(1); }, KAPLIB_RESULT_SUCCESS, true},
        {"2 while on", [&] { return reach(2); }, KAPLIB_RESULT_FAILURE, true},
        {"-1 while on", [&] { return reach(-1); }, KAPLIB_RESULT_FAILURE, true},
        {"off", [&] { return reach(0); }, KAPLIB_RESULT_SUCCESS, false},
        {"on again", [&] { return reach(1); }, KAPLIB_RESULT_SUCCESS, true},
        {"a new library",
         [&] {
             // The switch was on just before this row, so a tab stop found afterwards would mean
             // the setting had outlived its library.
             FreshLibrary();
             return KAPLIB_RESULT_SUCCESS;
         },
         KAPLIB_RESULT_SUCCESS, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        EXPECT_EQ(step.Act(), step.Result);
        Open([&](EnvConfigForm& d) {
            // Names of the buttons that disagree are gathered instead of checked one by one, so a
            // failure lists them all in one message.
            std::vector<std::string> otherwise;
            const auto check = [&](const AssignButton& button) {
                if (button.TabStop() != step.Reached) otherwise.push_back(button.Name());
            };
            for (const TenkeyButton& button : d.TenkeyPage._TenkeyButton) check(button);
            for (const KeyboardButton& button : d.KeyboardPage._KeyboardButton) check(button);
            for (const JoypadButton& button : d.JoypadPage._JoypadButton) check(button);
            EXPECT_EQ(otherwise, std::vector<std::string>{});
        });
        EXPECT_TRUE(ScriptRan());
    }
}

TEST_F(EnvConfigInputTest, ControllerPagesFollowJoypadNumAndHiddenControllersStillApply) {
    struct PagesCase {
        intptr_t JoypadNum;
        size_t Pages;
    };
    // The count is limited to 0 to 4: 5 gives four pages, and -1 or the smallest integer gives
    // none. The values go up and down so that pages are seen both to appear and to go between
    // openings.
    for (const PagesCase c : {PagesCase{0, 0}, {2, 2}, {1, 1}, {4, 4}, {5, 4}, {-1, 0}, {INT32_MIN, 0}}) {
        SCOPED_TRACE(c.JoypadNum);
        SetControllers(c.JoypadNum);
        Open([&](EnvConfigForm& d) {
            ASSERT_EQ(d.KeyboardPage.KeyboardTab.TabCount(), c.Pages);
            ASSERT_EQ(d.JoypadPage.JoypadTab.TabCount(), c.Pages);
            // Compares addresses, not captions: the tab must hold the dialog's own page objects,
            // in controller order and starting with the first.
            for (size_t i = 0; i < c.Pages; ++i) {
                EXPECT_EQ(&d.KeyboardPage.KeyboardTab.Controls()[i], &d.KeyboardPage.KeyboardControllerPage[i]);
                EXPECT_EQ(&d.JoypadPage.JoypadTab.Controls()[i], &d.JoypadPage.JoypadControllerPage[i]);
            }
            EXPECT_EQ(d.KeyboardPage.KeyboardTab.SelectedIndex(), c.Pages == 0 ? -1 : 0);
        });
    }

    // With no pages shown, the values of all four controllers are loaded,
    // reset and applied.
    SetControllers(0);
    SetKeyboard(3, 4, 65);
    SetKeyboard(0, 0, 89);  // already the default
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, Packed(2, 6), 1), KAPLIB_RESULT_SUCCESS);
    SetJoypad(3, 11, 1, 5);
    // Drops what the openings in the loop above announced, so that only the next dialog counts.
    host.events.clear();
    Open([&](EnvConfigForm& d) {
        // Index 40 is controller 3, button 4, where 65 is "A"; index 30 is controller 2, button 6;
        // index 47 is controller 3, button 11, where input code 5 is "Z+". None of them is on a
        // page that is shown.
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[40].Text(), "A");
        EXPECT_TRUE(d.KeyboardPage.KeyboardSuccCheckBox[30].Checked());
        EXPECT_EQ(d.JoypadPage._JoypadButton[47].Text(), "Z+");
        d.KeyboardPage.ResetKeyboardButton.PerformClick();
        d.ApplyButton.PerformClick();
        // Taken between the two buttons so that keyboard and joypad resets are measured apart. OK
        // then announces only the joypad values, as Apply has already brought the record level
        // with the keyboard page.
        const Events keyboard = InputAnnouncements();
        host.events.clear();
        d.JoypadPage.ResetJoypadButton.PerformClick();
        d.OKButton.PerformClick();

        Events expected;
        // Entries never set are 0 in the record, so defaults of 0 are no change. That leaves 9
        // assignments for controller 0, 10 for controller 1 and the cleared one of controller 3:
        // 20 pairs, then one rapid-fire value, 41 announcements in all.
        for (int c = 0; c < 2; ++c)
            for (int b = 0; b < kButtons; ++b)
                if (!(c == 0 && b == 0) && kKeyboardDefaultCodes[c][b] != 0)
                    expected = Concat({expected, Keyboard(c, b, kKeyboardDefaultCodes[c][b], 0)});
        expected = Concat({expected, Keyboard(3, 4, 0, 0), {KeyboardSucc(2, 6, false)}});
        EXPECT_EQ(keyboard, expected);
    });
    // The joypad defaults differ from the record's {0, 0} everywhere but on
    // controller 1's left, which is joystick 0's X- (0).
    Events expected;
    // Only button 2 of controller 0 is skipped, which leaves 47 pairs. Buttons whose default is -1
    // are announced as well, since -1 differs from the record's 0.
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b)
            if (!(c == 0 && kJoypadDefaultCodes[b] == 0))
                expected = Concat({expected, Joypad(c, b, c, kJoypadDefaultCodes[b])});
    EXPECT_EQ(InputAnnouncements(), expected);
    // A controller without a page is written like the others: its joystick number becomes its own
    // index, and having no input is stored as -1, not as 0.
    EXPECT_EQ(Record(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, Packed(3, 11)), 3);
    EXPECT_EQ(Record(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, Packed(3, 11)), -1);
}

TEST_F(EnvConfigInputTest, InitShowsTheRecordAndApplyAnnouncesOnlyWhatDiffers) {
    SetControllers(4);
    // The values from here on are chosen to strain the captions. 112 is F1, which the ten-key page
    // leaves blank, while 97 is the numeric pad's 1 and shows as "&1".
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, 1, 112), KAPLIB_RESULT_SUCCESS);  // no ten-key name
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, 2, 0x1FF), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, 3, 97), KAPLIB_RESULT_SUCCESS);
    SetKeyboard(0, 1, 101, 5);  // an option 2 the dialog never writes
    SetKeyboard(1, 2, -1);      // not a key code
    SetKeyboard(2, 3, 300);
    // The button caption is the code less 15, so 47 shows as "ボタン32" and, further down, 100 as
    // "ボタン85". The joystick number 15 has no part in the caption.
    SetJoypad(0, 4, 15, 47);
    SetJoypad(1, 5, -1, -7);  // no input codes
    SetJoypad(2, 6, 3, 100);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, Packed(3, 7), 1), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
    Open([&](EnvConfigForm& d) {
        // The first digit was never set and the second holds a code without a name. Both look
        // blank, so KeyCode is what tells them apart.
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[0].Text(), "");
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[1].Text(), "");
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[1].KeyCode(), 112);
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[2].KeyCode(), 0x1FF);
        EXPECT_EQ(d.TenkeyPage._TenkeyButton[3].Text(), "&1");
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[1].Text(), "&5");
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[1].AssignOption2(), 5);
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[14].Text(), "なし");
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[27].Text(), "なし");
        EXPECT_EQ(d.JoypadPage._JoypadButton[4].Text(), "ボタン32");
        EXPECT_EQ(d.JoypadPage._JoypadButton[4].AssignOption1(), 15);
        EXPECT_EQ(d.JoypadPage._JoypadButton[17].Text(), "");
        EXPECT_EQ(d.JoypadPage._JoypadButton[30].Text(), "ボタン85");
        EXPECT_EQ(d.JoypadPage._JoypadButton[0].Text(), "X-");  // the record's {0, 0}
        EXPECT_TRUE(d.JoypadPage.EnableJoypadCheckBox.Checked());
        EXPECT_TRUE(d.JoypadPage.JoypadSuccCheckBox[43].Checked());
        // Values the dialog cannot name must survive a load and an Apply untouched. Were they
        // tidied on loading, they would differ from the record and be announced here.
        d.ApplyButton.PerformClick();
        EXPECT_EQ(InputAnnouncements(), Events{});

        // Assigned anew, both options are announced, option 2 as 0.
        Click(d.KeyboardPage._KeyboardButton[1]);
        // 0x7C is 124, the value announced below although the caption says "なし". The caption is
        // therefore no proof that a button is unassigned.
        Press(d.KeyboardPage._KeyboardButton[1], 0x7C);  // F13: no name, held all the same
        EXPECT_EQ(d.KeyboardPage._KeyboardButton[1].Text(), "なし");
        d.KeyboardPage.KeyboardSuccCheckBox[4].PerformClick();
        d.JoypadPage.EnableJoypadCheckBox.PerformClick();
        d.JoypadPage.JoypadSuccCheckBox[43].PerformClick();
        // A sound change is added only to produce a re-initialisation notice, against which the
        // place of the input announcements is checked at the end.
        d.SoundPage.SoundQualityLowRadioButton.PerformClick();
        d.OKButton.PerformClick();
    });
    EXPECT_EQ(InputAnnouncements(),
              Concat({Keyboard(0, 1, 124, 0),
                      {KeyboardSucc(0, 4, true), Cfg(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 0),
                       JoypadSucc(3, 7, false)}}));
    // They follow the sound values and the sound notice.
    const Events all = Announcements();
    // The notice's direct neighbours are checked: the sound quality must come just before it and
    // the first input announcement just after, with nothing between.
    const auto notice = std::find(all.begin(), all.end(), Notice(KAPLIB_UI_SOUND_REINIT_QUALITY));
    ASSERT_NE(notice, all.end());
    EXPECT_EQ(*(notice - 1), Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_LOW));
    EXPECT_EQ(*(notice + 1), InputAnnouncements().front());
}

TEST_F(EnvConfigInputTest, OneArmedButtonOfEachKindWhichApplyAndPageChangesDisarm) {
    SetControllers(2);
    host.events.clear();
    Open([&](EnvConfigForm& d) {
        KeyboardButton& up = d.KeyboardPage._KeyboardButton[0];
        KeyboardButton& down = d.KeyboardPage._KeyboardButton[1];
        // Index 12 is the first button of controller 1, on another inner page than index 0. That
        // lets the test show that arming is exclusive across controllers, not just within a page.
        JoypadButton& pad = d.JoypadPage._JoypadButton[12];
        TenkeyButton& five = d.TenkeyPage._TenkeyButton[5];
        // Arming a second button of the same kind releases the first, while keyboard, joypad and
        // ten-key each keep an armed button of their own at the same time.
        Click(up);
        Click(down);
        EXPECT_FALSE(up.Pushed());
        EXPECT_TRUE(down.Pushed());
        Click(pad);
        Click(five);
        EXPECT_TRUE(down.Pushed());
        EXPECT_TRUE(pad.Pushed());
        EXPECT_TRUE(five.Pushed());
        Click(d.JoypadPage._JoypadButton[0]);
        EXPECT_FALSE(pad.Pushed());
        // The same button is clicked again, which disarms it and leaves no joypad button armed.
        Click(d.JoypadPage._JoypadButton[0]);
        EXPECT_FALSE(d.JoypadPage._JoypadButton[0].Pushed());

        // Apply disarms the ten-key and joypad buttons, not the keyboard's.
        Click(pad);
        d.ApplyButton.PerformClick();
        EXPECT_TRUE(down.Pushed());
        EXPECT_FALSE(pad.Pushed());
        EXPECT_FALSE(five.Pushed());

        // So does a page change of the dialog's tabs; within the inner tabs, nothing.
        Click(pad);
        Click(five);
        d.JoypadPage.JoypadTab.PerformSelectTab(1);
        d.KeyboardPage.KeyboardTab.PerformSelectTab(1);
        EXPECT_TRUE(pad.Pushed());
        // This changes the dialog's outer tab, unlike the two inner ones above. The keyboard
        // button armed at the start is still armed afterwards and is released only by the keyboard
        // reset below.
        d.Tab.PerformSelectTab(3);
        EXPECT_TRUE(down.Pushed());
        EXPECT_FALSE(pad.Pushed());
        EXPECT_FALSE(five.Pushed());

        // A reset disarms its own kind.
        d.KeyboardPage.ResetKeyboardButton.PerformClick();
        EXPECT_FALSE(down.Pushed());
        Click(pad);
        d.JoypadPage.ResetJoypadButton.PerformClick();
        EXPECT_FALSE(pad.Pushed());
        Click(five);
        d.TenkeyPage.ResetTenkeyButton.PerformClick();
        EXPECT_FALSE(five.Pushed());
    });
    EXPECT_TRUE(ScriptRan());
}

TEST_F(EnvConfigInputTest, AnArmedTenkeyButtonTakesTheArrows) {
    Open([&](EnvConfigForm& d) {
        TenkeyButton& eight = d.TenkeyPage._TenkeyButton[8];
        Click(eight);
        // The key is stored, the caption becomes an arrow and the button releases itself, all from
        // one key-down. 38 is the code of the up arrow.
        Press(eight, forms::Keys::Up);
        EXPECT_EQ(eight.Text(), "\u2191");
        EXPECT_EQ(eight.KeyCode(), 38);
        EXPECT_FALSE(eight.Pushed());
        // The dialog marks the arrows, and only them, as keys of the button.
        for (uint32_t key :
             {forms::Keys::Left, forms::Keys::Up, forms::Keys::Right, forms::Keys::Down, 0x24u, 0x29u, uint32_t{'A'}}) {
            forms::PreviewKeyDownEventArgs e(key);
            eight.PreviewKeyDown.Raise(e);
            EXPECT_EQ(e.IsInputKey, key >= forms::Keys::Left && key <= forms::Keys::Down) << key;
        }
        d.OKButton.PerformClick();
    });
    EXPECT_EQ(InputAnnouncements(), Events{Tenkey(8, 38)});
}

TEST_F(EnvConfigInputTest, ResetsSetTheDefaultsOfAllFourControllers) {
    SetControllers(2);
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b) {
            // None of these values equals a default: 'A' is in neither key table, joystick 7 is no
            // controller's own number, and the rapid-fire boxes are on. So after a reset every
            // entry differs and has to be announced.
            SetKeyboard(c, b, 'A', 9);
            SetJoypad(c, b, 7, 30);
            ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, Packed(c, b), 1), KAPLIB_RESULT_SUCCESS);
            ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, Packed(c, b), 1), KAPLIB_RESULT_SUCCESS);
        }
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 1), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
    Open([&](EnvConfigForm& d) {
        d.TenkeyPage.ResetTenkeyButton.PerformClick();
        d.KeyboardPage.ResetKeyboardButton.PerformClick();
        d.JoypadPage.ResetJoypadButton.PerformClick();
        // Nothing reaches the record before Apply.
        EXPECT_EQ(Record(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(3, 0)), 'A');
        // The two capture key announcements belong to the opening of the dialog. They are 0
        // because this test loads no capture keys, and the three resets have added nothing to
        // them.
        EXPECT_EQ(Announcements(), (Events{ScreenKey(0), MovieKey(0)}));
        for (int digit = 0; digit < 10; ++digit) {
            EXPECT_EQ(d.TenkeyPage._TenkeyButton[digit].KeyCode(), 96 + digit);
            EXPECT_EQ(d.TenkeyPage._TenkeyButton[digit].Text(), "&" + std::to_string(digit));
        }
        for (int index = 0; index < ControllerPads::kAssignButtons; ++index) {
            SCOPED_TRACE(index);
            const int c = index / kButtons, b = index % kButtons;
            EXPECT_EQ(d.KeyboardPage._KeyboardButton[index].Text(), kKeyboardDefaults[c][b]);
            EXPECT_EQ(d.KeyboardPage._KeyboardButton[index].AssignOption2(), 0);
            EXPECT_EQ(d.JoypadPage._JoypadButton[index].Text(), kJoypadDefaults[b]);
            EXPECT_EQ(d.JoypadPage._JoypadButton[index].AssignOption1(), c);
            EXPECT_EQ(d.JoypadPage._JoypadButton[index].AssignOption2(), kJoypadDefaultCodes[b]);
            EXPECT_FALSE(d.KeyboardPage.KeyboardSuccCheckBox[index].Checked());
            EXPECT_FALSE(d.JoypadPage.JoypadSuccCheckBox[index].Checked());
        }
        EXPECT_FALSE(d.JoypadPage.EnableJoypadCheckBox.Checked());
        d.OKButton.PerformClick();
    });

    // Rows 13 to 18 in their order, each over all entries in index order.
    Events expected;
    // With 12 buttons for each of 4 controllers this comes to 10 ten-key values, 96 keyboard
    // options, 48 rapid-fire values, the enable switch, 96 joypad options and 48 rapid-fire
    // values, 299 in all.
    for (int digit = 0; digit < 10; ++digit) expected.push_back(Tenkey(digit, 96 + digit));
    // The code table has rows for the first two controllers only, so the other two are given 0
    // without touching it.
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b)
            expected = Concat({expected, Keyboard(c, b, c < 2 ? kKeyboardDefaultCodes[c][b] : 0, 0)});
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b) expected.push_back(KeyboardSucc(c, b, false));
    expected.push_back(Cfg(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 0));
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b) expected = Concat({expected, Joypad(c, b, c, kJoypadDefaultCodes[b])});
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < kButtons; ++b) expected.push_back(JoypadSucc(c, b, false));
    EXPECT_EQ(InputAnnouncements(), expected);
}

TEST_F(EnvConfigInputTest, TheTimerPollsTheJoysticksOnlyWhileAJoypadButtonIsArmed) {
    // Both pads hold a button down from the start, so which one is taken shows the order of
    // polling: id 2 wins over id 5.
    joysticks->Plug(2, HeadlessJoystickSource::Gamepad(2, 8, true));
    joysticks->Plug(5, HeadlessJoystickSource::Gamepad(2, 8, true));
    joysticks->Press(5, 0, true);
    joysticks->Press(2, 2, true);
    Open([&](EnvConfigForm& d) {
        EXPECT_TRUE(d.JoypadPage.JoypadTimer.Enabled());
        EXPECT_EQ(d.JoypadPage.JoypadTimer.Interval(), 16);
        // A keyboard button armed does not make the timer poll.
        Click(d.KeyboardPage._KeyboardButton[0]);
        // Ten whole intervals of 16, so the next tick is again a full interval away and the checks
        // at 15 and 16 below fall just before it and on it.
        backend->Advance(160);
        EXPECT_EQ(joysticks->Calls(), 0);

        JoypadButton& button = d.JoypadPage._JoypadButton[4];
        Click(button);
        backend->Advance(15);
        EXPECT_TRUE(button.Pushed());
        backend->Advance(1);
        EXPECT_FALSE(button.Pushed());
        EXPECT_EQ(button.Text(), "ボタン3");
        EXPECT_EQ(button.AssignOption1(), 2);
        // Ids 0 and 1 fail at their capabilities; id 2 is read.
        EXPECT_EQ(joysticks->Calls(), 4);
        // Taking an input disarmed the button, so ten more ticks make no joystick call at all.
        backend->Advance(160);
        EXPECT_EQ(joysticks->Calls(), 4);

        // The hat before the button, an axis before both, on the lower id.
        Click(button);
        // 27000 is 270 degrees in hundredths, which is left. The pad's third button is still held
        // down, so the caption proves that the hat is looked at first.
        joysticks->Hat(2, 27000);
        backend->Advance(16);
        EXPECT_EQ(button.Text(), "Pov\u2190");
        Click(button);
        // Axis 1 at 0 is the low end of Y. Hat and button stay held, so the axis has to win over
        // both.
        joysticks->Move(2, 1, 0);
        backend->Advance(16);
        EXPECT_EQ(button.Text(), "Y-");

        // Unplugged while armed: the next pad counts; without any, the button
        // stays armed and every tick tries every id.
        Click(button);
        joysticks->Unplug(2);
        backend->Advance(16);
        EXPECT_EQ(button.Text(), "ボタン1");
        EXPECT_EQ(button.AssignOption1(), 5);
        Click(button);
        joysticks->Unplug(5);
        // Two ticks pass below. Each asks all 16 joystick ids once and fails at every one, hence
        // 32 more calls.
        const int before = joysticks->Calls();
        backend->Advance(32);
        EXPECT_TRUE(button.Pushed());
        EXPECT_EQ(joysticks->Calls(), before + 32);
        d.OKButton.PerformClick();
    });
    // The button was assigned four times, but the earlier inputs stayed within the dialog. Only
    // the last one, joystick 5 with code 16, is announced on OK.
    EXPECT_EQ(InputAnnouncements(), Joypad(0, 4, 5, 16));
}

}  // namespace
