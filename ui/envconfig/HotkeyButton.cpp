#include "HotkeyButton.h"

#include "KeyNameTable.h"
#include "forms/Keys.h"

namespace {

constexpr uint32_t kKeyByte = 0xFF;
// The hot-key control's modifier bits.
constexpr uint32_t kShiftBit = 0x100;
constexpr uint32_t kControlBit = 0x200;
constexpr uint32_t kAltBit = 0x400;

constexpr uint32_t kShiftKey = 16;
constexpr uint32_t kControlKey = 17;
constexpr uint32_t kAltKey = 18;
constexpr uint32_t kPrintScreen = 44;
constexpr uint32_t kDelete = 46;
// The key the input method editor is processing.
constexpr uint32_t kProcessKey = 229;

constexpr KeyNameRow keys[] = {
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {189, "-"},
    {222, "^"},
    {220, "\\"},
    {192, "@"},
    {219, "["},
    {187, ";"},
    {186, ":"},
    {221, "]"},
    {188, ","},
    {190, "."},
    {191, "/"},
    {226, "\\"},
    {29, "無変換"},
    {28, "変換"},
    {145, "Scroll Lock"},
    {33, "Page Up"},
    {34, "Page Down"},
    {144, "Num Lock"},
    {96, "Num 0"},
    {97, "Num 1"},
    {98, "Num 2"},
    {99, "Num 3"},
    {100, "Num 4"},
    {101, "Num 5"},
    {102, "Num 6"},
    {103, "Num 7"},
    {104, "Num 8"},
    {105, "Num 9"},
    {111, "Num /"},
    {106, "Num *"},
    {109, "Num -"},
    {107, "Num +"},
    {110, "Num Del"},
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

uint32_t HotkeyButton::Hotkey() const {
    uint32_t value = _Hotkey & kKeyByte;
    if (_Modifiers & forms::Keys::Shift) value |= kShiftBit;
    if (_Modifiers & forms::Keys::Control) value |= kControlBit;
    if (_Modifiers & forms::Keys::Alt) value |= kAltBit;
    return value;
}

void HotkeyButton::Hotkey(uint32_t Value) {
    _Hotkey = Value & kKeyByte;
    _Modifiers = 0;
    if (Value & kShiftBit) _Modifiers |= forms::Keys::Shift;
    if (Value & kControlBit) _Modifiers |= forms::Keys::Control;
    if (Value & kAltBit) _Modifiers |= forms::Keys::Alt;
    Redraw();
}

void HotkeyButton::ResetHotkey() {
    _Hotkey = 0;
    _Modifiers = 0;
    Redraw();
}

void HotkeyButton::PressPrintScreenKey() {
    forms::KeyEventArgs press(kPrintScreen);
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
    if (_Modifiers & forms::Keys::Control) add("Ctrl");
    if (_Modifiers & forms::Keys::Shift) add("Shift");
    if (_Modifiers & forms::Keys::Alt) add("Alt");
    text += " + ";
    if (_Hotkey != 0) text += Key(static_cast<int>(_Hotkey));
    Text(text);
}

bool HotkeyButton::ProcessCmdKey(uint32_t keyData) {
    if (keyData == kDelete) {
        ResetHotkey();
        return true;
    }
    if (keyData == kProcessKey) return true;
    return forms::TextBox::ProcessCmdKey(keyData);
}

void HotkeyButton::_KeyDown(forms::KeyEventArgs& e) {
    const uint32_t key = e.KeyCode();
    if (key == forms::Keys::Back || key == forms::Keys::Escape || key == kDelete) {
        ResetHotkey();
        return;
    }
    const bool modifierKey = key == kShiftKey || key == kControlKey || key == kAltKey;
    _Hotkey = modifierKey ? 0 : key;
    _Modifiers = e.Modifiers();
    Redraw();
}

void HotkeyButton::_KeyUp(forms::KeyEventArgs&) {
    if (_Hotkey == 0) ResetHotkey();
}

// Nothing is ever typed into the box.
void HotkeyButton::_KeyPress(forms::KeyPressEventArgs& e) { e.Handled = true; }

std::string HotkeyButton::Key(int key) {
    if (const char* name = FindKeyName(keys, key)) return name;
    return forms::KeyName(key);
}
