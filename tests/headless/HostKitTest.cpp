// The values that kapui.h names for hosts against what the library does
// with them: the settings dialog captures and announces the joypad input
// codes and the capture keys under those names, the MIDI name getter fills
// exactly the buffer the header gives, the debug item posts its message.

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EnvConfigFormTest.h"
#include "backend/headless/HeadlessJoystickSource.h"
#include "forms/Keys.h"

namespace {

using headless::HeadlessJoystickSource;
namespace Keys = forms::Keys;

// Controller 4's button 7, on a page the dialog shows.
constexpr int kController = 3;
constexpr KAPLIB_UI_JOYPAD_BUTTON kButton = KAPLIB_UI_JOYPAD_BUTTON_7;
constexpr int kPadId = 0;

class HostKitTest : public EnvConfigFormTest {
protected:
    void SetUp() override {
        EnvConfigFormTest::SetUp();
        joysticks = &HeadlessJoystickSource::Install();
    }
    void TearDown() override {
        win32::JoystickSource::Install(nullptr);
        EnvConfigFormTest::TearDown();
    }

    // The host has assigned nothing to the button; the user arms it, the
    // pad does `move`, the dialog's timer polls once and the user presses
    // OK. The input code announced for the button (-100 when none was), and
    // the caption the button showed.
    std::pair<intptr_t, std::string> Capture(const std::function<void()>& move) {
        const intptr_t packed = KAPLIB_PACKED_BUTTON(kController, kButton);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, 9), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, KAPLIB_JOYINPUT_NONE),
                  KAPLIB_RESULT_SUCCESS);
        joysticks->Plug(kPadId, HeadlessJoystickSource::Gamepad(6, 32, true));
        host.events.clear();
        std::string caption;
        Open([&](EnvConfigForm& d) {
            JoypadButton& button = d.JoypadPage._JoypadButton[kController * KAPLIB_CONTROLLER_BUTTON_COUNT + kButton];
            button.Focus();
            button.PerformClick();
            button.PerformMouseClick(10, 10);
            EXPECT_TRUE(button.Pushed());
            move();
            backend->Advance(16);
            EXPECT_FALSE(button.Pushed());
            caption = button.Text();
            d.OKButton.PerformClick();
        });
        intptr_t code = -100;
        for (const SentEvent& e : Announcements()) {
            if (e.Arg1 != KAPLIB_UI_CONFIG_JOYPAD || e.Arg2 != KAPLIB_UI_JOYPAD_ASSIGN_OPTION2) continue;
            EXPECT_EQ(KAPLIB_PACKED_CONTROLLER(e.Arg3), static_cast<uint32_t>(kController));
            EXPECT_EQ(KAPLIB_PACKED_BUTTON_INDEX(e.Arg3), static_cast<uint32_t>(kButton));
            code = e.Arg4;
        }
        return {code, caption};
    }

    HeadlessJoystickSource* joysticks = nullptr;
};

TEST_F(HostKitTest, TheDialogCapturesTheJoypadInputCodesUnderTheirNames) {
    HeadlessJoystickSource*& pad = joysticks;
    struct Case {
        const char* what;
        std::function<void()> move;
        int code;
        const char* caption;  // the dialog's name for the input
    };
    const Case cases[] = {
        {"X at its low end", [&] { pad->Move(kPadId, 0, 0); }, KAPLIB_JOYINPUT_X_MINUS, "X-"},
        {"Y at its high end", [&] { pad->Move(kPadId, 1, 0xFFFF); }, KAPLIB_JOYINPUT_Y_PLUS, "Y+"},
        {"R low, by the axis macro", [&] { pad->Move(kPadId, 3, 0); }, KAPLIB_JOYINPUT_AXIS(3, 0), "R-"},
        {"V at its high end", [&] { pad->Move(kPadId, 5, 0xFFFF); }, KAPLIB_JOYINPUT_V_PLUS, "V+"},
        {"hat straight up", [&] { pad->Hat(kPadId, 0); }, KAPLIB_JOYINPUT_HAT_UP, "Pov\u2191"},
        {"hat at 90 degrees", [&] { pad->Hat(kPadId, 9000); }, KAPLIB_JOYINPUT_HAT_RIGHT, "Pov\u2192"},
        {"hat at 180 degrees", [&] { pad->Hat(kPadId, 18000); }, KAPLIB_JOYINPUT_HAT_DOWN, "Pov\u2193"},
        {"hat at 270 degrees", [&] { pad->Hat(kPadId, 27000); }, KAPLIB_JOYINPUT_HAT_LEFT, "Pov\u2190"},
        {"the first button", [&] { pad->Press(kPadId, 0, true); }, KAPLIB_JOYINPUT_BUTTON_FIRST, "ボタン1"},
        {"the seventh button", [&] { pad->Press(kPadId, 6, true); }, KAPLIB_JOYINPUT_BUTTON(6), "ボタン7"},
        {"the last button the mask holds", [&] { pad->Press(kPadId, KAPLIB_JOYINPUT_BUTTON_COUNT - 1, true); },
         KAPLIB_JOYINPUT_BUTTON_LAST, "ボタン32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Capture(c.move), std::make_pair(intptr_t{c.code}, std::string(c.caption)));
    }
    // And the other way: what a host sets under a name is what the dialog
    // shows for it.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, KAPLIB_PACKED_BUTTON(kController, kButton),
                  KAPLIB_JOYINPUT_HAT_LEFT),
              KAPLIB_RESULT_SUCCESS);
    Open([](EnvConfigForm& d) {
        EXPECT_EQ(d.JoypadPage._JoypadButton[kController * KAPLIB_CONTROLLER_BUTTON_COUNT + kButton].Text(),
                  "Pov\u2190");
    });
}

TEST_F(HostKitTest, TheCaptureKeysCarryTheModifierBitsUnderTheirNames) {
    struct Case {
        uint32_t keys;  // what the user presses in the screen-capture box
        uint32_t announced;
    };
    const Case cases[] = {
        {(Keys::F1 + 4) | Keys::Control | Keys::Shift, KAPLIB_HOTKEY_CONTROL | KAPLIB_HOTKEY_SHIFT | 0x74},
        {Keys::F1 | Keys::Alt, KAPLIB_HOTKEY_ALT | 0x70},
        {'V' | Keys::Control | Keys::Alt | Keys::Shift,
         KAPLIB_HOTKEY_CONTROL | KAPLIB_HOTKEY_ALT | KAPLIB_HOTKEY_SHIFT | 'V'},
        {Keys::F12, 0x7B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        host.events.clear();
        Open([&](EnvConfigForm& d) {
            HotkeyButton& box = d.MiscPage.ScreenCaptureHotkey;
            box.Focus();
            forms::KeyEventArgs down(c.keys);
            box.PerformKeyDown(down);
            forms::KeyEventArgs up(c.keys);
            box.PerformKeyUp(up);
            d.OKButton.PerformClick();
        });
        // The dialog announces the keys as it opens, and the box's at OK.
        std::vector<SentEvent> keys;
        for (const SentEvent& e : Announcements())
            if (e.Arg1 == KAPLIB_UI_CONFIG_MISC && e.Arg2 == KAPLIB_UI_MISC_SCREENCAPTURE_KEY) keys.push_back(e);
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(static_cast<uint32_t>(keys.back().Arg3), c.announced);
        EXPECT_EQ(static_cast<uint32_t>(keys.back().Arg3) & KAPLIB_HOTKEY_KEY_MASK, c.keys & 0xFF);
    }
    // A key the host builds from the names reads back in the box as the
    // combination it names.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, KAPLIB_HOTKEY_ALT | KAPLIB_HOTKEY_SHIFT | 0x78),
              KAPLIB_RESULT_SUCCESS);
    Open([](EnvConfigForm& d) { EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Text(), "Shift + Alt + F9"); });
}

TEST_F(HostKitTest, TheMidiNameFillsExactlyTheBufferTheHeaderGives) {
    const std::string name(400, 'M');
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, name.c_str()),
              KAPLIB_RESULT_SUCCESS);
    // Guard bytes after the buffer stay as they were.
    char buffer[KAPLIB_MIDI_DEVICE_NAME_SIZE + 16];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(KAPUI_GetConfig(KAPLIB_UI_CONFIG_SOUND, P(KAPLIB_UI_SOUND_SOURCE), P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
                              buffer),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(buffer[KAPLIB_MIDI_DEVICE_NAME_SIZE - 1], '\0');
    EXPECT_EQ(std::string(buffer), name.substr(0, KAPLIB_MIDI_DEVICE_NAME_SIZE - 1));
    EXPECT_EQ(std::string(buffer + KAPLIB_MIDI_DEVICE_NAME_SIZE, 16), std::string(16, '#'));
}

TEST_F(HostKitTest, TheDebugItemPostsTheDebugMessage) {
    TakeMessages();
    Main().DebugToolStripMenuItem->PerformClick();
    const std::vector<KAPMSG> posted = TakeMessages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, KAPLIB_DEBUG_MESSAGE);
    EXPECT_EQ(posted[0].hwnd, WindowHandle());
}

}  // namespace
