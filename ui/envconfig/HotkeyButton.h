#pragma once

#include <cstdint>
#include <string>

#include "forms/TextBox.h"

// The box in which the user records a capture key combination. Its text
// comes only from Redraw; the combination travels packed as the hot-key
// control packs it: the key code in bits 0 to 7, Shift, Ctrl and Alt in
// bits 8, 9 and 10.
class HotkeyButton : public forms::TextBox {
public:
    HotkeyButton();

    uint32_t Hotkey() const;
    void Hotkey(uint32_t Value);
    void ResetHotkey();
    // The host reported a Print Screen press, which never reaches the box as
    // a key of its own.
    void PressPrintScreenKey();

    // The name of a key code without modifier flags, never with the "&"
    // marker: the capture key table's name, else the key enumeration's.
    static std::string Key(int key);
    void Redraw();

protected:
    bool ProcessCmdKey(uint32_t keyData) override;

private:
    void _KeyDown(forms::KeyEventArgs& e);
    void _KeyUp(forms::KeyEventArgs& e);
    void _KeyPress(forms::KeyPressEventArgs& e);

    // The main key without modifier flags, 0 for none.
    uint32_t _Hotkey = 0;
    // Shift, Ctrl and Alt as the key data's flags.
    uint32_t _Modifiers = 0;
};
