#pragma once

#include <string>

// An assignment button of a controller's joypad page.
class JoypadButton {
public:
    // The caption for an assignment: named from the input code Opt2 alone
    // (Opt1 is the device); empty for a negative code (nothing assigned).
    static std::string KeyName(int Opt1, int Opt2);
};
