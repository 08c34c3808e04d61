#include "HotkeyButton.h"

#include "KeyNameTable.h"
#include "forms/Keys.h"
#include "kapui.h"

namespace {

constexpr uint32_t kKeyByte = KAPLIB_HOTKEY_KEY_MASK;
// The hot-key control's modifier bits.
constexpr uint32_t kShiftBit = KAPLIB_HOTKEY_SHIFT;
constexpr uint32_t kControlBit = KAPLIB_HOTKEY_CONTROL;
constexpr uint32_t kAltBit = KAPLIB_HOTKEY_ALT;

namespace Keys = forms::Keys;

// After the JIS punctuation, digits and numeric-pad digits.
constexpr KeyNameRow keys[] = {
    {Keys::IMENonconvert, "無変換"},
    {Keys::IMEConvert, "変換"},
    {Keys::Scroll, "Scroll Lock"},
    {Keys::PageUp, "Page Up"},
    {Keys::Next, "Page Down"},
    {Keys::NumLock, "Num Lock"},
    {Keys::Divide, "Num /"},
    {Keys::Multiply, "Num *"},
    {Keys::Subtract, "Num -"},
    {Keys::Add, "Num +"},
    {Keys::Decimal, "Num Del"},
};

}  // namespace

HotkeyButton::HotkeyButton() {
    // Editing shortcuts and the editing menu would change the text: their
    // keys are recorded as combinations instead.
    ShortcutsEnabled(false);
    ContextMenuEnabled(false);
    KeyDown += [this](forms::KeyEventArgs& e) { _KeyDown(e); };
    KeyUp += [this](forms::KeyEventArgs& e) { _KeyUp(e); };
    KeyPress += [this](forms::KeyPressEventArgs& e) { _KeyPress(e); };
    ResetHotkey();
}

// Packs the key into the low byte and the modifiers above it: Ctrl + Shift + 5 is 0x35 | 0x100 |
// 0x200 = 0x335.
uint32_t HotkeyButton::Hotkey() const {
    uint32_t value = _Hotkey & kKeyByte;
    if (_Modifiers & Keys::Shift) value |= kShiftBit;
    if (_Modifiers & Keys::Control) value |= kControlBit;
    if (_Modifiers & Keys::Alt) value |= kAltBit;
    return value;
}

// Unpacks the same layout; bits outside the key byte and the three modifiers are dropped.
void HotkeyButton::Hotkey(uint32_t Value) {
    _Hotkey = Value & kKeyByte;
    _Modifiers = 0;
    if (Value & kShiftBit) _Modifiers |= Keys::Shift;
    if (Value & kControlBit) _Modifiers |= Keys::Control;
    if (Value & kAltBit) _Modifiers |= Keys::Alt;
    Redraw();
}

void HotkeyButton::ResetHotkey() {
    _Hotkey = 0;
    _Modifiers = 0;
    Redraw();
}

// Runs the key through the ordinary handlers, as Windows does not deliver a normal key-down for
// Print Screen. The event is made from the bare key, so it replaces any earlier combination
// without modifiers.
void HotkeyButton::PressPrintScreenKey() {
    forms::KeyEventArgs press(Keys::PrintScreen);
    _KeyDown(press);
    _KeyUp(press);
}

void HotkeyButton::Redraw() {
    if (_Modifiers == 0) {
        Text(_Hotkey == 0 ? "なし" : Key(static_cast<int>(_Hotkey)));
        return;
    }
    std::string text;
    auto add = [&text](const char* name) {
        if (!text.empty()) text += " + ";
        text += name;
    };
    if (_Modifiers & Keys::Control) add("Ctrl");
    if (_Modifiers & Keys::Shift) add("Shift");
    if (_Modifiers & Keys::Alt) add("Alt");
    // Added even without a main key, so holding Ctrl alone shows "Ctrl + " as a prompt for the
    // rest.
    text += " + ";
    if (_Hotkey != 0) text += Key(static_cast<int>(_Hotkey));
    Text(text);
}

bool HotkeyButton::ProcessCmdKey(uint32_t keyData) {
    // Matches Delete without modifiers only, since keyData includes them; _KeyDown tests the bare
    // key code.
    if (keyData == Keys::Delete) {
        ResetHotkey();
        return true;
    }
    // The key the input method editor is processing.
    if (keyData == Keys::ProcessKey) return true;
    return forms::TextBox::ProcessCmdKey(keyData);
}

void HotkeyButton::_KeyDown(forms::KeyEventArgs& e) {
    const uint32_t key = e.KeyCode();
    if (key == Keys::Back || key == Keys::Escape || key == Keys::Delete) {
        ResetHotkey();
        return;
    }
    const bool modifierKey = key == Keys::ShiftKey || key == Keys::ControlKey || key == Keys::Menu;
    // A modifier on its own counts as no main key yet, so pressing one already discards the
    // previous key.
    _Hotkey = modifierKey ? 0 : key;
    _Modifiers = e.Modifiers();
    Redraw();
}

void HotkeyButton::_KeyUp(forms::KeyEventArgs&) {
    // Releasing Ctrl before any main key returns the box to "なし"; once a main key is stored,
    // releases change nothing.
    if (_Hotkey == 0) ResetHotkey();
}

// Nothing is ever typed into the box.
void HotkeyButton::_KeyPress(forms::KeyPressEventArgs& e) { e.Handled = true; }

std::string HotkeyButton::Key(int key) {
    if (const char* name = JisPunctuationName(key, false)) return name;
    // The codes of the digit keys equal their ASCII characters, so 0x35 becomes "5".
    if (Keys::InRun(key, Keys::D0, Keys::D9)) return std::string(1, static_cast<char>(key));
    if (Keys::InRun(key, Keys::NumPad0, Keys::NumPad9))
        return "Num " + std::to_string(key - static_cast<int>(Keys::NumPad0));
    if (const char* name = FindKeyName(keys, key)) return name;
    return forms::KeyName(key);
}
