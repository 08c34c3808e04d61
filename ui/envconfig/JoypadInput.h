#pragma once

#include <optional>

// A joystick input as a joypad button holds it: the joystick id and the
// input code (KAPLIB_JOYINPUT, kapui.h).
struct JoypadInput {
    int Id;
    int Code;
    bool operator==(const JoypadInput&) const = default;

    // The first active input of all joysticks: lower ids first, and on one
    // joystick the axes X, Y, Z, R, U, V, then the hat, then the lowest
    // pressed button. Joysticks that cannot be read are passed over.
    static std::optional<JoypadInput> First();
};
