#pragma once

#include <string>

#include "OptionAssignButton.h"

// An assignment button of a controller's joypad page: while it is armed,
// the dialog's joystick poll assigns the first input it finds to it.
class JoypadButton : public OptionAssignButton {
public:
    JoypadButton() : OptionAssignButton(&KeyName) {}

    // The caption for an assignment: named from the input code Opt2 alone
    // (Opt1 is the device); empty for a negative code (nothing assigned).
    static std::string KeyName(int Opt1, int Opt2);
};
