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

constexpr uint32_t Back = 0x08;
constexpr uint32_t Tab = 0x09;
constexpr uint32_t Return = 0x0D;
constexpr uint32_t Escape = 0x1B;
constexpr uint32_t Left = 0x25;
constexpr uint32_t Up = 0x26;
constexpr uint32_t Right = 0x27;
constexpr uint32_t Down = 0x28;
constexpr uint32_t E = 0x45;
constexpr uint32_t P = 0x50;
constexpr uint32_t R = 0x52;
constexpr uint32_t S = 0x53;
constexpr uint32_t RControlKey = 0xA3;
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
