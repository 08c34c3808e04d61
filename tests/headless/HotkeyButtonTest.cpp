// The hotkey box on its own: the packed value, the text and the key capture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "envconfig/HotkeyButton.h"
#include "forms/Button.h"
#include "forms/Form.h"

namespace {

using forms::Keys::Alt;
using forms::Keys::Control;
using forms::Keys::Shift;

// Windows virtual key codes of the modifier keys themselves. They differ from the Shift, Control
// and Alt flags, which are combined with the code of whichever key is struck.
constexpr uint32_t kShiftKey = 16, kControlKey = 17, kAltKey = 18;
constexpr uint32_t kDelete = 46, kF1 = 112, kF5 = 116, kV = 86, kA = 65, kPrintScreen = 44;

// One key event as the toolkit delivers it: a modifier key carries its own
// flag going down and not coming up.
struct Stroke {
    bool Down;
    // The key code in the low bits, combined with the flags of the modifiers held at that moment.
    uint32_t KeyData;
};
Stroke Down(uint32_t keyData) { return {true, keyData}; }
Stroke Up(uint32_t keyData) { return {false, keyData}; }

// Puts the box on a form with one button after it, so that the focus has somewhere to go when Tab
// leaves the box.
class HotkeyButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &headless::HeadlessBackend::Install();
        form.ClientSize({300, 100});
        box.Name("Hotkey");
        box.Bounds({10, 10, 119, 23});
        next.Name("Next");
        next.Bounds({10, 50, 75, 23});
        form.Controls().Add(box);
        form.Controls().Add(next);
        form.Show();
        // The Tab test compares the active control, so it has to start from the box.
        box.Focus();
    }

    // Each stroke gets its own event object, which is dropped afterwards. A test that wants to see
    // Handled must call PerformKeyDown itself.
    void Play(const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            forms::KeyEventArgs e(stroke.KeyData);
            if (stroke.Down)
                box.PerformKeyDown(e);
            else
                box.PerformKeyUp(e);
        }
    }

    headless::HeadlessBackend* backend = nullptr;
    forms::Form form;
    HotkeyButton box;
    forms::Button next;
};

TEST_F(HotkeyButtonTest, StartsEmptyWithEditingShortcutsAndMenuOff) {
    HotkeyButton fresh;
    EXPECT_EQ(fresh.Text(), "なし");
    EXPECT_EQ(fresh.Hotkey(), 0u);
    EXPECT_FALSE(fresh.ShortcutsEnabled());
    EXPECT_FALSE(fresh.ContextMenuEnabled());
}

TEST_F(HotkeyButtonTest, PackedValueShowsItsCombinationAndReadsBackWithoutForeignBits) {
    struct Case {
        // The low byte is the main key, 0x100 is Shift, 0x200 is Ctrl and 0x400 is Alt. So 884 is
        // 0x300 + 116, Ctrl + Shift + F5, and 1136 is 0x400 + 112, Alt + F1.
        uint32_t Set;
        std::string Text;
        // What remains of Set in its low eleven bits. All ones therefore read back as 0x7FF, and
        // key 255, having no name, is shown as a number.
        uint32_t Read;
    };
    const std::vector<Case> cases = {
        {0, "なし", 0},
        {44, "PrintScreen", 44},
        {884, "Ctrl + Shift + F5", 884},
        {1136, "Alt + F1", 1136},
        {0x100 | kA, "Shift + A", 0x100 | kA},
        {0x700 | kF5, "Ctrl + Shift + Alt + F5", 0x700 | kF5},
        {0x600 | 96, "Ctrl + Alt + Num 0", 0x600 | 96},
        // Modifiers without a main key end in the separator.
        {512, "Ctrl + ", 512},
        {0x600, "Ctrl + Alt + ", 0x600},
        {0x700, "Ctrl + Shift + Alt + ", 0x700},
        // Bit 11 and everything from bit 16 up are not part of the value.
        {0x800 | 884, "Ctrl + Shift + F5", 884},
        {0xFFFF0000u | 1136, "Alt + F1", 1136},
        {0x800, "なし", 0},
        {0xFFFFF800u, "なし", 0},
        {0xFFFFFFFFu, "Ctrl + Shift + Alt + 255", 0x7FF},
    };
    for (const Case& c : cases) {
        // One box serves all the cases, so each assignment must also replace everything the
        // previous one left.
        box.Hotkey(c.Set);
        EXPECT_EQ(box.Text(), c.Text) << "value " << c.Set;
        EXPECT_EQ(box.Hotkey(), c.Read) << "value " << c.Set;
    }
}

TEST_F(HotkeyButtonTest, KeysDownAndUpFollowTheStateTable) {
    struct Case {
        const char* What;
        // Set directly as a packed value, so a case can start in any state without playing the
        // keys that lead to it.
        uint32_t Before;
        std::vector<Stroke> Strokes;
        std::string Text;
        uint32_t Value;
    };
    // Two states matter here: modifiers alone, and a combination with a main key. With modifiers
    // alone a key-up empties the box, even that of an unrelated key such as A. Once a main key is
    // recorded, key-ups change nothing, so the combination remains after the keys are let go.
    const std::vector<Case> cases = {
        {"a main key alone", 0, {Down(kA), Up(kA)}, "A", kA},
        {"a modifier alone shows it with the separator", 0, {Down(kShiftKey | Shift)}, "Shift + ", 0x100},
        {"releasing it empties the box", 0, {Down(kShiftKey | Shift), Up(kShiftKey)}, "なし", 0},
        {"ctrl then F5", 0, {Down(kControlKey | Control), Down(kF5 | Control)}, "Ctrl + F5", 0x200 | kF5},
        {"releasing keys after a main key changes nothing",
         0,
         {Down(kControlKey | Control), Down(kF5 | Control), Up(kF5 | Control), Up(kControlKey)},
         "Ctrl + F5",
         0x200 | kF5},
        {"the order is always ctrl, shift, alt",
         0,
         {Down(kAltKey | Alt), Down(kShiftKey | Shift | Alt), Down(kControlKey | Control | Shift | Alt),
          Down(kF5 | Control | Shift | Alt)},
         "Ctrl + Shift + Alt + F5",
         0x700 | kF5},
        {"a modifier after a combination takes the main key",
         0x200 | kF5,
         {Down(kShiftKey | Shift | Control)},
         "Ctrl + Shift + ",
         0x300},
        {"and its release then empties the box", 0x200 | kF5, {Down(kShiftKey | Shift | Control), Up(kShiftKey)},
         "なし", 0},
        {"a new main key replaces the combination", 884, {Down(kF1)}, "F1", kF1},
        {"ctrl+escape empties", 884, {Down(forms::Keys::Escape | Control)}, "なし", 0},
        {"shift+delete empties", 884, {Down(kDelete | Shift)}, "なし", 0},
        {"alt+backspace empties", 884, {Down(forms::Keys::Back | Alt)}, "なし", 0},
        {"delete alone empties", 884, {Down(kDelete)}, "なし", 0},
        {"ctrl+v is a combination", 0, {Down(kControlKey | Control), Down(kV | Control)}, "Ctrl + V", 0x200 | kV},
        {"the input method's key changes nothing", 884, {Down(229), Up(229)}, "Ctrl + Shift + F5", 884},
        {"the input method's key with a modifier is a key", 0, {Down(229 | Shift)}, "Shift + ProcessKey", 0x100 | 229},
        {"a key-up in the state modifiers only empties", 0x600, {Up(kA)}, "なし", 0},
        {"a value of modifiers only stays until a key event", 0x600, {}, "Ctrl + Alt + ", 0x600},
    };
    for (const Case& c : cases) {
        box.Hotkey(c.Before);
        Play(c.Strokes);
        EXPECT_EQ(box.Text(), c.Text) << c.What;
        EXPECT_EQ(box.Hotkey(), c.Value) << c.What;
    }
}

TEST_F(HotkeyButtonTest, DeleteAndTheInputMethodKeyAreTakenBeforeKeyDown) {
    std::vector<uint32_t> keyDowns;
    // Records only the strokes that get as far as the KeyDown event.
    box.KeyDown += [&](forms::KeyEventArgs& e) { keyDowns.push_back(e.KeyData()); };
    box.Hotkey(884);
    Play({Down(229), Down(kDelete), Down(kDelete | Shift)});
    // Of the three strokes, 229 and the bare Delete are consumed earlier. Delete with Shift is the
    // one that arrives, and it empties the box by the ordinary route.
    EXPECT_EQ(keyDowns, std::vector<uint32_t>{kDelete | Shift});
    EXPECT_EQ(box.Text(), "なし");
    // They come back handled, so that the toolkit does not edit the text.
    for (uint32_t key : {229u, kDelete}) {
        forms::KeyEventArgs e(key);
        box.PerformKeyDown(e);
        EXPECT_TRUE(e.Handled) << key;
    }
    // With a modifier, Delete is not consumed early, so it comes back unhandled even though it
    // empties the box.
    forms::KeyEventArgs other(kDelete | Shift);
    box.PerformKeyDown(other);
    EXPECT_FALSE(other.Handled);
}

TEST_F(HotkeyButtonTest, NothingIsTypedOrPastedIntoTheBox) {
    box.Hotkey(884);
    Play({Down(kControlKey | Control), Down(kV | Control)});
    // Sends characters straight to the box, including U+0016, which Ctrl+V produces as text, and a
    // backspace. None may alter the text that the key strokes set.
    for (char32_t c : {U'v', U'\x16', U'\b', U'あ', U' '}) box.PerformType(c);
    EXPECT_EQ(box.Text(), "Ctrl + V");
    EXPECT_EQ(box.Hotkey(), 0x200 | kV);
}

TEST_F(HotkeyButtonTest, TabLeavesTheBoxWithoutBeingRecorded) {
    box.Hotkey(884);
    // Built by hand instead of through Play, because Handled is examined afterwards.
    forms::KeyEventArgs tab(forms::Keys::Tab);
    box.PerformKeyDown(tab);
    EXPECT_TRUE(tab.Handled);
    EXPECT_EQ(form.ActiveControl(), &next);
    EXPECT_EQ(box.Hotkey(), 884u);
    // The focus has to be given back before the second try. With just two controls on the form,
    // moving either way from the box ends at the button.
    box.Focus();
    Play({Down(forms::Keys::Tab | Shift)});
    EXPECT_EQ(form.ActiveControl(), &next);
    EXPECT_EQ(box.Text(), "Ctrl + Shift + F5");
}

TEST_F(HotkeyButtonTest, PrintScreenReportRecordsTheKeyWithoutModifiersHeld) {
    // Ctrl is held both in the backend's key state and, through the next stroke, in the box, which
    // then shows Ctrl without a main key.
    backend->SetKeyDown(kControlKey, true);
    Play({Down(kControlKey | Control)});
    // The report replaces the whole value: the result is 44 and not 0x200 + 44, although Ctrl is
    // still down.
    box.PressPrintScreenKey();
    EXPECT_EQ(box.Hotkey(), kPrintScreen);
    EXPECT_EQ(box.Text(), "PrintScreen");
    // The key-up of the report left a combination: releasing Ctrl keeps it.
    Play({Up(kControlKey)});
    EXPECT_EQ(box.Hotkey(), kPrintScreen);
}

}  // namespace
