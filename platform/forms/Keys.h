#pragma once

#include <cstdint>
#include <string>

namespace forms {

// Key data as the toolkit gives it: the virtual-key code in the low 16 bits
// and the modifier flags above.
namespace Keys {
constexpr uint32_t KeyCodeMask = 0x0000FFFF;
constexpr uint32_t Shift = 0x00010000;
constexpr uint32_t Control = 0x00020000;
constexpr uint32_t Alt = 0x00040000;
constexpr uint32_t Modifiers = Shift | Control | Alt;

// The named keys outside the runs below, in code order, by the member
// name the key enumeration prints (KeyName gives these names).
#define FORMS_NAMED_KEYS(X) \
    X(LButton, 0x01) \
    X(RButton, 0x02) \
    X(Cancel, 0x03) \
    X(MButton, 0x04) \
    X(XButton1, 0x05) \
    X(XButton2, 0x06) \
    X(Back, 0x08) \
    X(Tab, 0x09) \
    X(LineFeed, 0x0A) \
    X(Clear, 0x0C) \
    X(Return, 0x0D) \
    X(ShiftKey, 0x10) \
    X(ControlKey, 0x11) \
    X(Menu, 0x12) \
    X(Pause, 0x13) \
    X(Capital, 0x14) \
    X(KanaMode, 0x15) \
    X(JunjaMode, 0x17) \
    X(FinalMode, 0x18) \
    X(HanjaMode, 0x19) \
    X(Escape, 0x1B) \
    X(IMEConvert, 0x1C) \
    X(IMENonconvert, 0x1D) \
    X(IMEAccept, 0x1E) \
    X(IMEModeChange, 0x1F) \
    X(Space, 0x20) \
    X(PageUp, 0x21) \
    X(Next, 0x22) \
    X(End, 0x23) \
    X(Home, 0x24) \
    X(Left, 0x25) \
    X(Up, 0x26) \
    X(Right, 0x27) \
    X(Down, 0x28) \
    X(Select, 0x29) \
    X(Print, 0x2A) \
    X(Execute, 0x2B) \
    X(PrintScreen, 0x2C) \
    X(Insert, 0x2D) \
    X(Delete, 0x2E) \
    X(Help, 0x2F) \
    X(LWin, 0x5B) \
    X(RWin, 0x5C) \
    X(Apps, 0x5D) \
    X(Sleep, 0x5F) \
    X(Multiply, 0x6A) \
    X(Add, 0x6B) \
    X(Separator, 0x6C) \
    X(Subtract, 0x6D) \
    X(Decimal, 0x6E) \
    X(Divide, 0x6F) \
    X(NumLock, 0x90) \
    X(Scroll, 0x91) \
    X(LShiftKey, 0xA0) \
    X(RShiftKey, 0xA1) \
    X(LControlKey, 0xA2) \
    X(RControlKey, 0xA3) \
    X(LMenu, 0xA4) \
    X(RMenu, 0xA5) \
    X(BrowserBack, 0xA6) \
    X(BrowserForward, 0xA7) \
    X(BrowserRefresh, 0xA8) \
    X(BrowserStop, 0xA9) \
    X(BrowserSearch, 0xAA) \
    X(BrowserFavorites, 0xAB) \
    X(BrowserHome, 0xAC) \
    X(VolumeMute, 0xAD) \
    X(VolumeDown, 0xAE) \
    X(VolumeUp, 0xAF) \
    X(MediaNextTrack, 0xB0) \
    X(MediaPreviousTrack, 0xB1) \
    X(MediaStop, 0xB2) \
    X(MediaPlayPause, 0xB3) \
    X(LaunchMail, 0xB4) \
    X(SelectMedia, 0xB5) \
    X(LaunchApplication1, 0xB6) \
    X(LaunchApplication2, 0xB7) \
    X(Oem1, 0xBA) \
    X(Oemplus, 0xBB) \
    X(Oemcomma, 0xBC) \
    X(OemMinus, 0xBD) \
    X(OemPeriod, 0xBE) \
    X(OemQuestion, 0xBF) \
    X(Oemtilde, 0xC0) \
    X(OemOpenBrackets, 0xDB) \
    X(Oem5, 0xDC) \
    X(Oem6, 0xDD) \
    X(Oem7, 0xDE) \
    X(Oem8, 0xDF) \
    X(OemBackslash, 0xE2) \
    X(ProcessKey, 0xE5) \
    X(Packet, 0xE7) \
    X(Attn, 0xF6) \
    X(Crsel, 0xF7) \
    X(Exsel, 0xF8) \
    X(EraseEof, 0xF9) \
    X(Play, 0xFA) \
    X(Zoom, 0xFB) \
    X(NoName, 0xFC) \
    X(Pa1, 0xFD) \
    X(OemClear, 0xFE)

#define FORMS_KEY_CONSTANT(name, code) constexpr uint32_t name = code;
FORMS_NAMED_KEYS(FORMS_KEY_CONSTANT)
#undef FORMS_KEY_CONSTANT

// The runs: digits, letters, numeric-pad digits and function keys.
constexpr uint32_t D0 = 0x30, D9 = 0x39;
constexpr uint32_t A = 0x41, B = 0x42, C = 0x43, D = 0x44, E = 0x45, F = 0x46, G = 0x47, H = 0x48, I = 0x49,
                   J = 0x4A, K = 0x4B, L = 0x4C, M = 0x4D, N = 0x4E, O = 0x4F, P = 0x50, Q = 0x51, R = 0x52,
                   S = 0x53, T = 0x54, U = 0x55, V = 0x56, W = 0x57, X = 0x58, Y = 0x59, Z = 0x5A;
constexpr uint32_t NumPad0 = 0x60, NumPad9 = 0x69;
constexpr uint32_t F1 = 0x70, F12 = 0x7B, F24 = 0x87;

// Keys of the Japanese layout that the enumeration has no member for:
// Caps Lock (英数), Katakana/Hiragana and Zenkaku/Hankaku.
constexpr uint32_t OemAttn = 0xF0, OemCopy = 0xF2, OemAuto = 0xF3;

// Whether a key code (of any integer type) lies in the run first..last.
constexpr bool InRun(int64_t code, uint32_t first, uint32_t last) { return code >= first && code <= last; }
}  // namespace Keys

// The name the key enumeration gives a key code (a code without modifier
// flags): "A", "F5", "Pause", "Oem8". Where several members share a code, the
// one the enumeration prints; a code no member names gives its decimal number.
std::string KeyName(int32_t keyCode);

class KeyEventArgs {
public:
    explicit KeyEventArgs(uint32_t keyData) : keyData_(keyData) {}

    uint32_t KeyData() const { return keyData_; }
    uint32_t KeyCode() const { return keyData_ & Keys::KeyCodeMask; }
    uint32_t Modifiers() const { return keyData_ & Keys::Modifiers; }
    bool Alt() const { return (keyData_ & Keys::Alt) != 0; }
    bool Control() const { return (keyData_ & Keys::Control) != 0; }
    bool Shift() const { return (keyData_ & Keys::Shift) != 0; }

    bool Handled = false;
    bool SuppressKeyPress() const { return suppress_; }
    // Suppressing the key press also marks the key handled.
    void SuppressKeyPress(bool value) {
        suppress_ = value;
        if (value) Handled = true;
    }

private:
    uint32_t keyData_;
    bool suppress_ = false;
};

// Before KeyDown: a control marks the keys it takes as input, which the form
// then does not use for moving the focus.
class PreviewKeyDownEventArgs {
public:
    explicit PreviewKeyDownEventArgs(uint32_t keyData) : keyData_(keyData) {}
    uint32_t KeyData() const { return keyData_; }
    uint32_t KeyCode() const { return keyData_ & Keys::KeyCodeMask; }
    bool IsInputKey = false;

private:
    uint32_t keyData_;
};

// A character typed while a control has the focus.
struct KeyPressEventArgs {
    explicit KeyPressEventArgs(char32_t keyChar) : KeyChar(keyChar) {}
    char32_t KeyChar;
    bool Handled = false;
};

enum class MouseButtons { None, Left, Right, Middle };

struct MouseEventArgs {
    MouseButtons Button = MouseButtons::None;
    int X = 0;
    int Y = 0;
};

}  // namespace forms
